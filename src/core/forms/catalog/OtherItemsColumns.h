#pragma once
// Forms 0901 and 1401: the ledger accounts behind the "other" line of Forms
// 0900 and 1400, one row per office and account description; office "000"
// holds the consolidated total of a description.
#include "core/forms/catalog/CatalogForms.h"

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

// The file holds an office's rows only where the summary form's "other"
// position exceeds 25 % of the office's total; an office whose total is zero
// drops out (the ratio is NULL).
#define MIREL_OTHER_SHARE(position, summary)                                                                      \
    "WHERE sandi_kantor IN (SELECT sandi_kantor FROM (SELECT sandi_kantor, "                                      \
    "(SUM(IF(sandi_pos='" position "',jumlah,0))*100) / SUM(jumlah) AS rasio "                                    \
    "FROM {db}.`" summary "` GROUP BY sandi_kantor) xx WHERE rasio > 25)"

} // namespace mirel::forms
