// Form 1700: abandoned property, entered by hand. Begins with flag_detail,
// filled by its default.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Field order of the record, with flag_detail first. Address and coordinates are free text of 150
// and 50 characters.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "nomor_register", .type = Text, .width = 30, .caption = "Nomer Register"},
    {.name = "jenis_properti", .type = Text, .width = 1, .caption = "Jenis Properti Terbengkalai",
     .codeTable = "mirel_ref_jenis_properti", .codeName = "jenis_properti"},
    {.name = "alamat_properti", .type = Text, .width = 150, .caption = "Alamat Properti Terbengkalai"},
    {.name = "koordinat", .type = Text, .width = 50, .caption = "Koordinat"},
    {.name = "tgl_penetapan_properti", .type = Date, .caption = "Tanggal Penetapan Properti Terbengkalai"},
    {.name = "biaya_perolehan", .type = Number, .caption = "Biaya Perolehan Atau Nilai Wajar", .format = kAmount},
    {.name = "akumulasi_penyusutan", .type = Number, .caption = "Akumulasi Penyusutan/Amortisasi", .format = kAmount},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .format = kAmount},
    {.name = "metode_pengukuran", .type = Text, .width = 1, .caption = "Metode Pengukuran",
     .codeTable = "mirel_ref_metode_pengukuran", .codeName = "metode_pengukuran"},
};
// The key pairs register number with office code, so the same register number may appear once per
// office.
constexpr const char* kKey[] = {"nomor_register", "sandi_kantor"};

// Only export acts, while import and search stay inert.
constexpr ListButton kButtons[] = {kInertImport, kExport, kInertSearch};
// Delete log text from register number, property address and coordinates.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No Register=") + row.value(QStringLiteral("nomor_register")) +
           QStringLiteral(" Alamat Properti=") + row.value(QStringLiteral("alamat_properti")) +
           QStringLiteral(" Koordinat=") + row.value(QStringLiteral("koordinat"));
}

// Office selection by sandi_kantor, with the list exported in Form 1700's layout.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .officeBox = &kOfficeBySandiKantor,
                             .listExport = &kExportAs1700};

} // namespace

// Unlike Form 1600 it sets no button caption, only code, captions, table, columns, key, rendering
// and hooks.
constinit const FormDecl kForm1700{
    .code = "1700",
    .caption = "Form 1700 - Daftar Properti Terbengkalai",
    .table = "mirel_f1700",
    .columns = kColumns,
    .keyColumns = kKey,
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
