#include "export/FieldExceptions.h"

#include <QLatin1StringView>

namespace mirel::exports {

namespace {

constexpr Rendering kBlank{Output::Blank};
constexpr Rendering kStripped{Output::Stripped};
constexpr Rendering kWhole{Output::Pattern, "#0"};
constexpr Rendering kWholeUnsigned{Output::AbsolutePattern, "#0"};
constexpr Rendering kTwoPlaces{Output::Pattern, "#0.00"};
constexpr Rendering kGroupedWhole{Output::Pattern, "#,#0"};
constexpr Rendering kGroupedTwoPlaces{Output::Pattern, "#,#0.00"};
constexpr Rendering kDate{Output::Date, "18991230"};
constexpr Rendering kAlways{};

constexpr Condition always{};
constexpr Condition textIs(const char* column, const char* values) { return {Test::TextIs, column, values}; }
constexpr Condition textIsNot(const char* column, const char* values) { return {Test::TextIsNot, column, values}; }
constexpr Condition numberIs(const char* column, const char* value) { return {Test::NumberIs, column, value}; }
constexpr Condition publicOfferingIs(const char* value) { return {Test::PublicOfferingIs, "", value}; }

// Collateral types whose counted value is liquid (Form 0601 field 11); every
// other type counts as non-liquid (field 12).
constexpr const char* kLiquidCollateral = "101,102,103";

// Banks whose placements carry no legal-lending-limit status (Form 0500).
constexpr const char* kBanksWithoutBmpk = "213,014,047,113,114,466,485";

// Field numbers count the record's columns from 1, flag_detail included.
constexpr FieldException kExceptions[] = {
    {"0000", 20, "informasi_audit_pemerikasaan", numberIs("flag_audit_kap", "2"), kBlank},
    {"0000", 26, "tanggal_izin_pva", numberIs("izin_pva", "2"), kBlank},
    {"0000", 27, "jumlah_pva", numberIs("izin_pva", "2"), kBlank},
    {"0000", 33, "laku_pandai_jumlah_agen", numberIs("flag_laku_pandai", "2"), kBlank},
    {"0001", 8, "persentase_kepemilikan", always, kGroupedTwoPlaces},
    {"0002", 18, "keanggotaan_komite_audit", textIs("jabatan", "110,120"), kBlank},
    {"0002", 19, "keanggotaan_komite_pemantauan", textIs("jabatan", "110,120"), kBlank},
    {"0002", 20, "kenggotaan_remunerasi_nominasi", textIs("jabatan", "110,120"), kBlank},
    {"0002", 21, "keanggotaan_komite_manajemen_risiko", textIs("jabatan", "210,220"), kBlank},
    {"0002", 22, "kepatuhan", textIs("jabatan", "210,220"), kBlank},
    {"0002", 23, "komisaris_independen", textIs("jabatan", "110,120"), kBlank},
    {"0002", 25, "alasan_perubahan", textIs("perubahan_kepengurusan", "4"), kBlank},
    {"0002", 26, "keterangan_jabatan", textIs("jabatan", "210,220"), kBlank},
    {"0004", 30, "jml_atm_lain", textIsNot("sandi_kantor", "001"), kBlank},
    {"0004", 31, "nama_pihak_kerjasama_atm", textIsNot("sandi_kantor", "001"), kBlank},
    {"0004", 33, "no_persetujuan_ojk", textIs("ket_data_kantor", "4"), kBlank},
    {"0004", 34, "tgl_persetujuan_ojk", textIs("ket_data_kantor", "4"), kBlank},
    {"0004", 35, "alamat_sebelumnya", textIs("ket_data_kantor", "1,2,4"), kBlank},
    {"0004", 36, "tgl_pelaksanaan", textIs("ket_data_kantor", "4"), kBlank},
    {"0007", 10, "suku_bunga_persen", always, kGroupedTwoPlaces},
    {"0008", 3, "nilai_rasio", always, kGroupedTwoPlaces},
    {"0009", 11, "komisaris_independen", textIs("jabatan", "110,120"), kBlank},
    {"0010", 17, "alasan_berhenti_menjabat", textIs("penyebab_berhenti_menjabat", "3"), kBlank},
    {"0010", 18, "no_surat_pemberhentian", textIs("penyebab_berhenti_menjabat", "3"), kBlank},
    {"0010", 19, "tgl_surat_pemberhentian", textIs("penyebab_berhenti_menjabat", "3"), kBlank},
    {"0011", 9, "nama_pimpinan", textIsNot("jenis", "02"), kBlank},
    {"0011", 10, "no_telp", textIsNot("jenis", "02"), kBlank},
    {"0011", 12, "tgl_pelaksanaan", textIs("ket_data_kantor_kas", "4"), kBlank},
    {"0011", 14, "tgl_persetujuan", textIs("ket_data_kantor_kas", "4"), kBlank},
    {"0012", 3, "sandi_kantor_kas", textIsNot("jenis", "01,02"), kBlank},
    {"0012", 4, "sandi_kantor_induk", textIs("jenis", "01"), kBlank},
    {"0012", 5, "nama_kantor_kas", textIsNot("jenis", "01,02"), kBlank},
    {"0014", 3, "jumlah_row", textIs("sandi_pos", "3000,3100,3200,3300"), kBlank, kWhole},
    {"0014", 4, "jumlah", always, kWhole},
    {"0015", 3, "jumlah_row", always, kWhole},
    {"0015", 4, "jumlah", always, kWhole},
    {"0016", 2, "id_pihak_lawan", always, kStripped},
    {"0016", 4, "nomor_identitas", always, kStripped},
    {"0016", 8, "kewarganegaraan", always, kStripped},
    // Equity and the year's result keep their sign; every other line is written unsigned.
    {"0100", 4, "jumlah", textIs("sandi_pos", "3105*,3000000000"), kWhole, kWholeUnsigned},
    {"0101", 4, "jumlah", always, kWhole},
    {"0200", 4, "jumlah", textIs("sandi_pos", "31*"), kWhole, kWholeUnsigned},
    {"0500", 8, "jangka_waktu_jatuh_tempo", textIs("jenis", "30,35,40"), kDate, kBlank},
    {"0500", 10, "suku_bunga", always, kGroupedTwoPlaces},
    {"0500", 11, "jumlah", always, kWhole},
    {"0500", 12, "nominal_dijaminkan", always, kWhole},
    {"0500", 14, "ppap", always, kWhole},
    {"0500", 15, "pyad", always, kWhole},
    {"0500", 16, "pad", textIs("kualitas", "1"), kBlank, kWhole},
    {"0500", 17, "status_bmpk", textIs("sandi_bank", kBanksWithoutBmpk), kBlank},
    {"0500", 19, "ckpn_baik", publicOfferingIs("2"), kBlank},
    {"0500", 20, "ckpn_kurang_baik", publicOfferingIs("2"), kBlank},
    {"0500", 21, "ckpn_tidak_baik", publicOfferingIs("2"), kBlank},
    {"0500", 22, "klasifikasi_aset", publicOfferingIs("2"), kBlank},
    {"0600", 3, "no_cif", always, kStripped},
    {"0600", 4, "no_identitas", always, kStripped},
    {"0600", 6, "no_rekening", always, kStripped},
    {"0600", 16, "angsuran_pokok_pertama", textIs("periode_pembayaran_pokok", "8"), kBlank, kDate},
    {"0600", 18, "tgl_mulai_macet", textIs("kualitas", "5"), kDate, kBlank},
    {"0600", 24, "sandi_bank", textIs("jenis_debitur", "600,601,700,901"), kAlways, kBlank},
    {"0600", 28, "suku_bunga_persentase", always, kTwoPlaces},
    {"0600", 31, "bagian_dijamin", textIs("golongan_penjamin", "000"), kBlank, kGroupedTwoPlaces},
    {"0600", 41, "cadangan_kerugian", textIs("status_restrukturisasi", "10"), kBlank, kGroupedWhole},
    {"0600", 44, "ppap_kelebihan", textIs("status_restrukturisasi", "10"), kBlank, kGroupedWhole},
    {"0600", 45, "pyad", {Test::NumberAtMost, "kualitas", "2"}, kWhole, kBlank},
    {"0600", 46, "pad", {Test::NumberAtLeast, "kualitas", "3"}, kWhole, kBlank},
    {"0600", 54, "ckpn_baik", publicOfferingIs("2"), kBlank},
    {"0600", 55, "ckpn_kurang_baik", publicOfferingIs("2"), kBlank},
    {"0600", 56, "ckpn_tidak_baik", publicOfferingIs("2"), kBlank},
    {"0600", 57, "klasifikasi_aset", publicOfferingIs("2"), kBlank},
    {"0601", 3, "no_agunan", always, kStripped},
    {"0601", 4, "no_rekening", always, kStripped},
    {"0601", 10, "nilai_agunan_tgl_penilaian", always, {Output::Date, "19000101"}},
    // The counted value is either liquid or non-liquid, decided by the collateral type.
    {"0601", 11, "nilai_diperhitungkan_likuid", textIs("jenis_agunan", kLiquidCollateral), kWhole, kBlank},
    {"0601", 12, "nilai_diperhitungkan_nonlikuid", textIs("jenis_agunan", kLiquidCollateral), kBlank, kWhole},
    {"0602", 5, "no_rekening", always, kStripped},
    {"0602", 12, "no_perjanjian", always, kStripped},
    {"1100", 3, "no_cif", always, kStripped},
    {"1100", 4, "no_rekening", always, kStripped},
    {"1100", 10, "tgl_jatuh_tempo", textIs("jenis", "10"), kBlank},
    {"1100", 11, "suku_bunga", always, kGroupedTwoPlaces},
    {"1100", 14, "alasan_blokir", numberIs("nominal_diblokir", "0"), kBlank},
    {"1100", 17, "no_identitas", always, kStripped},
    {"1200", 4, "no_rekening", always, kStripped},
    {"1200", 10, "suku_bunga", always, kGroupedTwoPlaces},
    {"1200", 13, "alasan_blokir", numberIs("nominal_diblokir", "0"), kBlank},
    {"1300", 4, "no_rekening", always, kStripped},
    {"1300", 12, "suku_bunga", always, kGroupedTwoPlaces},
    {"1500", 3, "no_cif", always, kStripped},
    {"1500", 4, "no_rekening", always, kStripped},
    {"1900", 5, "bpr_no_rekening", always, kStripped},
};

} // namespace

std::span<const FieldException> FieldExceptions() { return kExceptions; }

const FieldException* FindFieldException(QStringView form, QStringView column) {
    for (const FieldException& e : kExceptions)
        if (form == QLatin1StringView(e.form) && column.compare(QLatin1StringView(e.column), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

} // namespace mirel::exports
