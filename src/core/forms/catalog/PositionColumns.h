#pragma once
// Records shared by several position forms: one amount per report line, per
// branch for the statement-like forms, for the whole bank for Forms 0014/0015.
#include "core/forms/FormImport.h"
#include "core/forms/catalog/CatalogForms.h"

namespace mirel::forms {

inline constexpr const char* kKodePerk[] = {"kode_perk"};

// Forms 0100, 0101, 0200, 0900, 1000, 1400: keyed by branch and line.
inline constexpr ColumnDecl kBranchPositionColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = ColumnType::Text, .width = 3, .caption = "Sandi Kantor"},
    {.name = "sandi_pos", .type = ColumnType::Text, .width = 10, .caption = "Sandi Pos"},
    {.name = "jumlah", .type = ColumnType::Number, .caption = "Jumlah", .format = kAmount},
};
inline constexpr const char* kBranchPositionKey[] = {"sandi_kantor", "sandi_pos"};

// Forms 0014 and 0015: a count and an amount per line.
inline constexpr ColumnDecl kCountPositionColumns[] = {
    kFlagDetail,
    {.name = "sandi_pos", .type = ColumnType::Text, .width = 10, .caption = "Sandi Pos"},
    {.name = "jumlah_row", .type = ColumnType::Integer, .caption = "Jumlah", .format = "#0"},
    {.name = "jumlah", .type = ColumnType::Number, .caption = "Nominal", .format = "#0.00"},
};
inline constexpr const char* kLineKey[] = {"sandi_pos"};

// The import of the statement forms: the position list computes each branch's
// lines from the ledger, in the window and for `mirel-cli import` alike.
inline constexpr FormImport kLedgerImport{};

// The branch-by-branch Import of Forms 0100 and 0200; "%1" is the branch.
inline constexpr const char* kBranchImportQuestion = "Proses Import Data dari Database Core Cabang %1 ?";
inline constexpr const char* kBranchImportDone = "Proses Import Cabang %1 Selesai...";

} // namespace mirel::forms
