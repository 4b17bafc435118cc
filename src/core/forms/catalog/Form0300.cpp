// Form 0300: cash in foreign currencies. A rural bank holds none: the form
// has a button in the main window that is never enabled, and no table.
#include "core/forms/catalog/CatalogForms.h"

namespace mirel::forms {

constinit const FormDecl kForm0300{
    .code = "0300",
    .caption = "Form 0300 - Daftar Kas Dalam Valuta Asing",
    .months = FormMonths::Never,
};

} // namespace mirel::forms
