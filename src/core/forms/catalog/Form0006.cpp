// Form 0006: paid-in and donated capital and capital deposits, edited in the
// list window's panel.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// jumlah uses its own "#,#0.00" format, not kAmount. tgl_persetujuan_ojk is not marked required,
// though it is half of the key.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis Setoran Modal", .required = true,
     .codeTable = "mirel_ref_jenis_setoran_modal", .codeName = "jenis_setoran", .control = "sandi_jenis_setoran_modal"},
    {.name = "tgl_persetujuan_ojk", .type = Date, .caption = "Tanggal Persetujuan OJK"},
    {.name = "jenis_modal", .type = Text, .width = 2, .caption = "Jenis Modal", .required = true,
     .codeTable = "mirel_ref_jenis_modal", .codeName = "jenis_modal"},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .control = "jml_modal", .format = "#,#0.00"},
};
// A row is edited by its kind and approval date.
constexpr const char* kKey[] = {"jenis", "tgl_persetujuan_ojk"};

// Joins the kind, the approval date and the amount as stored in the row, e.g. "Hapus Jenis=01 Tgl
// OJK=<date> jumlah=<amount>".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Jenis=") + row.value(QStringLiteral("jenis")) + QStringLiteral(" Tgl OJK=") +
           row.value(QStringLiteral("tgl_persetujuan_ojk")) + QStringLiteral(" jumlah=") +
           row.value(QStringLiteral("jumlah"));
}

// Of the hook sets in these forms, this is the only one that sets zeroAmounts.
constexpr RecordHooks kHooks{.buttons = kRefreshOnly, .deleteLogText = deleteLog, .zeroAmounts = true};

} // namespace

// Edited in a GroupPanel, like Form 0005.
constinit const FormDecl kForm0006{
    .code = "0006",
    .caption = "Form 0006 - Daftar Modal Disetor, Modal Sumbangan, Dan Dana Setoran Modal - Ekuitas",
    .table = "mirel_f0006",
    .edit = EditStyle::GroupPanel,
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Modal BPR",
    .button = {.caption = "Form 0006 - Daftar Modal Disetor, Modal Sumbangan, dan Dana Setoran Modal - Ekuitas"},
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
