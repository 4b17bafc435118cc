// Form 0901: the ledger accounts behind the "other" line of other assets.
#include "forms/catalog/OtherItemsColumns.h"

namespace mirel::forms {

constinit const FormDecl kForm0901{
    .code = "0901",
    .caption = "Form 0901 - Daftar Aset Lainya Lain-Lain",
    .table = "mirel_f0901",
    .columns = kOtherItemsColumns,
    .keyColumns = kOtherItemsKey,
    .uniqueKey = kOtherItemsUnique,
};

} // namespace mirel::forms
