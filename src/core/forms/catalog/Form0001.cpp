// Form 0001: the bank's owners, edited in the list window's panel.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Position in this array is the field number that kFileRules uses, counting kFlagDetail as 1: nama
// 2, alamat 3, jenis 4, no_identitas 5, psp 6, jumlah_nominal 7 and persentase_kepemilikan 8. That
// is why the rule below says 8, so inserting or moving a column means renumbering the rule.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama", .type = Text, .width = 50, .caption = "Nama", .required = true},
    {.name = "alamat", .type = Text, .width = 150, .caption = "Alamat", .required = true},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis Pemilik", .required = true,
     .codeTable = "mirel_ref_jenis_pemilik", .codeName = "jenis_pemilik", .control = "sandi_jenis_pemilik"},
    {.name = "no_identitas", .type = Text, .width = 25, .caption = "No. KTP", .required = true, .control = "no_ktp"},
    // The list query reads one character, but the single-PSP rule compares
    // with the two-character code "01": two it is.
    {.name = "psp", .type = Text, .width = 2, .caption = "Status PSP", .required = true,
     .codeTable = "mirel_ref_status_pemegang_saham", .codeName = "status_pemegang_saham", .control = "sandi_psp"},
    {.name = "jumlah_nominal", .type = Number, .caption = "Jumlah Nominal", .required = true,
     .control = "jml_nominal", .format = "#,#0"},
    {.name = "persentase_kepemilikan", .type = Number, .caption = "Persentase Kepemilikan", .required = true,
     .control = "jml_persentase_kepemilikan", .format = "#,#0.00"},
    {.name = "status_perubahan", .type = Text, .width = 5, .caption = "Sandi Status Perubahan", .required = true,
     .codeTable = "mirel_ref_kepemilikan", .codeName = "status_perubahan", .control = "sandi_status_perubahan"},
};
// no_identitas is the only key column. deleteLog reports it, kIdentityDigits limits it to 16
// digits and the OnlyOne save check names it as its onColumn, so a rename has to reach all four
// places.
constexpr const char* kKey[] = {"no_identitas"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {8, "persentase_kepemilikan", always, kGroupedTwoPlaces},
};

// An identity number (NIK, KTP) is digits only, at most 16.
constexpr DigitsOnly kIdentityDigits[] = {{"no_identitas", 16}};
// One controlling shareholder only.
constexpr SaveCheck kSaveChecks[] = {{.kind = SaveCheck::Kind::OnlyOne,
                                      .column = "psp",
                                      .label = "PSP yang diperbolehkan hanya 1...!",
                                      .onColumn = "no_identitas",
                                      .value = "01"}};

// Builds the text recorded when a row is deleted, from the identity number and the name; for
// example no_identitas 123 and nama X give "Hapus ID=123 nama=X".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus ID=") + row.value(QStringLiteral("no_identitas")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama"));
}

// Gathers the form's behaviour in one place: the refresh-only list buttons, the delete log above
// and zeroAmounts set. It adds entry rules for digits-only identity numbers, the single-PSP save
// check and persentase_kepemilikan as the shareOfHundred column.
constexpr RecordHooks kHooks{.buttons = kRefreshOnly,
                             .deleteLogText = deleteLog,
                             .zeroAmounts = true,
                             .entry = {.digitsOnly = kIdentityDigits,
                                       .saveChecks = kSaveChecks,
                                       .shareOfHundred = "persentase_kepemilikan"}};

} // namespace

// constinit makes the compiler reject any initializer that is not constant, so this declaration is
// ready before any dynamic initialization elsewhere runs. GroupPanel editing and TextOnly
// rendering set it apart from Forms 0002 to 0004, which leave .edit unset and use other
// renderings.
constinit const FormDecl kForm0001{
    .code = "0001",
    .caption = "Form 0001 - Data Kepemilikan BPR",
    .table = "mirel_f0001",
    .edit = EditStyle::GroupPanel,
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Kepemilikan BPR",
    .rendering = FileRendering::TextOnly,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
