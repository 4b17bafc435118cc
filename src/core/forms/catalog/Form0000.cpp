// Form 0000: the reporting bank's master record, one row edited in its own
// window (pages "Data Pokok", "Informasi", "Penyelenggara").
#include "core/forms/catalog/CatalogForms.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// The window's letters: upper case but for e-mail (lower) and the web site (as typed).
constexpr TextCase kUpper = TextCase::Upper;
// Lower case applies to the two e-mail columns; situs_web has no textCase and is kept as typed,
// and the PVA columns have none either.
constexpr TextCase kLower = TextCase::Lower;
// The bank runs its own systems (1) or has a provider (2).
constexpr const char* kItProvider[] = {"Mandiri", "Kerjasama dengan PJTI"};

// These entries are in record order, with flag_detail first. The field numbers in kFileRules are
// one-based positions in this array, so informasi_audit_pemerikasaan is 20 and
// laku_pandai_jumlah_agen is 33. Adding, removing or moving a column before them shifts those
// numbers, and the rules must be changed to match. The columns are not grouped by page, so some
// page 1 columns come after page 2 ones. Columns with no caption or page, such as the three PVA
// fields, are held and written but not shown. flag_penyelenggara_ti offers the two kItProvider
// choices.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "nama_bpr", .type = Text, .width = 50, .caption = "Nama Bank Pelapor", .required = true, .page = 1,
     .textCase = kUpper},
    {.name = "alamat_bpr", .type = Text, .width = 150, .caption = "Alamat Kantor", .required = true, .page = 1,
     .textCase = kUpper},
    {.name = "dati2_bpr", .type = Text, .width = 4, .caption = "Sandi Kab / Kota", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .page = 1, .textCase = kUpper},
    {.name = "wilayah_kerja_ojk", .type = Text, .width = 3, .caption = "Wilayah Kerja OJK", .required = true,
     .codeTable = "mirel_ref_kantor_ojk", .codeName = "nama_kantor", .page = 1, .textCase = kUpper},
    {.name = "no_telp", .type = Text, .width = 15, .caption = "No. Telepon", .required = true, .page = 1,
     .textCase = kUpper},
    {.name = "email", .type = Text, .width = 50, .caption = "Email BPR", .required = true, .page = 1,
     .textCase = kLower},
    {.name = "situs_web", .type = Text, .width = 50, .caption = "Situs WEB", .page = 1},
    {.name = "npwp", .type = Text, .width = 25, .caption = "N.P.W.P", .required = true, .page = 1,
     .textCase = kUpper},
    {.name = "penanggung_jawab_nama", .type = Text, .width = 50, .caption = "Nama", .required = true, .page = 1,
     .textCase = kUpper},
    {.name = "penanggung_jawab_bagian", .type = Text, .width = 50, .caption = "Bagian / Divisi", .required = true,
     .page = 1, .textCase = kUpper},
    {.name = "penanggung_jawab_no_telp", .type = Text, .width = 15, .caption = "No. Telepon", .required = true,
     .page = 1, .textCase = kUpper},
    {.name = "penanggung_jawab_email", .type = Text, .width = 50, .caption = "Email", .required = true, .page = 1,
     .textCase = kLower},
    {.name = "dividen_nominal", .type = Number, .caption = "Nominal", .page = 1, .format = "#,#0"},
    {.name = "dividen_tahun", .type = Number, .caption = "Tahun RUPS / RAT", .page = 1, .format = "#0"},
    {.name = "bonus_tahunan", .type = Number, .caption = "Bonus Tahunan dan Tantiem", .page = 1, .format = "#,#0"},
    {.name = "flag_audit_kap", .type = SmallInt, .caption = "Diaudit oleh KAP", .page = 2},
    {.name = "informasi_audit_nama_kap", .type = Text, .width = 50, .caption = "Nama KAP", .page = 2,
     .textCase = kUpper},
    {.name = "informasi_audit_nama_ap", .type = Text, .width = 50, .caption = "Nama AP", .page = 2,
     .textCase = kUpper},
    {.name = "informasi_audit_pemerikasaan", .type = Number, .caption = "Pemeriksaan ke", .page = 2, .format = "#0"},
    {.name = "informasi_audit_no_sttd_kap", .type = Text, .width = 50, .caption = "Nomor STTD KAP", .page = 2,
     .textCase = kUpper},
    {.name = "informasi_audit_no_sttd_ap", .type = Text, .width = 50, .caption = "Nomor STTD AP", .page = 2,
     .textCase = kUpper},
    {.name = "nilai_nominal_per_saham", .type = Number, .caption = "Nominal per Lembar Saham", .page = 1,
     .format = "#,#0"},
    {.name = "flag_penawaran_saham", .type = SmallInt, .caption = "Status Penawaran Umum Efek", .page = 1},
    // The three PVA fields are not on the window: always 2, empty and 0.
    {.name = "izin_pva", .type = Number},
    {.name = "tanggal_izin_pva", .type = Date},
    {.name = "jumlah_pva", .type = Number},
    {.name = "flag_ebanking", .type = SmallInt, .caption = "Memiliki E-Banking", .page = 1},
    {.name = "flag_penyelenggara_ti", .type = SmallInt, .caption = "Status Penyelenggara TI", .page = 3,
     .choices = kItProvider},
    {.name = "penyelenggara_ti_npwp", .type = Text, .width = 30, .caption = "NPWP Penyelenggara TI", .page = 3,
     .textCase = kUpper},
    {.name = "penyelenggara_ti_nama", .type = Text, .width = 50, .caption = "Nama Penyelenggara TI", .page = 3,
     .textCase = kUpper},
    {.name = "flag_laku_pandai", .type = SmallInt, .caption = "Status Penyelenggara Laku Pandai", .page = 3},
    {.name = "laku_pandai_jumlah_agen", .type = Integer, .caption = "Jumlah Agen Laku Pandai", .page = 3,
     .format = "#,#0"},
    {.name = "perubahan_kepemilikan_no_akta_rups", .type = Text, .width = 50, .caption = "Nomor Akta RUPS",
     .page = 2, .textCase = kUpper},
    {.name = "perubahan_kepemilikan_tgl_rups", .type = Date, .caption = "Tanggal RUPS", .page = 2},
    {.name = "nama_ultimate_shareholder1", .type = Text, .width = 50, .caption = "Ultimate Share Holder #1", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder2", .type = Text, .width = 50, .caption = "Ultimate Share Holder #2", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder3", .type = Text, .width = 50, .caption = "Ultimate Share Holder #3", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder4", .type = Text, .width = 50, .caption = "Ultimate Share Holder #4", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder5", .type = Text, .width = 50, .caption = "Ultimate Share Holder #5", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder6", .type = Text, .width = 50, .caption = "Ultimate Share Holder #6", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder7", .type = Text, .width = 50, .caption = "Ultimate Share Holder #7", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder8", .type = Text, .width = 50, .caption = "Ultimate Share Holder #8", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder9", .type = Text, .width = 50, .caption = "Ultimate Share Holder #9", .page = 1,
     .textCase = kUpper},
    {.name = "nama_ultimate_shareholder10", .type = Text, .width = 50, .caption = "Ultimate Share Holder #10",
     .page = 1, .textCase = kUpper},
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {20, "informasi_audit_pemerikasaan", numberIs("flag_audit_kap", "2"), kBlank},
    {26, "tanggal_izin_pva", numberIs("izin_pva", "2"), kBlank},
    {27, "jumlah_pva", numberIs("izin_pva", "2"), kBlank},
    {33, "laku_pandai_jumlah_agen", numberIs("flag_laku_pandai", "2"), kBlank},
};

} // namespace

// The save empties the table first, so it needs no key.
constinit const FormDecl kForm0000{
    .code = "0000",
    .caption = "Form 0000 - Informasi Pokok BPR Pelapor",
    .table = "mirel_f0000",
    .shape = FormShape::SingleRecord,
    .edit = EditStyle::InWindow,
    .columns = kColumns,
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
};

} // namespace mirel::forms
