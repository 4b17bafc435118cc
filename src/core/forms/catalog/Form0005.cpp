// Form 0005: related parties other than owners, board and officers, edited in
// the list window's panel.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Columns in table order after kFlagDetail. Every column here is marked required. The two 2-wide
// code columns name a reference table in codeTable and the column to show from it in codeName. The
// other three also name the entry control they bind to.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama_terkait", .type = Text, .width = 50, .caption = "Nama", .required = true, .control = "nama"},
    {.name = "no_identitas", .type = Text, .width = 25, .caption = "No. KTP", .required = true, .control = "no_ktp"},
    {.name = "alamat_terkait", .type = Text, .width = 150, .caption = "Alamat", .required = true,
     .control = "alamat"},
    {.name = "jenis_terkait", .type = Text, .width = 2, .caption = "Jenis Pihak Terkait", .required = true,
     .codeTable = "mirel_ref_jenis_pihak_terkait", .codeName = "jenis_pihak_terkait"},
    {.name = "hubungan_terkait", .type = Text, .width = 2, .caption = "Hubungan Pihak Terkait", .required = true,
     .codeTable = "mirel_ref_hub_pihak_terkait", .codeName = "hub_pihak_terkait"},
};
// The identity number alone is the key column. It is also the one column the digit rule below
// limits to 16 digits.
constexpr const char* kKey[] = {"no_identitas"};

// An identity number (NIK, KTP) is digits only, at most 16.
constexpr DigitsOnly kIdentityDigits[] = {{"no_identitas", 16}};
// Builds the delete log text from the identity number and the name. For example, no_identitas
// "123" and nama_terkait "A" give "Hapus ID=123 nama=A".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus ID=") + row.value(QStringLiteral("no_identitas")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama_terkait"));
}

// A related party is not an owner.
constexpr RecordHooks kHooks{.buttons = kRefreshOnly,
                             .deleteLogText = deleteLog,
                             .keyCheckTable = "mirel_f0001",
                             .entry = {.digitsOnly = kIdentityDigits}};

} // namespace

// Edited in a GroupPanel. The hooks check new keys against mirel_f0001. The button caption spells
// out what the form caption shortens to "PE", and it ends with a space.
constinit const FormDecl kForm0005{
    .code = "0005",
    .caption = "Form 0005 - Data Pihak Terkait BPR Selain Pemilik, Direksi, Komisaris, dan PE",
    .table = "mirel_f0005",
    .edit = EditStyle::GroupPanel,
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Pihak Terkait",
    .button = {.caption = "Form 0005 - Data Pihak Terkait BPR Selain Pemilik, Direksi, Komisaris, dan Pejabat Eksekutif "},
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
