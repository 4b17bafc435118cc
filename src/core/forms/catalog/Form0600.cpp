// Form 0600: loans granted, one row per loan account. Entry window pages 1-4.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/FormImport.h"
#include "core/forms/Corrections.h"
#include "core/forms/RecordHooks.h"
#include "core/loans/LoanImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Counterparty-group code table shared by jenis_debitur on page 2 and golongan_penjamin on page 3;
// both look up the same gol_pihak_lawan name, so one constant keeps the two lookups on one table.
constexpr const char* kGolongan = "mirel_ref_gol_pihak_lawan";
// Shared by the principal and interest payment-period columns; the file rule for field 16 tests
// periode_pembayaran_pokok for code 8 when it writes angsuran_pokok_pertama.
constexpr const char* kPeriode = "mirel_ref_periode_pembayaran";

// Order matters beyond layout: kFileRules addresses fields by their 1-based position here,
// counting kFlagDetail as 1, so no_rekening is 6 and jenis_ckpn, the last, is 58. Inserting or
// moving a column shifts every later number there. .page puts each field on one of the entry
// window's four pages, and baki_debet_neto is read-only because kComputed fills it.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    // Page 1
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true,
     .codeTable = kRefKantor, .codeName = "keterangan", .page = 1},
    {.name = "no_cif", .type = Text, .width = 20, .caption = "Nomor CIF", .required = true, .page = 1},
    {.name = "no_identitas", .type = Text, .width = 25, .caption = "No. Identitas", .required = true, .page = 1},
    {.name = "kode_kelompok_kredit", .type = Text, .width = 15, .caption = "Kode Kelompok Kredit", .page = 1},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "Nomor Rekening", .required = true, .page = 1},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis", .required = true,
     .codeTable = "mirel_ref_sifat_kredit", .codeName = "sifat_kredit", .page = 1},
    {.name = "status_restrukturisasi", .type = Text, .width = 2, .caption = "Status Restrukturisasi",
     .required = true, .codeTable = "mirel_ref_status_restrukturisasi", .codeName = "status_restrukturisasi",
     .page = 1},
    {.name = "jenis_penggunaan", .type = Text, .width = 2, .caption = "Jenis Penggunaan", .required = true,
     .codeTable = "mirel_ref_jenis_penggunaan", .codeName = "jenis_penggunaan", .page = 1},
    {.name = "hubungan_bank", .type = Text, .width = 2, .caption = "Hubungan dengan Bank", .required = true,
     .codeTable = "mirel_ref_hub_dengan_bank_kredit", .codeName = "hub_dengan_bank_kredit", .page = 1},
    {.name = "sumber_dana_pelunasan", .type = Text, .width = 2, .caption = "Sumber Dana Pelunasan", .required = true,
     .codeTable = "mirel_ref_sumber_dana_pelunasan", .codeName = "sumber_dana_pelunasan", .page = 1},
    {.name = "periode_pembayaran_pokok", .type = Text, .width = 1, .caption = "Periode Pembayaran Pokok",
     .required = true, .codeTable = kPeriode, .codeName = "periode_pembayaran", .page = 1},
    {.name = "periode_pembayaran_bunga", .type = Text, .width = 1, .caption = "Periode Pembayaran Bunga",
     .required = true, .codeTable = kPeriode, .codeName = "periode_pembayaran", .page = 1},
    // Page 2
    {.name = "jangka_waktu_mulai", .type = Date, .caption = "Tanggal Mulai", .page = 2},
    {.name = "jangka_waktu_jatuh_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo", .page = 2},
    {.name = "angsuran_pokok_pertama", .type = Date, .caption = "Angsuran Pokok Pertama", .page = 2},
    {.name = "kualitas", .type = Text, .width = 1, .caption = "Kualitas", .required = true,
     .codeTable = "mirel_ref_kualitas", .codeName = "kualitas", .page = 2},
    {.name = "tgl_mulai_macet", .type = Date, .caption = "Tanggal Mulai Macet", .page = 2},
    {.name = "jml_hari_tunggakan_pokok", .type = Number, .caption = "Jumlah Hari Tunggakan Pokok", .page = 2,
     .format = "#,#0"},
    {.name = "jml_hari_tunggakan_bunga", .type = Number, .caption = "Jumlah Hari Tunggakan Bunga", .page = 2,
     .format = "#,#0"},
    {.name = "nominal_tunggakan_pokok", .type = Number, .caption = "Nominal Tunggakan Pokok", .page = 2,
     .format = kAmount},
    {.name = "nominal_tunggakan_bunga", .type = Number, .caption = "Nominal Tunggakan Bunga", .page = 2,
     .format = kAmount},
    {.name = "jenis_debitur", .type = Text, .width = 3, .caption = "Jenis Debitur", .required = true,
     .codeTable = kGolongan, .codeName = "gol_pihak_lawan", .page = 2},
    // Required for the debtor groups of financial institutions (the form's own rule).
    {.name = "sandi_bank", .type = Text, .width = 6, .caption = "Sandi Bank", .codeTable = "mirel_ref_sandi_bank",
     .codeName = "nama_ljk", .page = 2},
    {.name = "sektor_ekonomi", .type = Text, .width = 6, .caption = "Sektor Ekonomi", .required = true,
     .codeTable = "mirel_ref_sektor_ekonomi", .codeName = "sektor_ekonomi", .page = 2},
    {.name = "kategori_usaha", .type = Text, .width = 1, .caption = "Kategori Usaha", .required = true,
     .codeTable = "mirel_ref_jenis_usaha", .codeName = "jenis_usaha", .page = 2},
    {.name = "lokasi_penggunaan", .type = Text, .width = 4, .caption = "Lokasi Penggunaan", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .page = 2},
    {.name = "suku_bunga_persentase", .type = Number, .caption = "Suku Bunga Persentase", .page = 2,
     .format = kAmount},
    {.name = "suku_bunga_cara_hitung", .type = Text, .width = 2, .caption = "Suku Bunga Cara Perhitungan",
     .required = true, .codeTable = "mirel_ref_cara_perhitungan_bunga", .codeName = "cara_perhitungan_bunga",
     .page = 2},
    // Page 3
    {.name = "golongan_penjamin", .type = Text, .width = 3, .caption = "Golongan Penjamin", .required = true,
     .codeTable = kGolongan, .codeName = "gol_pihak_lawan", .page = 3},
    {.name = "bagian_dijamin", .type = Number, .caption = "Bagian yang Dijamin", .page = 3, .format = kAmount},
    {.name = "agunan_likuid_nilai", .type = Number, .caption = "Likuid Nilai Agunan", .page = 3, .format = kAmount},
    {.name = "agunan_nonlikuid_nilai_ppap", .type = Number,
     .caption = "Non Likuid Nilai yang Diperhitungkan untuk PPAP", .page = 3, .format = kAmount},
    {.name = "kelonggaran_tarik", .type = Number, .caption = "Kelonggaran tarik", .page = 3, .format = kAmount},
    {.name = "plafon_awal", .type = Number, .caption = "Plafon Awal", .page = 3, .format = kAmount},
    {.name = "plafon_efektif", .type = Number, .caption = "Plafon Efektif", .page = 3, .format = kAmount},
    {.name = "baki_debet", .type = Number, .caption = "Baki Debet", .page = 3, .format = kAmount},
    {.name = "provisi_belum_amortisasi", .type = Number, .caption = "Provisi Belum Diamortisasi", .page = 3,
     .format = kAmount},
    {.name = "biaya_transaksi_belum_amortisasi", .type = Number, .caption = "Biaya Transkasi Belum Diamortisasi",
     .page = 3, .format = kAmount},
    {.name = "pendapatan_bunga_ditangguhkan", .type = Number,
     .caption = "Pendapatan Bunga Ditangguhkan Dalam Rangka Restrukturisasi", .page = 3, .format = kAmount},
    {.name = "cadangan_kerugian", .type = Number, .caption = "Cadangan Kerugian Restrukturisasi", .page = 3,
     .format = kAmount},
    {.name = "baki_debet_neto", .type = Number, .caption = "Baki Debet Neto", .page = 3, .format = kAmount,
     .readOnly = true},
    {.name = "ppap_dibentuk", .type = Number, .caption = "CKPN Yang Telah Dibentuk", .page = 3, .format = kAmount},
    {.name = "ppap_kelebihan", .type = Number, .caption = "Kelebihan CKPN Dalam Rangka Restrukturisasi", .page = 3,
     .format = kAmount},
    {.name = "pyad", .type = Number, .caption = "Pendapatan Bunga Yang Akan Diterima", .page = 3, .format = kAmount},
    {.name = "pad", .type = Number, .caption = "Pendapatan Bunga Dalam Penyelesaian", .page = 3, .format = kAmount},
    {.name = "status_bmpk", .type = Text, .width = 2, .caption = "Status BMPK", .required = true,
     .codeTable = "mirel_ref_status_bmpk", .codeName = "status_bmpk", .page = 3},
    // Page 4
    {.name = "sifat_kredit", .type = Text, .width = 1, .caption = "Sifat Kredit", .required = true,
     .codeTable = "mirel_ref_sifat_kredit_piutang", .codeName = "sifat_kredit", .page = 4},
    {.name = "kredit_program_pemerintah", .type = Text, .width = 2, .caption = "Kredit Program Pemerintah",
     .required = true, .codeTable = "mirel_ref_kredit_program_pemerintah", .codeName = "kredit_program_pemerintah",
     .page = 4},
    {.name = "sektor_kur", .type = Text, .width = 2, .caption = "Sektor Kredit Usaha Rakyat", .required = true,
     .codeTable = "mirel_ref_sektor_kur", .codeName = "sektor_kur", .page = 4},
    {.name = "tgl_akad_awal", .type = Date, .caption = "Tanggal Akad Awal", .page = 4},
    {.name = "tgl_akad_akhir", .type = Date, .caption = "Tanggal Akad Akhir", .page = 4},
    {.name = "sandi_lpbbti", .type = Text, .width = 6, .caption = "Sandi LPBBTI", .codeTable = "mirel_ref_lpbbti",
     .codeName = "nama_penyelenggara", .page = 4},
    {.name = "ckpn_baik", .type = Number, .caption = "CKPN Aset Baik", .page = 4, .format = kAmount},
    {.name = "ckpn_kurang_baik", .type = Number, .caption = "CKPN Aset Kurang", .page = 4, .format = kAmount},
    {.name = "ckpn_tidak_baik", .type = Number, .caption = "CKPN Aset Tidak", .page = 4, .format = kAmount},
    {.name = "klasifikasi_aset", .type = Text, .width = 1, .caption = "Klasifikasi Aset Keuangan",
     .codeTable = "mirel_ref_klasifikasi_aset", .codeName = "klasifikasi_aset", .page = 4},
    {.name = "jenis_ckpn", .type = Text, .width = 1, .caption = "Jenis CKPN", .codeTable = "mirel_ref_jenis_ckpn",
     .codeName = "jenis_ckpn", .page = 4},
};
// The loan account number alone identifies a row, which gives one row per account;
// kReconciliation's key names the same column.
constexpr const char* kKey[] = {"no_rekening"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "no_cif", always, kStripped},
    {4, "no_identitas", always, kStripped},
    {6, "no_rekening", always, kStripped},
    {16, "angsuran_pokok_pertama", textIs("periode_pembayaran_pokok", "8"), kBlank, kDate},
    {18, "tgl_mulai_macet", textIs("kualitas", "5"), kDate, kBlank},
    {24, "sandi_bank", textIs("jenis_debitur", "600,601,700,901"), kAsStored, kBlank},
    {28, "suku_bunga_persentase", always, kTwoPlaces},
    {31, "bagian_dijamin", textIs("golongan_penjamin", "000"), kBlank, kGroupedTwoPlaces},
    {41, "cadangan_kerugian", textIs("status_restrukturisasi", "10"), kBlank, kGroupedWhole},
    {44, "ppap_kelebihan", textIs("status_restrukturisasi", "10"), kBlank, kGroupedWhole},
    {45, "pyad", {Test::NumberAtMost, "kualitas", "2"}, kWhole, kBlank},
    {46, "pad", {Test::NumberAtLeast, "kualitas", "3"}, kWhole, kBlank},
    {54, "ckpn_baik", publicOfferingIs("2"), kBlank},
    {55, "ckpn_kurang_baik", publicOfferingIs("2"), kBlank},
    {56, "ckpn_tidak_baik", publicOfferingIs("2"), kBlank},
    {57, "klasifikasi_aset", publicOfferingIs("2"), kBlank},
};

// Only loans with an outstanding balance.
constexpr FileSelection kSelection{.replaces = false,
                                  .sql = "WHERE baki_debet > 0"};

// The net balance: the entry window's read-only field and the totals panel.
constexpr SignedColumn kNetBalance[] = {
    {"baki_debet"},
    {"provisi_belum_amortisasi", true},
    {"biaya_transaksi_belum_amortisasi"},
    {"pendapatan_bunga_ditangguhkan", true},
    {"cadangan_kerugian", true},
};

// The list window's columns; baki_debet_neto here is the computed net balance, not a typed value.
constexpr GridColumn kGrid[] = {
    {"no_rekening", "No. Rekening", true},
    {"no_cif", "No. CIF"},
    {"no_identitas", "No. Identitas"},
    {"sandi_kantor", "Sandi Kantor"},
    {"jenis", "Jenis"},
    {"baki_debet", "Baki Debet"},
    {"baki_debet_neto", "Baki Debet Netto"},
};

// Rows reset to a zero balance by an import stay in the table, out of sight.
constexpr OfficeBox kOffices{.offices = ReportOffices, .condition = "`baki_debet` > 0",
                                .officeColumn = "sandi_kantor"};

// The net total is given kNetBalance instead of a column name, so the panel sums the same signed
// list that kComputed uses for baki_debet_neto.
constexpr TotalDecl kTotals[] = {
    {"Record", ""},
    {"Total Baki Debet", "baki_debet"},
    {"Total Baki Debet Netto", "", kNetBalance},
};

// The four Adj ids are the .button values of kCorrections (bt_adj_prov, bt_adj_biaya, bt_adj_ppap,
// bt_adj_pyad), so renaming one means changing both lists.
constexpr ListButton kButtons[] = {{"bt_import", "Import"},       {"bt_adj_pyad", "Adj PYAD"},
                                   {"bt_adj_ppap", "Adj CKPN"},   {"bt_adj_prov", "Adj Provisi"},
                                   {"bt_adj_biaya", "Adj Biaya"}, {"bt_import_text", "Import TXT"},
                                   {"bt_export", "Export"},       {"bt_search", ""}};

// The loan list beside the ledger: Forms 0100, 0900 and 0101 of the office.
constexpr ReconFigureDecl kFigures[] = {
    {"#Provisi dan Adm", "jml_provisi", "jml_provisi_neraca", "SUM(provisi_belum_amortisasi)", "mirel_f0100",
     "1104010200", -1},
    {"#Biaya", "jml_biaya", "jml_biaya_neraca", "SUM(biaya_transaksi_belum_amortisasi)", "mirel_f0100", "1104010300"},
    {"#CKPN", "jml_ppap", "jml_ppap_neraca", "SUM(ppap_dibentuk)", "mirel_f0100", "1104020000", -1},
    {"#PYAD", "jml_pyad", "jml_pyad_neraca_lainnya", "SUM(IF(kualitas IN ('1','2'), pyad, 0))", "mirel_f0900",
     "1299010200"},
    {"#PBDP", "jml_pbdp", "jml_pbdp_neraca", "SUM(IF(kualitas IN ('3','4','5'), pad, 0))", "mirel_f0101", "6201010100"},
};

// .figure indexes kFigures by position: 0 is #Provisi dan Adm, 1 #Biaya, 2 #CKPN and 3 #PYAD, so
// reordering kFigures changes which ledger figure each correction targets, and #PBDP at 4 has no
// correction. netSign -1 for provisi and 1 for biaya agree with kNetBalance, where provisi is
// flagged and biaya is not. The PYAD condition repeats the kualitas filter inside figure 3's SUM,
// so the correction works on the same rows that the figure counts.
constexpr CorrectionDecl kCorrections[] = {
    {.button = "bt_adj_prov", .name = "provisi", .figure = 0, .column = "provisi_belum_amortisasi",
     .question = "Jalankan Proses Adjustment Provisi (", .netSign = -1},
    {.button = "bt_adj_biaya", .name = "biaya", .figure = 1, .column = "biaya_transaksi_belum_amortisasi",
     .question = "Jalankan Proses Adjustment Biaya Transaksi (", .netSign = 1},
    {.button = "bt_adj_ppap", .name = "ckpn", .figure = 2, .column = "ppap_dibentuk",
     .question = "Jalankan Proses Adjustment CKPN (", .kind = CorrectionKind::Stepped, .condition = "`baki_debet` > 0"},
    {.button = "bt_adj_pyad", .name = "pyad", .figure = 3, .column = "pyad",
     .question = "Jalankan Proses Adjustment PYAD (", .condition = "kualitas IN ('1','2')", .capAt85 = true},
};

// scope repeats the baki_debet > 0 of kSelection and kOffices, so rows that an import has reset to
// zero stay out of the file, the list and the reconciliation alike; netColumn is the computed net
// balance and key is kKey's account number.
constexpr ReconciliationDecl kReconciliation{.key = "no_rekening",
                                             .officeColumn = "sandi_kantor",
                                             .scope = "baki_debet > 0",
                                             .netColumn = "baki_debet_neto",
                                             .figures = kFigures,
                                             .corrections = kCorrections};

// The only source of baki_debet_neto, which kColumns marks read-only: the value is recomputed from
// the signed columns of kNetBalance.
constexpr ComputedColumn kComputed[] = {{"baki_debet_neto", kNetBalance}};
// Debtors that are banks name their bank.
constexpr const char* kBankDebtors[] = {"600", "601", "700", "901"};
// sandi_bank becomes required only when jenis_debitur is one of these codes. The file rule for
// field 24 holds the same codes as the single string "600,601,700,901", so a change here has to be
// repeated there.
constexpr RequiredWhen kRequiredWhen[] = {{"sandi_bank", "jenis_debitur", kBankDebtors}};
// Working capital and investment only, unless the business category is 4.
constexpr const char* kUses[] = {"10", "20"};
// jenis_penggunaan sits on page 1 and kategori_usaha on page 2, so this rule ties together two
// required fields from different pages of the entry window.
constexpr RestrictedCodes kRestricted[] = {{"jenis_penggunaan", kUses, "kategori_usaha", "4"}};
// Covers no_identitas only, beside its width of 25 in kColumns and the stripped form that
// kFileRules writes for field 4.
constexpr DigitsOnly kDigits[] = {{"no_identitas", 16}};
constexpr const char* kKeyCheckFrom[] = {"no_identitas"};

// Builds the log line of a deleted row from three of its fields; no_cif C1, no_rekening R9 and
// jenis 10 give "Hapus No CIF=C1 No Rekening=R9 Jenis=10".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No CIF=") + row.value(QStringLiteral("no_cif")) + QStringLiteral(" No Rekening=") +
           row.value(QStringLiteral("no_rekening")) + QStringLiteral(" Jenis=") + row.value(QStringLiteral("jenis"));
}

// Runs the loan import for one office and translates the result of loans::ImportLoans into the
// form's ImportRun; reading and writing happen inside ImportLoans, and this function only maps the
// outcome.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress& progress) {
    const loans::LoanImportResult r = loans::ImportLoans(dm, reportDate, office, progress);
    using Outcome = loans::LoanImportResult::Outcome;
    switch (r.outcome) {
    case Outcome::Imported:
        // For example, 120 accounts, 118 written, 3 removed and 5 masters created read "120
        // accounts, 118 rows written, 3 removed, 5 first imports".
        return {.outcome = ImportRun::Outcome::Imported,
                .summary = QStringLiteral("%1 accounts, %2 rows written, %3 removed, %4 first imports")
                               .arg(r.accounts)
                               .arg(r.written)
                               .arg(r.removed)
                               .arg(r.mastersCreated)};
    case Outcome::Failed:
        // Passes the loan import's error through unchanged, with no summary.
        return {.outcome = ImportRun::Outcome::Failed, .error = r.error};
    case Outcome::NoData:
        // Having no data is its own outcome, with neither an error nor a summary.
        return {.outcome = ImportRun::Outcome::NoData};
    case Outcome::Declined:
        // A declined import breaks out of the switch instead of returning, so it ends at the
        // default return below.
        break;
    }
    // Reached by Declined and by any outcome value the cases do not list; the caller gets a
    // value-initialized ImportRun, so whatever its default outcome is stands for both.
    return {};
}

// Prefix of the exported list's file name.
constexpr ListExportDecl kExport{.filePrefix = "LaporanMirel0600"};

// Collects the list and entry window behaviour. Every pointer here refers to a namespace-scope
// constant of this file, so all of them live as long as the program.
constexpr RecordHooks kHooks{
    .buttons = kButtons,
    .deleteLogText = deleteLog,
    .totals = kTotals,
    .grid = kGrid,
    .officeBox = &kOffices,
    .searchIgnores = "-",
    .zeroAmounts = true,
    .entry = {.computed = kComputed,
              .requiredWhen = kRequiredWhen,
              .restricted = kRestricted,
              .digitsOnly = kDigits,
              .keyCheckFrom = kKeyCheckFrom},
    .listExport = &kExport,
    .reconciliation = &kReconciliation,
};

// The form's import entry point is the import function above, so all loan reading stays in
// loans::ImportLoans.
constexpr FormImport kImport{.run = import};

// Every debtor with a balance is listed in Form 0016; amounts and dates as the file needs them.
constexpr RowCheck kRows[] = {
    {.rule = "pihak-lawan",
     .column = "no_cif",
     .condition = "t.baki_debet > 0 AND NOT EXISTS (SELECT 1 FROM &DB.mirel_f0016 c WHERE c.id_pihak_lawan = t.no_cif)",
     .message = "Debitur tidak ada di Form 0016"},
};
// Amount and day-count columns that may not be negative; baki_debet is checked here as well as
// being filtered by kSelection's baki_debet > 0.
constexpr const char* kNonNegative[] = {"plafon_awal", "plafon_efektif", "baki_debet", "kelonggaran_tarik",
                                        "nominal_tunggakan_pokok", "nominal_tunggakan_bunga",
                                        "jml_hari_tunggakan_pokok", "jml_hari_tunggakan_bunga"};
// Dates that may not fall after the reporting date; jangka_waktu_jatuh_tempo and tgl_akad_akhir
// are not listed, so maturity and contract-end dates can lie beyond it.
constexpr const char* kNotAfter[] = {"jangka_waktu_mulai", "tgl_akad_awal", "tgl_mulai_macet"};
// Bundles the SQL row check against Form 0016, which sees the form's rows as t and other tables
// behind &DB., with the non-negative and not-after-report column lists.
constexpr FormChecks kChecks{.rows = kRows, .nonNegative = kNonNegative, .notAfterReport = kNotAfter};

} // namespace

// constinit requires this whole declaration to be built at compile time, so every member it points
// to must stay a constant expression. kKey makes no_rekening the row key, kSelection's WHERE
// limits the written file to rows with a positive balance, and kFileRules reshapes single fields
// as the General rendering writes them.
constinit const FormDecl kForm0600{
    .code = "0600",
    .caption = "Form 0600 - Daftar Rekening Kredit Yang Diberikan",
    .table = "mirel_f0600",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0600 -  Entry Daftar Rekening Kredit Yang Diberikan",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .recordHooks = &kHooks,
    .import = &kImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
