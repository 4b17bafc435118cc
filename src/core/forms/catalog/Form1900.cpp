// Form 1900: earning assets whose quality differs between this bank (page 1)
// and another bank (page 2). flag_detail comes from its default.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// The three code tables below are each used for the matching column on both pages, so the two
// banks' entries are coded alike.
constexpr const char* kJenisAset = "mirel_ref_jenis_aset_produktif";
constexpr const char* kPenggunaan = "mirel_ref_jenis_penggunaan";
constexpr const char* kKualitas = "mirel_ref_kualitas";

// Columns without a page (flag_detail, sandi_kantor, id_pihak_lawan) are shared. Page 1 holds this
// bank's figures and page 2 the other bank's, plus the 10000-character remark. Counting
// flag_detail as field 1, bpr_no_rekening is field 5, which the file rule below relies on.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "ID Pihak Lawan"},
    {.name = "bpr_jenis_aset", .type = Text, .width = 1, .caption = "Jenis Aset Produktif", .codeTable = kJenisAset,
     .codeName = "jenis_aset_produktif", .page = 1},
    {.name = "bpr_no_rekening", .type = Text, .width = 25, .caption = "No Rekening", .page = 1},
    {.name = "bpr_jenis_penggunaan", .type = Text, .width = 2, .caption = "Jenis Penggunaan", .codeTable = kPenggunaan,
     .codeName = "jenis_penggunaan", .page = 1},
    {.name = "bpr_plafon", .type = Number, .caption = "Plafon/Nominal", .page = 1, .format = kAmount},
    {.name = "bpr_baki_debet", .type = Number, .caption = "Baki Debet", .page = 1, .format = kAmount},
    {.name = "bpr_tgl_mulai", .type = Date, .caption = "Tanggal Mulai", .page = 1},
    {.name = "bpr_tgl_jt_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo", .page = 1},
    {.name = "bpr_kualitas", .type = Text, .width = 1, .caption = "Kualitas", .codeTable = kKualitas,
     .codeName = "kualitas", .page = 1},
    {.name = "bpr_lain_jenis_aset", .type = Text, .width = 1, .caption = "Jenis Aset Produktif",
     .codeTable = kJenisAset, .codeName = "jenis_aset_produktif", .page = 2},
    {.name = "bpr_lain_sandi_bank", .type = Text, .width = 6, .caption = "Sandi BPR Lain",
     .codeTable = "mirel_ref_sandi_bank", .codeName = "nama_ljk", .page = 2},
    {.name = "bpr_lain_jenis_penggunaan", .type = Text, .width = 2, .caption = "Jenis Penggunaan",
     .codeTable = kPenggunaan, .codeName = "jenis_penggunaan", .page = 2},
    {.name = "bpr_lain_plafon", .type = Number, .caption = "Plafon/Nominal", .page = 2, .format = kAmount},
    {.name = "bpr_lain_baki_debet", .type = Number, .caption = "Baki Debet", .page = 2, .format = kAmount},
    {.name = "bpr_lain_tgl_mulai", .type = Date, .caption = "Tanggal Mulai", .page = 2},
    {.name = "bpr_lain_tgl_jt_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo", .page = 2},
    {.name = "bpr_lain_kualitas", .type = Text, .width = 1, .caption = "Kualitas", .codeTable = kKualitas,
     .codeName = "kualitas", .page = 2},
    {.name = "keterangan", .type = Text, .width = 10000, .caption = "Keterangan", .page = 2},
};
// Rows are keyed by the page-1 account number only.
constexpr const char* kKey[] = {"bpr_no_rekening"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {5, "bpr_no_rekening", always, kStripped},
};

// Import, export and search are all inert.
constexpr ListButton kButtons[] = {kInertImport, kInertExport, kInertSearch};
// The logged asset kind comes from the page-2 column, bpr_lain_jenis_aset.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor")) +
           QStringLiteral(" No Rekening=") + row.value(QStringLiteral("bpr_no_rekening")) +
           QStringLiteral(" Jenis Aset Produktif=") + row.value(QStringLiteral("bpr_lain_jenis_aset"));
}

// Gives no list export, only the buttons, delete log and office selection.
constexpr RecordHooks kHooks{.buttons = kButtons, .deleteLogText = deleteLog, .officeBox = &kOfficeBySandiKantor};

} // namespace

// The only form here with file rules, so bpr_no_rekening is written stripped in every record.
constinit const FormDecl kForm1900{
    .code = "1900",
    .caption = "Form 1900 - Daftar Perbedaan Kualitas Aset Produktif",
    .table = "mirel_f1900",
    .columns = kColumns,
    .keyColumns = kKey,
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
