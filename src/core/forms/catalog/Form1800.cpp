// Form 1800: other financial assets, entered by hand. Begins with flag_detail,
// filled by its default.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Field order of the record, with flag_detail first. Claim kind, asset classification and
// allowance kind are codes shown through their reference tables.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "No Rekening"},
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "ID Pihak Lawan"},
    {.name = "jenis_tagihan", .type = Text, .width = 2, .caption = "Jenis", .codeTable = "mirel_ref_jenis_tagihan",
     .codeName = "jenis_tagihan"},
    {.name = "tgl_mulai", .type = Date, .caption = "Tanggal Mulai"},
    {.name = "tgl_jt_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo"},
    {.name = "suku_bunga", .type = Number, .caption = "Suku Bunga", .format = kAmount},
    {.name = "nominal", .type = Number, .caption = "Nominal", .format = kAmount},
    {.name = "nilai_diperhitungkan", .type = Number, .caption = "Nilai Anggunan Yang Dapat Diperhitungkan",
     .format = kAmount},
    {.name = "ckpn", .type = Number, .caption = "CKPN", .format = kAmount},
    {.name = "ckpn_baik", .type = Number, .caption = "CKPN Aset Baik", .format = kAmount},
    {.name = "ckpn_kurang_baik", .type = Number, .caption = "CKPN Aset Kurang", .format = kAmount},
    {.name = "ckpn_tidak_baik", .type = Number, .caption = "CKPN Aset Tidak", .format = kAmount},
    {.name = "klasifikasi_aset", .type = Text, .width = 1, .caption = "Klasifikasi Aset Keuangan",
     .codeTable = "mirel_ref_klasifikasi_aset", .codeName = "klasifikasi_aset"},
    {.name = "jenis_ckpn", .type = Text, .width = 1, .caption = "Jenis CKPN", .codeTable = "mirel_ref_jenis_ckpn",
     .codeName = "jenis_ckpn"},
};
// The account number alone identifies an asset.
constexpr const char* kKey[] = {"no_rekening"};

// Search is active here, alongside export. Import stays inert.
constexpr ListButton kButtons[] = {kInertImport, kExport, kSearch};
// Delete log text from counterparty id, account number and claim kind.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Id Pihak Lawan=") + row.value(QStringLiteral("id_pihak_lawan")) +
           QStringLiteral(" No Rekening=") + row.value(QStringLiteral("no_rekening")) +
           QStringLiteral(" Jenis Tagihan=") + row.value(QStringLiteral("jenis_tagihan"));
}

// An account number typed without its hyphens is found too.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .officeBox = &kOfficeBySandiKantor,
                             .searchIgnores = "-",
                             .listExport = &kExportAs1800};

} // namespace

// Registers code 1800 with its columns, key, general rendering and the hooks, including the
// hyphen-ignoring search.
constinit const FormDecl kForm1800{
    .code = "1800",
    .caption = "Form 1800 - Daftar Aset Keuangan Lainnya",
    .table = "mirel_f1800",
    .columns = kColumns,
    .keyColumns = kKey,
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
