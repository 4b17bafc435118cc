// Form 0010: executive officers who left office. Every text field is required.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Code table for all five position columns.
constexpr const char* kOrgan = "mirel_ref_jabatan_organ";
// Code table for all four committee columns.
constexpr const char* kKomite = "mirel_ref_keanggotaan_komite";

// Counting flag_detail as field 1, fields 17–19 are the last three columns, the ones kFileRules
// names. A column inserted before them shifts those numbers. The three date columns carry no
// required flag. Two of them are checked on save, and tgl_surat_pemberhentian is not checked at
// all.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama_organ_pelaksana", .type = Text, .width = 50, .caption = "Nama", .required = true, .control = "nama"},
    {.name = "nik", .type = Text, .width = 25, .caption = "NIK", .required = true, .control = "nik"},
    {.name = "jabatan_kepatuhan", .type = Text, .width = 2, .caption = "Sandi Jabatan Kepatuhan", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ", .control = "sandi_jabatan_kepatuhan"},
    {.name = "jabatan_risiko", .type = Text, .width = 2, .caption = "Sandi Jabatan Managemen Risiko", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ", .control = "sandi_jabatan_manajemen_risiko"},
    {.name = "jabatan_audit_intern", .type = Text, .width = 2, .caption = "Sandi Jabatan Audit Intern",
     .required = true, .codeTable = kOrgan, .codeName = "jabatan_organ", .control = "sandi_jabatan_audit_intern"},
    {.name = "jabatan_apu_ppt", .type = Text, .width = 2, .caption = "Sandi Jabatan APU dan PPT", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ", .control = "sandi_jabatan_apu_ppt"},
    {.name = "jabatan_lainya", .type = Text, .width = 2, .caption = "Sandi Jabatan Lainnya", .required = true,
     .codeTable = kOrgan, .codeName = "jabatan_organ", .control = "sandi_jabatan_lainnya"},
    {.name = "tgl_mulai_jabatan", .type = Date, .caption = "Tgl Mulai Menjabat", .control = "tgl_mulai"},
    {.name = "surat_pengangkatan_no", .type = Text, .width = 30, .caption = "Nomor Surat Pengangkatan",
     .required = true, .control = "no_surat_pengangkatan"},
    {.name = "surat_pengangkatan_tgl", .type = Date, .caption = "Tanggal Surat Pengangkatan",
     .control = "tgl_surat_pengangkatan"},
    {.name = "komite_audit", .type = Text, .width = 2, .caption = "Sandi Keanggotaan Komite Audit", .required = true,
     .codeTable = kKomite, .codeName = "keanggotaan_komite", .control = "sandi_keanggotaan_komite_audit"},
    {.name = "komite_risiko", .type = Text, .width = 2, .caption = "Sandi Keanggotaan Komite Pemantauan Risiko",
     .required = true, .codeTable = kKomite, .codeName = "keanggotaan_komite",
     .control = "sandi_keanggotaan_komite_pemantauan_resiko"},
    {.name = "komite_remunerasi_nominasi", .type = Text, .width = 2,
     .caption = "Sandi Keanggotaan Komite Remunerasi dan Nominasi", .required = true, .codeTable = kKomite,
     .codeName = "keanggotaan_komite", .control = "sandi_keanggotaan_komite_reminerasi_nominasi"},
    {.name = "keanggotaan_komite_manajemen_risiko", .type = Text, .width = 2,
     .caption = "Sandi Keanggotaan Komite Manajemen Risiko", .required = true, .codeTable = kKomite,
     .codeName = "keanggotaan_komite", .control = "sandi_keanggotaan_komite_manajemen_resiko"},
    {.name = "penyebab_berhenti_menjabat", .type = Text, .width = 1, .caption = "Sandi Perubahan Kepengurusan",
     .required = true, .codeTable = "mirel_ref_penyebab_berhenti", .codeName = "nama_ket_penyebab_berhenti",
     .control = "sandi_sebab_berhenti"},
    {.name = "alasan_berhenti_menjabat", .type = Text, .width = 50, .caption = "Alasan Pemberhentian",
     .required = true, .control = "alasan_pemberhentian"},
    {.name = "no_surat_pemberhentian", .type = Text, .width = 30, .caption = "No. Surat Pemberhentian",
     .required = true, .control = "no_surat_pemberhentian"},
    {.name = "tgl_surat_pemberhentian", .type = Date, .caption = "Tanggal Surat Pemberhentian",
     .control = "tgl_surat_pemberhentian"},
};
// The NIK alone is the key and is limited to 16 digits.
constexpr const char* kKey[] = {"nik"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {17, "alasan_berhenti_menjabat", textIs("penyebab_berhenti_menjabat", "3"), kBlank},
    {18, "no_surat_pemberhentian", textIs("penyebab_berhenti_menjabat", "3"), kBlank},
    {19, "tgl_surat_pemberhentian", textIs("penyebab_berhenti_menjabat", "3"), kBlank},
};

// An identity number (NIK, KTP) is digits only, at most 16.
constexpr DigitsOnly kIdentityDigits[] = {{"nik", 16}};
using enum SaveCheck::Kind;
// Only the start date and the appointment letter's date must be set. Unlike Form 0009, there is no
// order check between dates.
constexpr SaveCheck kSaveChecks[] = {
    {.kind = DateSet, .column = "tgl_mulai_jabatan", .label = "Tgl Mulai Menjabat"},
    {.kind = DateSet, .column = "surat_pengangkatan_tgl", .label = "Tanggal Surat Pengangkatan"},
};

// The name comes from nama_organ_pelaksana, not a "nama" column, e.g. "Hapus NIK=123 nama=A".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus NIK=") + row.value(QStringLiteral("nik")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama_organ_pelaksana"));
}

// A new row starts with cause "1". That value does not match the "3" test kFileRules applies to
// fields 17–19.
void addDefaults(RecordValues& row) { row.insert(QStringLiteral("penyebab_berhenti_menjabat"), QStringLiteral("1")); }

// As Form 0009: a serving board member is pointed out.
constexpr RecordHooks kHooks{.buttons = kRefreshOnly,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .keyCheckTable = "mirel_f0002",
                             .keyCheckOwnTable = false,
                             .keyCheckOnSave = KeyCheckOnSave::Warns,
                             .entry = {.digitsOnly = kIdentityDigits, .saveChecks = kSaveChecks}};

} // namespace

// No edit style is set. Keys are checked against mirel_f0002, and a match warns on save.
constinit const FormDecl kForm0010{
    .code = "0010",
    .caption = "Form 0010 - Data Organ Pelaksana Yang Berhenti Menjabat",
    .table = "mirel_f0010",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0010 - Entry Data Organ Pelaksana Yang Berhenti Menjabat",
    .button = {.caption = "Form 0010 - Data Organ Pelaksana BPR Yang Berhenti Menjabat"},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
