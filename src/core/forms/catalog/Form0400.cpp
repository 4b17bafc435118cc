// Form 0400: securities held, entered by hand.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// flag_detail comes first, then the record's fields over two entry pages. Page 1 holds the office,
// classification, rate, dates, amounts, the security's number and the counterparty. Page 2 holds
// kind, quality, allowances, rating agency and rating, issue date and the asset and allowance
// classifications. Each code column names its reference table in codeTable and the caption column
// there in codeName, and required marks the fields that must be filled. Text widths bound the
// codes: kualitas, jenis and klasifikasi take one character, peringkat_surat_berharga two,
// no_surat up to 50.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true,
     .codeTable = kRefKantor, .codeName = "keterangan", .page = 1},
    {.name = "klasifikasi", .type = Text, .width = 1, .caption = "Klasifikasi", .required = true,
     .codeTable = "mirel_ref_klasifikasi_surat_berharga", .codeName = "klasifikasi_surat_berharga", .page = 1},
    {.name = "suku_bunga", .type = Number, .caption = "Suku Bunga", .page = 1, .format = kAmount},
    {.name = "jangka_waktu_mulai", .type = Date, .caption = "Tanggal Mulai", .page = 1},
    {.name = "jangka_waktu_jatuh_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo", .page = 1},
    {.name = "nominal", .type = Number, .caption = "Nominal", .page = 1, .format = kAmount},
    {.name = "nominal_dijaminkan", .type = Number, .caption = "Nominal yang Dijaminkan", .page = 1, .format = kAmount},
    {.name = "biaya_perolehan", .type = Number, .caption = "Biaya Perolehan", .page = 1, .format = kAmount},
    {.name = "diskonto_belum_diamortisasi", .type = Number, .caption = "Diskonto/Premium Belum Diamortisasi",
     .page = 1, .format = kAmount},
    {.name = "biaya_transaksi_belum_diamortisasi", .type = Number, .caption = "Biaya Transaksi Belum Diamortisasi",
     .page = 1, .format = kAmount},
    {.name = "laba_rugi_belum_realisasi", .type = Number, .caption = "Laba/Rugi Belum Direalisasi", .page = 1,
     .format = kAmount},
    {.name = "biaya_perolehan_amortisasi", .type = Number, .caption = "Biaya Perolehan Diamortisasi/Nilai Wajar",
     .page = 1, .format = kAmount},
    {.name = "no_surat", .type = Text, .width = 50, .caption = "No. Surat Berharga", .required = true, .page = 1},
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "ID Pihak Lawan", .required = true, .page = 1},
    {.name = "jenis", .type = Text, .width = 1, .caption = "Jenis", .required = true,
     .codeTable = "mirel_ref_jenis_surat_berharga", .codeName = "jenis_surat_berharga", .page = 2},
    {.name = "kualitas", .type = Text, .width = 1, .caption = "Kualitas", .required = true,
     .codeTable = "mirel_ref_kualitas", .codeName = "kualitas", .page = 2},
    {.name = "ckpn", .type = Number, .caption = "Cadangan Kerugian Penurunan Nilai", .page = 2, .format = kAmount},
    {.name = "lembaga_pemeringkat", .type = Text, .width = 1, .caption = "Lembaga Pemeringkat", .required = true,
     .codeTable = "mirel_ref_jenis_lembaga_pemeringkat", .codeName = "jenis_lembaga_pemeringkat", .page = 2},
    // A rating, so checked against the rating list rather than the kinds of security.
    {.name = "peringkat_surat_berharga", .type = Text, .width = 2, .caption = "Peringkat Surat Berharga",
     .required = true, .codeTable = "mirel_ref_pemeringkat", .codeName = "pemeringkat", .page = 2},
    {.name = "tanggal_pemeringkat", .type = Date, .caption = "Tanggal Pemeringkatan", .page = 2},
    {.name = "tanggal_penerbitan", .type = Date, .caption = "Tanggal Penerbitan", .page = 2},
    {.name = "ckpn_baik", .type = Number, .caption = "Cadangan Kerugian Penurunan Nilai Aset Baik", .page = 2,
     .format = kAmount},
    {.name = "ckpn_kurang_baik", .type = Number, .caption = "Cadangan Kerugian Penurunan Nilai Aset Kurang Baik",
     .page = 2, .format = kAmount},
    {.name = "ckpn_tidak_baik", .type = Number, .caption = "Cadangan Kerugian Penurunan Nilai Aset Tidak Baik",
     .page = 2, .format = kAmount},
    {.name = "klasifikasi_aset", .type = Text, .width = 1, .caption = "Klasifikasi Aset Keuangan", .required = true,
     .codeTable = "mirel_ref_klasifikasi_aset", .codeName = "klasifikasi_aset", .page = 2},
    {.name = "jenis_ckpn", .type = Text, .width = 1, .caption = "Jenis CKPN", .required = true,
     .codeTable = "mirel_ref_jenis_ckpn", .codeName = "jenis_ckpn", .page = 2},
};
// One row per security. Kind and quality, which the historical window used,
// are shared by many securities and cannot tell one from another.
constexpr const char* kKey[] = {"no_surat"};

// Only these three buttons are shown. kForm0400 declares no import, so its rows are entered by
// hand in the entry window.
constexpr ListButton kButtons[] = {kInertImport, kExport, kSearch};

// Builds the delete log line from the row's jenis and kualitas, writing jenis twice under two
// labels. For example, jenis "1" and kualitas "2" give "Hapus Jenis=1 jenis=1 Kualitas=2". The
// no_surat key does not appear in the text.
QString deleteLog(const RecordValues& row) {
    const QString kind = row.value(QStringLiteral("jenis"));
    return QStringLiteral("Hapus Jenis=") + kind + QStringLiteral(" jenis=") + kind + QStringLiteral(" Kualitas=") +
           row.value(QStringLiteral("kualitas"));
}
// A rating among those of the chosen agency.
constexpr CodeWithin kCodeWithin[] = {{"peringkat_surat_berharga", "sandi_lembaga_pemeringkat", "lembaga_pemeringkat"}};

// Ties together the list buttons, the delete log text, the office box on sandi_kantor, and the
// export as Form 0400. The entry rule restricts peringkat_surat_berharga to ratings matched
// through sandi_lembaga_pemeringkat with the agency chosen in lembaga_pemeringkat. No
// reconciliation is set, unlike Form 0500.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .officeBox = &kOfficeBySandiKantor,
                             .entry = {.codeWithin = kCodeWithin},
                             .listExport = &kExportAs0400};

} // namespace

// A record form rather than a position list: it sets no shape, positions, period or import. Rows
// are keyed by no_surat alone, and entry has a caption of its own. The file uses General rendering
// with no field rules or selection, so no field of this form is written in a way of its own.
constinit const FormDecl kForm0400{
    .code = "0400",
    .caption = "Form 0400 - Daftar Surat Berharga",
    .table = "mirel_f0400",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0400 -  Entry Daftar Surat Berharga",
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
