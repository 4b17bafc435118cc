// Form 0003: the bank's executive officers.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Shared by the five jabatan_* columns, which all use codeName jabatan_organ.
constexpr const char* kOrgan = "mirel_ref_jabatan_organ";
// Holds the same table name as Form 0002's kKomite but is declared again, because each file keeps
// its constants in its own anonymous namespace; it feeds the four komite columns.
constexpr const char* kKomite = "mirel_ref_keanggotaan_komite";

// Every non-date column is required, and the two date columns are covered by the DateSet save
// checks below instead. The first column is named nama_organ_pelaksana with control "nama", so
// deleteLog reads nama_organ_pelaksana. That same text is the codeName, not the column, of
// sandi_organ_pelaksana. Unlike Forms 0001, 0002 and 0004, this form declares no kFileRules.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama_organ_pelaksana", .type = Text, .width = 50, .caption = "Nama", .required = true, .control = "nama"},
    {.name = "alamat", .type = Text, .width = 150, .caption = "Alamat", .required = true},
    {.name = "nik", .type = Text, .width = 25, .caption = "NIK", .required = true},
    {.name = "jabatan_kepatuhan", .type = Text, .width = 2, .caption = "Sandi Jabatan Kepatuhan", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ"},
    {.name = "jabatan_risiko", .type = Text, .width = 2, .caption = "Sandi Jabatan Managemen Risiko", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ"},
    {.name = "jabatan_audit_intern", .type = Text, .width = 2, .caption = "Sandi Jabatan Audit Intern",
     .required = true, .codeTable = kOrgan, .codeName = "jabatan_organ"},
    {.name = "jabatan_apu_ppt", .type = Text, .width = 2, .caption = "Sandi Jabatan APU dan PPT", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ"},
    {.name = "jabatan_lainya", .type = Text, .width = 2, .caption = "Sandi Jabatan Lainnya", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ"},
    {.name = "tgl_mulai_jabatan", .type = Date, .caption = "Tgl Mulai Menjabat", .control = "tgl_mulai"},
    {.name = "surat_pengangkatan_no", .type = Text, .width = 20, .caption = "Nomor Surat Pengangkatan",
     .required = true},
    {.name = "surat_pengangkatan_tgl", .type = Date, .caption = "Tanggal Surat Pengangkatan"},
    {.name = "komite_audit", .type = Text, .width = 2, .caption = "Komite Audit", .required = true,
     .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "komite_risiko", .type = Text, .width = 2, .caption = "Komite Pemantauan Risiko", .required = true,
     .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "komite_remunerasi_nominasi", .type = Text, .width = 2, .caption = "Komite Remunerasi dan Nominasi",
     .required = true, .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "keanggotaan_komite_manajemen_risiko", .type = Text, .width = 2, .caption = "Komite Manajemen Risiko",
     .required = true, .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "sandi_organ_pelaksana", .type = Text, .width = 1, .caption = "Sandi Organ Pelaksana", .required = true,
     .codeTable = "mirel_ref_organ_pelaksana", .codeName = "nama_organ_pelaksana"},
};
// nik is also Form 0002's key in mirel_f0002, the table that kHooks names as keyCheckTable.
constexpr const char* kKey[] = {"nik"};

// A local list holding only kRefresh, where Forms 0001 and 0002 use kRefreshOnly.
constexpr ListButton kButtons[] = {kRefresh};

// Reads the name from the column nama_organ_pelaksana, not from its control name "nama"; for
// example it gives "Hapus NIK=123 nama=X".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus NIK=") + row.value(QStringLiteral("nik")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama_organ_pelaksana"));
}

// New rows get sandi_organ_pelaksana "1", which fits that column's width of 1.
void addDefaults(RecordValues& row) { row.insert(QStringLiteral("sandi_organ_pelaksana"), QStringLiteral("1")); }

// An identity number (NIK, KTP) is digits only, at most 16.
constexpr DigitsOnly kIdentityDigits[] = {{"nik", 16}};
using enum SaveCheck::Kind;
// One DateSet for each of the form's two date columns, neither of which is marked required in
// kColumns.
constexpr SaveCheck kSaveChecks[] = {
    {.kind = DateSet, .column = "tgl_mulai_jabatan", .label = "Tgl Mulai Menjabat"},
    {.kind = DateSet, .column = "surat_pengangkatan_tgl", .label = "Tanggal Surat Pengangkatan"},
};

// An officer may not also be on the board.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .keyCheckTable = "mirel_f0002",
                             .entry = {.digitsOnly = kIdentityDigits, .saveChecks = kSaveChecks}};

} // namespace

// Sets no .edit and no fileRules, and uses General rendering; the hooks carry the board
// cross-check through keyCheckTable.
constinit const FormDecl kForm0003{
    .code = "0003",
    .caption = "Form 0003 - Data Organ Pelaksana BPR",
    .table = "mirel_f0003",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0003 - Entry Data Organ Pelaksana BPR",
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
