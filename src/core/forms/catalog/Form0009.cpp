// Form 0009: board members who left office. Check boxes hold "1" ticked,
// "2" not.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// One reference table shared by all four committee columns.
constexpr const char* kKomite = "mirel_ref_keanggotaan_komite";

// Counting flag_detail as field 1, komisaris_independen is field 11 in kFileRules. The
// remuneration column is spelled "kenggotaan_…", and kRequiredWhen must use that exact name. The
// two check-box columns are one character wide for "1" or "2".
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama", .type = Text, .width = 50, .caption = "Nama", .required = true, .control = "nama"},
    {.name = "nik", .type = Text, .width = 25, .caption = "NIK", .required = true, .control = "nik"},
    {.name = "jabatan", .type = Text, .width = 3, .caption = "Sandi Jabatan Pengurus", .required = true,
     .codeTable = "mirel_ref_jabatan_pengurus", .codeName = "jabatan_pengurus", .control = "sandi_jabatan_pengurus"},
    {.name = "tgl_mulai_jabatan", .type = Date, .caption = "Tgl Mulai Menjabat", .control = "tgl_mulai"},
    // The first three committees are required for positions "210" and "220" (the form's own rule).
    {.name = "keanggotaan_komite_audit", .type = Text, .width = 2, .caption = "Sandi Keanggotaan Komite Audit",
     .codeTable = kKomite, .codeName = "keanggotaan_komite", .control = "sandi_keanggotaan_komite_audit"},
    {.name = "keanggotaan_komite_pemantauan", .type = Text, .width = 2, .caption = "Komite Pemantauan Risiko",
     .codeTable = kKomite, .codeName = "keanggotaan_komite",
     .control = "sandi_keanggotaan_komite_pemantauan_resiko"},
    {.name = "kenggotaan_remunerasi_nominasi", .type = Text, .width = 2,
     .caption = "Sandi Keanggotaan Komite Remunerasi dan Nominasi", .codeTable = kKomite,
     .codeName = "keanggotaan_komite", .control = "sandi_keanggotaan_komite_reminerasi_nominasi"},
    {.name = "keanggotaan_komite_manajemen_risiko", .type = Text, .width = 2,
     .caption = "Sandi Keanggotaan Komite Manajemen Risiko", .codeTable = kKomite, .codeName = "keanggotaan_komite",
     .control = "sandi_keanggotaan_komite_manajemen_resiko"},
    {.name = "kepatuhan", .type = Text, .width = 1, .caption = "Membawahkan Fungsi Kepatuhan",
     .control = "chk_fungsi_kepatuhan"},
    {.name = "komisaris_independen", .type = Text, .width = 1, .caption = "Komisaris Independen",
     .control = "chk_komisaris_independen"},
    {.name = "penyebab_berhenti", .type = Text, .width = 1, .caption = "Sandi Perubahan Kepengurusan",
     .required = true, .codeTable = "mirel_ref_penyebab_berhenti", .codeName = "nama_ket_penyebab_berhenti",
     .control = "sandi_sebab_berhenti"},
    {.name = "tgl_berhenti_menjabat", .type = Date, .caption = "Tgl Berhenti Menjabat", .control = "tgl_berhenti"},
    {.name = "alasan_berhenti_menjabat", .type = Text, .width = 50, .caption = "Alasan Pemberhentian",
     .required = true, .control = "alasan_pemberhentian"},
};
// The NIK alone is the key and is limited to 16 digits.
constexpr const char* kKey[] = {"nik"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {11, "komisaris_independen", textIs("jabatan", "110,120"), kBlank},
};

// An identity number (NIK, KTP) is digits only, at most 16.
constexpr DigitsOnly kIdentityDigits[] = {{"nik", 16}};
// Directors (210, 220) sat on the committees.
constexpr const char* kDirectors[] = {"210", "220"};
// The three rows make the committee columns required only when jabatan is "210" or "220". Jabatan
// "110" leaves them optional. The risk management committee is not listed, so it stays optional
// for every position.
constexpr RequiredWhen kRequiredWhen[] = {
    {"keanggotaan_komite_audit", "jabatan", kDirectors},
    {"keanggotaan_komite_pemantauan", "jabatan", kDirectors},
    {"kenggotaan_remunerasi_nominasi", "jabatan", kDirectors},
};

using enum SaveCheck::Kind;
// The start date must be set. The DateOrder check compares it with tgl_berhenti_menjabat, and its
// label is the message for a start after the end. The end date has no DateSet check of its own.
constexpr SaveCheck kSaveChecks[] = {
    {.kind = DateSet, .column = "tgl_mulai_jabatan", .label = "Tgl Mulai Menjabat"},
    {.kind = DateOrder,
     .column = "tgl_mulai_jabatan",
     .label = "Maaf, Tanggal Mulai > Tanggal Selesai...!",
     .onColumn = "tgl_berhenti_menjabat"},
};

// Logs the NIK and nama, e.g. "Hapus NIK=123 nama=A".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus NIK=") + row.value(QStringLiteral("nik")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama"));
}

// Fills a new row: cause "1" and both check boxes "2", unticked, so a new record starts with
// neither box set.
void addDefaults(RecordValues& row) {
    row.insert(QStringLiteral("penyebab_berhenti"), QStringLiteral("1"));
    row.insert(QStringLiteral("kepatuhan"), QStringLiteral("2"));
    row.insert(QStringLiteral("komisaris_independen"), QStringLiteral("2"));
}

// Someone still listed among the serving board is pointed out; adding a
// former member again updates his row.
constexpr RecordHooks kHooks{.buttons = kRefreshOnly,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .keyCheckTable = "mirel_f0002",
                             .keyCheckOwnTable = false,
                             .keyCheckOnSave = KeyCheckOnSave::Warns,
                             .entry = {.requiredWhen = kRequiredWhen,
                                       .digitsOnly = kIdentityDigits,
                                       .saveChecks = kSaveChecks}};

} // namespace

// No edit style is set. Keys are checked against the serving board's table mirel_f0002 instead of
// this one, and a match only warns on save.
constinit const FormDecl kForm0009{
    .code = "0009",
    .caption = "Form 0009 - Data Anggota Direksi dan Dewan Komisaris Yang Berhenti Menjabat",
    .table = "mirel_f0009",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0009 - Entry Data Anggota Direksi dan Dewan Komisaris Yang Berhenti Menjabat",
    .button = {.caption = "Form 0009 - Data Anggota Direksi dan Anggota Dewan Komisaris BPR Yang Berhenti Menjabat"},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
