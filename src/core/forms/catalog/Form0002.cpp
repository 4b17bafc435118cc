// Form 0002: members of the board of directors and of commissioners. Check
// boxes hold "1" ticked, "2" not.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// One reference table serves all four committee columns, each with codeName keanggotaan_komite.
constexpr const char* kKomite = "mirel_ref_keanggotaan_komite";

// Field numbers in kFileRules follow this order, with kFlagDetail as 1: jabatan is 5, the four
// committee columns 18 to 21, kepatuhan 22, komisaris_independen 23, perubahan_kepengurusan 24,
// alasan_perubahan 25 and keterangan_jabatan 26, so adding or moving a column shifts every rule
// after it. Names such as kenggotaan_remunerasi_nominasi are matched as written in kFileRules and
// kRequiredWhen, so a change has to be made in all three places.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama", .type = Text, .width = 50, .caption = "Nama", .required = true},
    {.name = "alamat", .type = Text, .width = 150, .caption = "Alamat", .required = true},
    {.name = "nik", .type = Text, .width = 25, .caption = "NIK", .required = true},
    {.name = "jabatan", .type = Text, .width = 3, .caption = "Sandi Jabatan Pengurus", .required = true,
     .codeTable = "mirel_ref_jabatan_pengurus", .codeName = "jabatan_pengurus", .control = "sandi_jabatan_pengurus"},
    {.name = "tgl_mulai_jabatan", .type = Date, .caption = "Tgl Mulai Menjabat", .control = "tgl_mulai"},
    {.name = "tgl_selesai_jabatan", .type = Date, .caption = "Tgl Selesai Menjabat", .control = "tgl_selesai"},
    {.name = "surat_ojk_no", .type = Text, .width = 20, .caption = "No. SK OJK", .required = true,
     .control = "no_sk_ojk"},
    {.name = "surat_ojk_tgl", .type = Date, .caption = "Tanggal SK OJK", .control = "tgl_sk_ojk"},
    {.name = "sertifikat_kompetensi", .type = Text, .width = 1, .caption = "Memiliki Sertifikat Kompetensi",
     .control = "chk_memiliki_sertifikat"},
    {.name = "tgl_berlaku_sertifikat_kompetensi", .type = Date, .caption = "Tgl Masa Berlaku SK OJK",
     .control = "tgl_expired_sertifikat"},
    {.name = "formal_terakhir", .type = Text, .width = 2, .caption = "Pendidikan Formal Terakhir", .required = true,
     .codeTable = "mirel_ref_pendidikan_formal", .codeName = "pendidikan_formal",
     .control = "sandi_pendidikan_formal"},
    {.name = "formal_tgl_lulus", .type = Date, .caption = "Tanggal Kelulusan", .control = "tgl_kelulusan"},
    {.name = "formal_lembaga", .type = Text, .width = 50, .caption = "Nama Lembaga Pendidikan Formal",
     .required = true, .control = "nama_lembaga_pendidikan_formal"},
    {.name = "nonformal_jenis_pelatihan_terkakhir", .type = Text, .width = 50, .caption = "Jenis Pelatihan Terakhir",
     .required = true, .control = "jenis_pelatihan"},
    {.name = "nonformal_tgl_pelatihan", .type = Date, .caption = "Tanggal Pelatihan", .control = "tgl_pelatihan"},
    {.name = "nonformal_lembaga_penyelenggara", .type = Text, .width = 50, .caption = "Lembaga Pelatihan",
     .required = true, .control = "lembaga_pelatihan"},
    // The committee fields are required or not by the position (the form's own rule).
    {.name = "keanggotaan_komite_audit", .type = Text, .width = 2, .caption = "Komite Audit", .codeTable = kKomite,
     .codeName = "keanggotaan_komite"},
    {.name = "keanggotaan_komite_pemantauan", .type = Text, .width = 2, .caption = "Komite Pemantauan Risiko",
     .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "kenggotaan_remunerasi_nominasi", .type = Text, .width = 2, .caption = "Komite Remunerasi dan Nominasi",
     .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "keanggotaan_komite_manajemen_risiko", .type = Text, .width = 2, .caption = "Komite Manajemen Risiko",
     .codeTable = kKomite, .codeName = "keanggotaan_komite"},
    {.name = "kepatuhan", .type = Text, .width = 1, .caption = "Membawahkan Fungsi Kepatuhan",
     .control = "chk_fungsi_kepatuhan"},
    {.name = "komisaris_independen", .type = Text, .width = 1, .caption = "Komisaris Independen",
     .control = "chk_komisaris_independen"},
    {.name = "perubahan_kepengurusan", .type = Text, .width = 1, .caption = "Sandi Perubahan Kepengurusan",
     .required = true, .codeTable = "mirel_ref_kepengurusan", .codeName = "nama_kepungurusan",
     .control = "sandi_perubahan"},
    {.name = "alasan_perubahan", .type = Text, .width = 100, .caption = "Alasan Perubahan", .required = true},
    {.name = "keterangan_jabatan", .type = Text, .width = 50, .caption = "Keterangan Jabatan", .required = true},
};
// nik is the sole key. deleteLog reports it, kIdentityDigits limits it to 16 digits, and it is
// also the key of mirel_f0002, the table that Form 0003 names as its keyCheckTable.
constexpr const char* kKey[] = {"nik"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {18, "keanggotaan_komite_audit", textIs("jabatan", "110,120"), kBlank},
    {19, "keanggotaan_komite_pemantauan", textIs("jabatan", "110,120"), kBlank},
    {20, "kenggotaan_remunerasi_nominasi", textIs("jabatan", "110,120"), kBlank},
    {21, "keanggotaan_komite_manajemen_risiko", textIs("jabatan", "210,220"), kBlank},
    {22, "kepatuhan", textIs("jabatan", "210,220"), kBlank},
    {23, "komisaris_independen", textIs("jabatan", "110,120"), kBlank},
    {25, "alasan_perubahan", textIs("perubahan_kepengurusan", "4"), kBlank},
    {26, "keterangan_jabatan", textIs("jabatan", "210,220"), kBlank},
};

// An identity number (NIK, KTP) is digits only, at most 16.
constexpr DigitsOnly kIdentityDigits[] = {{"nik", 16}};

// Directors (210, 220) sit on the committees and need no position note;
// others the other way round. Change "3" needs no reason.
constexpr const char* kDirectors[] = {"210", "220"};
// Used below through Holds::NotInCodes, so alasan_perubahan is required for every change code
// except "3".
constexpr const char* kNoReason[] = {"3"};
// Each entry names the column to require, the column it depends on and the codes to test. Without
// a Holds value the codes list when the column is required, and NotInCodes turns that round. For
// example, jabatan "210" requires the three committee columns and leaves keterangan_jabatan
// optional. Jabatan "110" does the reverse and also requires keanggotaan_komite_manajemen_risiko.
constexpr RequiredWhen kRequiredWhen[] = {
    {"keanggotaan_komite_audit", "jabatan", kDirectors},
    {"keanggotaan_komite_pemantauan", "jabatan", kDirectors},
    {"kenggotaan_remunerasi_nominasi", "jabatan", kDirectors},
    {"keterangan_jabatan", "jabatan", kDirectors, Holds::NotInCodes},
    {"keanggotaan_komite_manajemen_risiko", "jabatan", kDirectors, Holds::NotInCodes, true},
    {"alasan_perubahan", "perubahan_kepengurusan", kNoReason, Holds::NotInCodes},
};

using enum SaveCheck::Kind;
// Each DateSet names a date column with its field label. DateOrder compares tgl_mulai_jabatan with
// tgl_selesai_jabatan and carries its message as the label. The expiry-date check is tied by
// onColumn and value to sertifikat_kompetensi and "1", the value a ticked box holds.
// tgl_selesai_jabatan has no DateSet of its own.
constexpr SaveCheck kSaveChecks[] = {
    {.kind = DateSet, .column = "tgl_mulai_jabatan", .label = "Tgl Mulai Menjabat"},
    {.kind = DateOrder,
     .column = "tgl_mulai_jabatan",
     .label = "Maaf, Tanggal Mulai > Tanggal Selesai...!",
     .onColumn = "tgl_selesai_jabatan"},
    {.kind = DateSet, .column = "surat_ojk_tgl", .label = "Tanggal SK OJK"},
    {.kind = DateSet,
     .column = "tgl_berlaku_sertifikat_kompetensi",
     .label = "Tgl Masa Berlaku SK OJK",
     .onColumn = "sertifikat_kompetensi",
     .value = "1"},
    {.kind = DateSet, .column = "formal_tgl_lulus", .label = "Tanggal Kelulusan"},
    {.kind = DateSet, .column = "nonformal_tgl_pelatihan", .label = "Tanggal Pelatihan"},
};

// The delete log names the row by nik and nama, for example "Hapus NIK=123 nama=X".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus NIK=") + row.value(QStringLiteral("nik")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama"));
}

// A new row starts with perubahan_kepengurusan "1". Since "1" is not in kNoReason, kRequiredWhen
// asks for alasan_perubahan on such a row until the code is changed to "3".
void addDefaults(RecordValues& row) { row.insert(QStringLiteral("perubahan_kepengurusan"), QStringLiteral("1")); }

// Uses the same refresh-only buttons as Form 0001, plus addDefaults and three entry rule sets: the
// conditional requirements, the 16-digit nik and the date checks.
constexpr RecordHooks kHooks{.buttons = kRefreshOnly,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .entry = {.requiredWhen = kRequiredWhen,
                                       .digitsOnly = kIdentityDigits,
                                       .saveChecks = kSaveChecks}};

} // namespace

// Leaves .edit unset, unlike Form 0001's GroupPanel, and renders the file with DatesAndText;
// kFileRules supplies the per-field exceptions numbered in kColumns.
constinit const FormDecl kForm0002{
    .code = "0002",
    .caption = "Form 0002 - Data Anggota Direksi dan Dewan Komisaris BPR",
    .table = "mirel_f0002",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0002 - Entry Data Anggota Direksi dan Dewan Komisaris BPR",
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
