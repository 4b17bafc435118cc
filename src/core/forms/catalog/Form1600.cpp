// Form 1600: equity participations, entered by hand. Like every record of the
// set it begins with flag_detail, filled by its default.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Column order here is the record's field order, with flag_detail first. sandi_kantor's code is
// displayed through the office reference table's keterangan.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "nomor_register", .type = Text, .width = 30, .caption = "No Register"},
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "Id Pihak Lawan"},
    {.name = "metode_penyertaan", .type = Text, .width = 1, .caption = "Metode Penyertaan",
     .codeTable = "mirel_ref_metode_penyertaan", .codeName = "metode_penyertaan"},
    {.name = "kualitas", .type = Text, .width = 1, .caption = "Kualitas", .codeTable = "mirel_ref_kualitas",
     .codeName = "kualitas"},
    {.name = "tujuan_penyertaan", .type = Text, .width = 1, .caption = "Tujuan Penyertaan",
     .codeTable = "mirel_ref_tujuan_penyertaan", .codeName = "tujuan_penyertaan"},
    {.name = "tgl_mulai", .type = Date, .caption = "Tanggal Mulai"},
    {.name = "persentasi_penyertaan", .type = Number, .caption = "Presentasi Penyertaan", .format = kAmount},
    {.name = "nominal", .type = Number, .caption = "Nominal", .format = kAmount},
    {.name = "jml_bln_laporan", .type = Number, .caption = "Jumlah Bulan Laporan", .format = "#,#0"},
    {.name = "ckpn", .type = Number, .caption = "CKPN", .format = kAmount},
    {.name = "ckpn_baik", .type = Number, .caption = "CKPN Aset Baik", .format = kAmount},
    {.name = "ckpn_kurang_baik", .type = Number, .caption = "CKPN Aset Kurang", .format = kAmount},
    {.name = "ckpn_tidak_baik", .type = Number, .caption = "CKPN Aset Tidak", .format = kAmount},
    {.name = "jenis_ckpn", .type = Text, .width = 1, .caption = "Jenis CKPN", .codeTable = "mirel_ref_jenis_ckpn",
     .codeName = "jenis_ckpn"},
};
// A register number alone identifies a participation.
constexpr const char* kKey[] = {"nomor_register"};

// Import and search are inert, and only export acts.
constexpr ListButton kButtons[] = {kInertImport, kExport, kInertSearch};
// Builds the text logged when a row is deleted, from register number, counterparty id and
// participation method.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No Register=") + row.value(QStringLiteral("nomor_register")) +
           QStringLiteral(" Id Pihak Lawan=") + row.value(QStringLiteral("id_pihak_lawan")) +
           QStringLiteral(" Metode Penyertaan=") + row.value(QStringLiteral("metode_penyertaan"));
}

// Adds office selection by sandi_kantor and Form 1600's own list export to the delete log and
// buttons.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .officeBox = &kOfficeBySandiKantor,
                             .listExport = &kExportAs1600};

} // namespace

// Joins the columns, key and hooks under code 1600. The list button carries its own caption,
// separate from the form caption.
constinit const FormDecl kForm1600{
    .code = "1600",
    .caption = "Form 1600 - Daftar Penyertaan Modal",
    .table = "mirel_f1600",
    .columns = kColumns,
    .keyColumns = kKey,
    .button = {.caption = "Form 1600 - Daftar Pernyataan Modal"},
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
