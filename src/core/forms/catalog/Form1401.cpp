// Form 1401: the ledger accounts behind the "other" line of other liabilities.
#include "forms/catalog/OtherItemsColumns.h"

namespace mirel::forms {

constinit const FormDecl kForm1401{
    .code = "1401",
    .caption = "Form 1401 - Daftar Liabilitas Lainya Lain-Lain",
    .table = "mirel_f1401",
    .columns = kOtherItemsColumns,
    .keyColumns = kOtherItemsKey,
    .uniqueKey = kOtherItemsUnique,
};

} // namespace mirel::forms
