#pragma once
// Forms 0901 and 1401: the ledger accounts behind the "other" line of Forms
// 0900 and 1400, one row per office and account description; office "000"
// holds the consolidated total of a description.
#include "forms/catalog/CatalogForms.h"

namespace mirel::forms {

inline constexpr ColumnDecl kOtherItemsColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = ColumnType::Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "uraian", .type = ColumnType::Text, .width = 30, .caption = "Uraian"},
    {.name = "jumlah", .type = ColumnType::Number, .caption = "Jumlah", .format = kAmount},
};
// Edit and delete find the row by its amount too; the import's upsert by
// office and description alone.
inline constexpr const char* kOtherItemsKey[] = {"sandi_kantor", "uraian", "jumlah"};
inline constexpr const char* kOtherItemsUnique[] = {"sandi_kantor", "uraian"};

} // namespace mirel::forms
