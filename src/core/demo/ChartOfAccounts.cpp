/*
 * Holds the demo chart as one static table and the lookups derived from it. AccountIndex builds a
 * code-to-position hash from DemoChart once and answers every lookup from it. AccountLevel climbs
 * the parent codes through AccountIndex up to a top account. StoredSide picks the side written to
 * d_or_k. YearEndTransfers pairs each this-year equity account with the account that takes its
 * balance at year end.
 */
#include "core/demo/ChartOfAccounts.h"

#include <QHash>
#include <cstring>
#include <stdexcept>

namespace mirel::demo {

namespace {
// Short names keep each table row below on one line: D and K give the normal side, G and L the
// detail flag.
constexpr Normal D = Normal::Debit;
constexpr Normal K = Normal::Credit;
constexpr bool G = false; // general (heading) account
constexpr bool L = true;  // detail account
} // namespace

// Returns one static vector built on the first call. WriteChart writes the rows in this order, so
// a row's position plus one becomes its id_perk.
const std::vector<AccountDecl>& DemoChart() {
    // Each row holds code, name, parent code, detail flag, normal side and type_perk. Parents come
    // before their children, and a parent's code is a prefix of its child's: three-digit codes sit
    // under a one-digit class, five-digit codes under a three-digit one. Allowances, unamortised
    // fees and accumulated depreciation among the assets are credit-normal here, but StoredSide
    // still writes them as D.
    static const std::vector<AccountDecl> chart = {
        {"1", "ASET", "", G, D, "AKTIVA"},
        {"101", "Kas", "1", G, D, "AKTIVA"},
        {"10101", "Kas Besar", "101", L, D, "AKTIVA"},
        {"102", "Penempatan pada Bank Lain", "1", G, D, "AKTIVA"},
        {"10201", "Giro pada Bank Lain", "102", L, D, "AKTIVA"},
        {"10202", "Tabungan pada Bank Lain", "102", L, D, "AKTIVA"},
        {"10203", "Deposito pada Bank Lain", "102", L, D, "AKTIVA"},
        {"103", "Kredit yang Diberikan", "1", G, D, "AKTIVA"},
        {"10301", "Kredit Modal Kerja", "103", L, D, "AKTIVA"},
        {"10302", "Kredit Investasi", "103", L, D, "AKTIVA"},
        {"10303", "Kredit Konsumsi", "103", L, D, "AKTIVA"},
        {"10304", "Provisi Kredit Belum Diamortisasi", "103", L, K, "AKTIVA"},
        {"10305", "Biaya Transaksi Kredit Belum Diamortisasi", "103", L, D, "AKTIVA"},
        {"104", "Pendapatan Bunga yang Akan Diterima", "1", G, D, "AKTIVA"},
        {"10401", "PYAD Kredit", "104", L, D, "AKTIVA"},
        {"10402", "PYAD Penempatan pada Bank Lain", "104", L, D, "AKTIVA"},
        {"105", "Penyisihan Penghapusan Aset Produktif", "1", G, K, "AKTIVA"},
        {"10501", "PPAP Kredit", "105", L, K, "AKTIVA"},
        {"10502", "PPAP Penempatan pada Bank Lain", "105", L, K, "AKTIVA"},
        {"106", "Agunan yang Diambil Alih", "1", G, D, "AKTIVA"},
        {"10601", "Agunan yang Diambil Alih", "106", L, D, "AKTIVA"},
        {"107", "Aset Tetap dan Inventaris", "1", G, D, "AKTIVA"},
        {"10701", "Tanah", "107", L, D, "AKTIVA"},
        {"10702", "Inventaris Kantor", "107", L, D, "AKTIVA"},
        {"10703", "Akumulasi Penyusutan Inventaris", "107", L, K, "AKTIVA"},
        {"10704", "Gedung", "107", L, D, "AKTIVA"},
        {"10705", "Akumulasi Penyusutan Gedung", "107", L, K, "AKTIVA"},
        {"10706", "Kendaraan", "107", L, D, "AKTIVA"},
        {"10707", "Akumulasi Penyusutan Kendaraan", "107", L, K, "AKTIVA"},
        {"108", "Aset Tidak Berwujud", "1", G, D, "AKTIVA"},
        {"10801", "Perangkat Lunak", "108", L, D, "AKTIVA"},
        {"10802", "Akumulasi Amortisasi Perangkat Lunak", "108", L, K, "AKTIVA"},
        {"109", "Aset Lainnya", "1", G, D, "AKTIVA"},
        {"10901", "Biaya Dibayar di Muka", "109", L, D, "AKTIVA"},
        {"10902", "Persediaan Barang Cetakan", "109", L, D, "AKTIVA"},
        {"10991", "Uang Muka Kegiatan Operasional", "109", L, D, "AKTIVA"},
        {"10992", "Tagihan Klaim Asuransi", "109", L, D, "AKTIVA"},
        {"2", "LIABILITAS", "", G, K, "PASIVA"},
        {"201", "Liabilitas Segera", "2", G, K, "PASIVA"},
        {"20101", "Pajak Bunga yang Harus Dibayar", "201", L, K, "PASIVA"},
        {"20102", "Pajak Penghasilan yang Harus Dibayar", "201", L, K, "PASIVA"},
        {"20103", "Premi Penjaminan yang Harus Dibayar", "201", L, K, "PASIVA"},
        {"202", "Tabungan", "2", G, K, "PASIVA"},
        {"20201", "Tabungan Umum", "202", L, K, "PASIVA"},
        {"20202", "Tabungan Pelajar", "202", L, K, "PASIVA"},
        {"203", "Deposito", "2", G, K, "PASIVA"},
        {"20301", "Deposito 1 Bulan", "203", L, K, "PASIVA"},
        {"20302", "Deposito 3 Bulan", "203", L, K, "PASIVA"},
        {"20303", "Deposito 6 Bulan", "203", L, K, "PASIVA"},
        {"20304", "Deposito 12 Bulan", "203", L, K, "PASIVA"},
        {"204", "Simpanan dari Bank Lain", "2", G, K, "PASIVA"},
        {"20401", "Tabungan dari Bank Lain", "204", L, K, "PASIVA"},
        {"20402", "Deposito dari Bank Lain", "204", L, K, "PASIVA"},
        {"205", "Rekening Antar Kantor", "2", G, K, "PASIVA"},
        {"20501", "Rekening Antar Kantor", "205", L, K, "PASIVA"},
        {"206", "Liabilitas Lainnya", "2", G, K, "PASIVA"},
        {"20602", "Liabilitas Imbalan Kerja", "206", L, K, "PASIVA"},
        {"20691", "Titipan Pihak Ketiga", "206", L, K, "PASIVA"},
        {"20692", "Setoran Jaminan", "206", L, K, "PASIVA"},
        {"3", "EKUITAS", "", G, K, "MODAL"},
        {"301", "Modal Disetor", "3", G, K, "MODAL"},
        {"30101", "Modal Disetor", "301", L, K, "MODAL"},
        // The year's changes of equity stay on their own accounts until the
        // year-end closing moves them (YearEndTransfers).
        {"30102", "Penambahan Modal Disetor Tahun Berjalan", "301", L, K, "MODAL"},
        {"302", "Saldo Laba", "3", G, K, "MODAL"},
        {"30201", "Saldo Laba Tahun Lalu", "302", L, K, "MODAL"},
        {"30202", "Dividen Dibagikan Tahun Berjalan", "302", L, K, "MODAL"},
        {"30203", "Penyisihan Laba untuk Cadangan Tahun Berjalan", "302", L, K, "MODAL"},
        {"303", "Cadangan", "3", G, K, "MODAL"},
        {"30301", "Cadangan Umum", "303", L, K, "MODAL"},
        {"30302", "Pembentukan Cadangan Umum Tahun Berjalan", "303", L, K, "MODAL"},
        {"30303", "Cadangan Tujuan", "303", L, K, "MODAL"},
        {"30304", "Pembentukan Cadangan Tujuan Tahun Berjalan", "303", L, K, "MODAL"},
        {"4", "PENDAPATAN", "", G, K, kTypeIncome},
        {"401", "Pendapatan Bunga", "4", G, K, kTypeIncome},
        {"40101", "Bunga Kredit", "401", L, K, kTypeIncome},
        {"40102", "Bunga Penempatan pada Bank Lain", "401", L, K, kTypeIncome},
        {"40103", "Provisi dan Administrasi Kredit", "401", L, K, kTypeIncome},
        {"402", "Pendapatan Operasional Lainnya", "4", G, K, kTypeIncome},
        {"40201", "Penerimaan Kredit yang Dihapus Buku", "402", L, K, kTypeIncome},
        {"5", "BEBAN", "", G, D, kTypeExpense},
        {"501", "Beban Bunga", "5", G, D, kTypeExpense},
        {"50101", "Bunga Tabungan", "501", L, D, kTypeExpense},
        {"50102", "Bunga Deposito", "501", L, D, kTypeExpense},
        // Shown on the income line "Biaya Transaksi -/-".
        {"50105", "Amortisasi Biaya Transaksi Kredit", "501", L, D, kTypeExpense},
        {"502", "Beban Penyisihan Penghapusan Aset Produktif", "5", G, D, kTypeExpense},
        {"50201", "Beban PPAP", "502", L, D, kTypeExpense},
        {"503", "Beban Operasional Lainnya", "5", G, D, kTypeExpense},
        {"50301", "Beban Tenaga Kerja", "503", L, D, kTypeExpense},
        {"50302", "Beban Penyusutan dan Amortisasi", "503", L, D, kTypeExpense},
        {"50303", "Beban Premi Penjaminan Simpanan", "503", L, D, kTypeExpense},
        {"50304", "Beban Sewa", "503", L, D, kTypeExpense},
        {"50305", "Beban Barang Cetakan dan Alat Tulis", "503", L, D, kTypeExpense},
        {"504", "Beban Pajak", "5", G, D, kTypeExpense},
        {"50401", "Beban Pajak Penghasilan", "504", L, D, kTypeExpense},
        // Class 7: the statement of income takes classes 5 and 6 as expenses.
        {"7", "REKENING ADMINISTRATIF", "", G, D, kTypeOffBalance},
        {"701", "Tagihan Kontinjensi", "7", G, D, kTypeOffBalance},
        {"70101", "Kredit yang Dihapus Buku", "701", L, D, kTypeOffBalance},
        {"70102", "Pendapatan Bunga dalam Penyelesaian Kredit", "701", L, D, kTypeOffBalance},
        {"702", "Rekening Lawan", "7", G, K, kTypeOffBalance},
        {"70201", "Rekening Lawan Kredit yang Dihapus Buku", "702", L, K, kTypeOffBalance},
        {"70202", "Rekening Lawan Pendapatan Bunga dalam Penyelesaian", "702", L, K, kTypeOffBalance},
    };
    return chart;
}

// Five pairs in one static list. Each from account is a this-year equity account of the chart; two
// of them move to retained earnings.
const std::vector<YearEndTransfer>& YearEndTransfers() {
    static const std::vector<YearEndTransfer> transfers = {
        {acct::CapitalAddedThisYear, acct::PaidInCapital},
        {acct::DividendsThisYear, acct::RetainedEarnings},
        {acct::AppropriatedThisYear, acct::RetainedEarnings},
        {acct::GeneralReserveThisYear, acct::GeneralReserve},
        {acct::PurposeReserveThisYear, acct::PurposeReserve},
    };
    return transfers;
}

int AccountIndex(const char* code) {
    // Built once, on the first call, from the chart's order: "1" maps to 0, "101" to 1 and "10101"
    // to 2.
    static const QHash<QByteArray, int> index = [] {
        QHash<QByteArray, int> h;
        const auto& chart = DemoChart();
        for (int i = 0; i < int(chart.size()); ++i)
            h.insert(QByteArray(chart[size_t(i)].code), i);
        return h;
    }();
    // The code is copied into a QByteArray key, so it must be NUL-terminated.
    const auto it = index.constFind(QByteArray(code));
    // An unknown code throws instead of returning a position, so a code missing from the chart
    // never maps to some other row.
    if (it == index.constEnd())
        throw std::logic_error(std::string("unknown demo account ") + code);
    return it.value();
}

int AccountLevel(int index) {
    int level = 0;
    const auto& chart = DemoChart();
    // Counts steps up the parent chain until an account with an empty parent. "10101" goes to
    // "101", then to "1", and stops, giving level 2. The index must lie within the chart.
    for (const char* parent = chart[size_t(index)].parent; *parent; parent = chart[size_t(AccountIndex(parent))].parent)
        ++level;
    return level;
}

const char* StoredSide(const AccountDecl& account) {
    // Any code beginning with 1 is stored as D whatever its normal side, so credit-normal 10501
    // gives D. Other accounts follow their normal side: 20101 gives K and 50101 gives D.
    return account.normal == Normal::Debit || account.code[0] == '1' ? "D" : "K";
}

} // namespace mirel::demo
