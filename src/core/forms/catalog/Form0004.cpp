// Form 0004: the bank's offices. The jml_* columns are head counts held as
// numbers.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true},
    {.name = "nama_kantor", .type = Text, .width = 50, .caption = "Nama Kantor"},
    {.name = "koordinat_kantor", .type = Text, .width = 50,
     .caption = "Koordinat Kantor (Contoh penulisan: 6°14'02.9\"S 106°49'19.7\"E)"},
    {.name = "alamat_kantor", .type = Text, .width = 50, .caption = "Alamat Kantor"},
    {.name = "alamat_kecamatan", .type = Text, .width = 50, .caption = "Desa / Kecamatan", .control = "desa_kecamatan"},
    {.name = "alamat_kota", .type = Text, .width = 4, .caption = "Sandi Kab./Kota", .codeTable = kRefKotaKab,
     .codeName = "nama_kotakab", .control = "sandi_kota_kab"},
    {.name = "alamat_kode_pos", .type = Text, .width = 5, .caption = "Kode Pos"},
    {.name = "nama_pimpinan", .type = Text, .width = 50, .caption = "Nama Pimpinan"},
    {.name = "no_telp", .type = Text, .width = 15, .caption = "No. Telp"},
    {.name = "jml_tetap_s3", .type = Number, .caption = "Pegawai Tetap S3"},
    {.name = "jml_tetap_s2", .type = Number, .caption = "Pegawai Tetap S2"},
    {.name = "jml_tetap_s1", .type = Number, .caption = "Pegawai Tetap S1"},
    {.name = "jml_tetap_d3", .type = Number, .caption = "Pegawai Tetap D3"},
    {.name = "jml_tetap_slta", .type = Number, .caption = "Pegawai Tetap SLTA"},
    {.name = "jml_tetap_lainnya", .type = Number, .caption = "Pegawai Tetap Lainnya"},
    {.name = "jml_tidaktetap_s3", .type = Number, .caption = "Pegawai Tidak Tetap S3"},
    {.name = "jml_tidaktetap_s2", .type = Number, .caption = "Pegawai Tidak Tetap S2"},
    {.name = "jml_tidaktetap_s1", .type = Number, .caption = "Pegawai Tidak Tetap S1"},
    {.name = "jml_tidaktetap_d3", .type = Number, .caption = "Pegawai Tidak Tetap D3"},
    {.name = "jml_tidaktetap_slta", .type = Number, .caption = "Pegawai Tidak Tetap SLTA"},
    {.name = "jml_tidaktetap_lainnya", .type = Number, .caption = "Pegawai Tidak Tetap Lainnya"},
    {.name = "jml_kantor_kas", .type = Number, .caption = "Jumlah Kantor Kas"},
    {.name = "status_kepemilikan_gedung", .type = Text, .width = 2, .caption = "Status Kepemilikan Gedung",
     .codeTable = "mirel_ref_kepemilikan_gedung", .codeName = "kepemilikan_gedung"},
    {.name = "jml_kas_mobil_terapung", .type = Number, .caption = "Jumlah Kas Mobil / Terapung"},
    {.name = "jml_edc_sendiri", .type = Number, .caption = "Jumlah EDC Sendiri"},
    {.name = "jml_edc_bu", .type = Number, .caption = "Jumlah EDC Bank Umum"},
    {.name = "jml_edc_lain", .type = Number, .caption = "Jumlah EDC BPR Lain"},
    {.name = "jml_atm_sendiri", .type = Number, .caption = "Jumlah ATM Sendiri"},
    {.name = "jml_atm_lain", .type = Number, .caption = "Jumlah Pihak Kerjasama ATM", .control = "jml_atm_kerjasama"},
    {.name = "nama_pihak_kerjasama_atm", .type = Text, .width = 50, .caption = "Nama Pihak Kerjasama ATM"},
    {.name = "ket_data_kantor", .type = Text, .width = 1, .caption = "Keterangan Data Kantor",
     .codeTable = "mirel_ref_ket_data_kantor", .codeName = "nama_ket_data_kantor",
     .control = "sandi_ket_data_kantor"},
    {.name = "no_persetujuan_ojk", .type = Text, .width = 30, .caption = "No. Persetujuan OJK"},
    {.name = "tgl_persetujuan_ojk", .type = Date, .caption = "Tanggal Persetujuan OJK"},
    {.name = "alamat_sebelumnya", .type = Text, .width = 50, .caption = "Alamat Sebelumnya"},
    {.name = "tgl_pelaksanaan", .type = Date, .caption = "Tanggal Pelaksanaan"},
    {.name = "jml_tetap_pemasaran", .type = Number, .caption = "Pegawai Tetap Pemasaran"},
    {.name = "jml_tetap_pelayanan", .type = Number, .caption = "Pegawai Tetap Pelayanan"},
    {.name = "jml_tetap_pplainnya", .type = Number, .caption = "Pegawai Tetap Lainnya (Posisi)"},
    {.name = "jml_tidaktetap_pemasaran", .type = Number, .caption = "Pegawai Tidak Tetap Pemasaran"},
    {.name = "jml_tidaktetap_pelayanan", .type = Number, .caption = "Pegawai Tidak Tetap Pelayanan"},
    {.name = "jml_tidaktetap_pplainnya", .type = Number, .caption = "Pegawai Tidak Tetap Lainnya (Posisi)"},
    {.name = "jml_jk_pria", .type = Number, .caption = "Pegawai Pria"},
    {.name = "jml_jk_wanita", .type = Number, .caption = "Pegawai Wanita"},
    {.name = "jml_usia_kurang_25", .type = Number, .caption = "Usia < 25"},
    {.name = "jml_usia_lebih_25", .type = Number, .caption = "Usia > 25 - 35"},
    {.name = "jml_usia_lebih_35", .type = Number, .caption = "Usia > 35 - 45"},
    {.name = "jml_usia_lebih_45", .type = Number, .caption = "Usia > 45 - 55"},
    {.name = "jml_usia_lebih_55", .type = Number, .caption = "Usia > 55"},
    {.name = "jml_skk", .type = Number, .caption = "Jumlah SKK"},
};
constexpr const char* kKey[] = {"sandi_kantor"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {30, "jml_atm_lain", textIsNot("sandi_kantor", "001"), kBlank},
    {31, "nama_pihak_kerjasama_atm", textIsNot("sandi_kantor", "001"), kBlank},
    {33, "no_persetujuan_ojk", textIs("ket_data_kantor", "4"), kBlank},
    {34, "tgl_persetujuan_ojk", textIs("ket_data_kantor", "4"), kBlank},
    {35, "alamat_sebelumnya", textIs("ket_data_kantor", "1,2,4"), kBlank},
    {36, "tgl_pelaksanaan", textIs("ket_data_kantor", "4"), kBlank},
};

// Offices that head a branch in the office table and opened by the period.
constexpr FileSelection kSelection{.replaces = false,
                                  .sql = "WHERE sandi_kantor IN (SELECT sandi_cabang FROM {db}.app_kode_kantor WHERE kode_kantor=kode_cabang "
                                         "AND (tgl_mulai IS NULL OR tgl_mulai <= {period}))"};

} // namespace

constinit const FormDecl kForm0004{
    .code = "0004",
    .caption = "Form 0004 - Data Daftar Rincian Kantor BPR",
    .table = "mirel_f0004",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0004 - Entry Data Daftar Rincian Kantor BPR",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .recordHooks = &kImportOnlyHooks,
};

} // namespace mirel::forms
