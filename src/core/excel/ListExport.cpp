/*
 * Runs a list window's export from start to finish. RunListExport asks the declared question,
 * reloads the list and refuses an empty one when the declaration says so. ChooseFile then picks
 * the target file, and the sheet layout is built from the list's held columns. The list's own
 * query is streamed into an XlsWriter through WriteResultRows. Cell kinds come from the declared
 * column types, not the server's field types, and each kind applies to the result field at the
 * same position. A database error thrown anywhere ends in a Failed outcome with its message shown.
 */
#include "core/excel/ListExport.h"

#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/excel/ResultRows.h"
#include "core/forms/RecordList.h"
#include "core/workbook/XlsWriter.h"
#include "core/workspace/WindowCaption.h"

#include <QDir>
#include <QFileInfo>

namespace mirel::excel {

namespace {

constexpr double kNoSizeWidth = 15; // numbers and dates
constexpr int kWidestText = 30;
constexpr const char* kDataFont = "Arial Narrow";
constexpr int kDataFontSize = 8;

// Number, Integer and SmallInt all become number cells. The shared return after the switch also
// covers any type the switch does not list.
workbook::CellKind KindOf(forms::ColumnType type) {
    switch (type) {
    case forms::ColumnType::Text:
        return workbook::CellKind::Text;
    case forms::ColumnType::Date:
        return workbook::CellKind::Date;
    case forms::ColumnType::Number:
    case forms::ColumnType::Integer:
    case forms::ColumnType::SmallInt:
        break;
    }
    return workbook::CellKind::Number;
}

// 15 for a column without a size, 30 for a text wider than that, else its size.
double WidthOf(const forms::ColumnDecl& column) {
    // Every non-text column gets 15 whatever its declared size. A text column keeps its size up to
    // 30, so a width of 12 stays 12 and 50 becomes 30.
    if (column.type != forms::ColumnType::Text)
        return kNoSizeWidth;
    return std::min(column.width, kWidestText);
}

workbook::SheetLayout LayoutOf(forms::RecordList& list, const forms::ListExportDecl& decl) {
    const forms::FormDecl& form = list.form();
    workbook::SheetLayout layout;
    layout.title = workspace::CaptionAfterDash(QString::fromUtf8(form.caption), 1);
    // The third header line is the declaration's fixed text when it has one, else the office box's
    // current text, else empty.
    const QString office = decl.thirdHeader ? QString::fromUtf8(decl.thirdHeader)
                           : list.hasOfficeBox() ? list.office().text()
                                                 : QString();
    layout.headerLines = {list.dm().session().NamaBank, layout.title, office};
    // WriteResultRows pairs the i-th layout column's kind with the i-th field of the list query,
    // so these held columns must come in the order that query returns its fields.
    for (const forms::ColumnDecl* c : list.model().heldColumns())
        layout.columns << workbook::SheetColumn{list.model().captionOf(*c), WidthOf(*c), KindOf(c->type)};
    layout.borders = true;
    layout.fontName = QString::fromLatin1(kDataFont);
    layout.fontSize = kDataFontSize;
    return layout;
}

std::optional<QString> ChooseFile(Prompter& prompter, const forms::ListExportDecl& decl,
                                  const ListExportRequest& request) {
    if (!request.path.isEmpty()) {
        // A given path skips the dialog. It is only asked about when a file already exists there,
        // and a refusal cancels the export.
        if (QFileInfo::exists(request.path) &&
            !ShowMessageKind(prompter, 3,
                             QStringLiteral("File %1 sudah ada, ganti ?").arg(QDir::toNativeSeparators(request.path))))
            return std::nullopt;
        return request.path;
    }
    const QString start = request.startFolder.isEmpty() ? QDir::homePath() : request.startFolder;
    std::optional<QString> chosen =
        prompter.chooseFile(QStringLiteral("Save Export Files"), QStringLiteral("Excel Files (*.xls)"), true,
                            QDir(start).filePath(ProposedExportName(decl, request.now)));
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // Only a name with no suffix at all gets ".xls": "report" becomes "report.xls", while
    // "report.txt" is kept as typed.
    if (QFileInfo(*chosen).suffix().isEmpty())
        *chosen += QStringLiteral(".xls");
    return chosen;
}

} // namespace

const forms::ListExportDecl* ListExportOf(const forms::FormDecl& form) {
    return forms::RecordHooksOf(form).listExport;
}

QString ProposedExportName(const forms::ListExportDecl& decl, const QDateTime& now) {
    // The timestamp has second resolution, so two exports of one form within the same second
    // propose the same name.
    return QString::fromUtf8(decl.filePrefix) + now.toString(QStringLiteral("ddMMyyyyhhmmss")) +
           QStringLiteral(".xls");
}

ListExportResult RunListExport(forms::RecordList& list, const ListExportRequest& request, Progress& progress) {
    ListExportResult result;
    const forms::ListExportDecl* decl = ListExportOf(list.form());
    Prompter& prompter = list.dm().prompter();
    // A form without an Export declaration returns the default Cancelled result without showing
    // any prompt.
    if (!decl)
        return result;
    try {
        if (!ShowMessageKind(prompter, 3, QString::fromUtf8(decl->question)))
            return result;
        // Reloading before the count makes the empty check and the gauge's total see the current
        // rows, not the ones last shown.
        list.reload();
        if (decl->refuseEmpty && list.model().rowCount() == 0) {
            ShowMessageKind(prompter, 2, QStringLiteral("Maaf, Data masih kosong !, Export tidak dapat diproses...!"));
            result.outcome = ListExportOutcome::Empty;
            return result;
        }
        const std::optional<QString> path = ChooseFile(prompter, *decl, request);
        if (!path)
            return result;

        const workbook::SheetLayout layout = LayoutOf(list, *decl);
        QList<workbook::CellKind> kinds;
        for (const workbook::SheetColumn& c : layout.columns)
            kinds << c.kind;
        workbook::XlsWriter sheet;
        QString error;
        if (!sheet.begin(*path, layout, error)) {
            list.dm().writeErrorLine(error);
            ShowMessageKind(prompter, 2, error);
            result.outcome = ListExportOutcome::Failed;
            return result;
        }
        db::Result rows = list.dm().con().stream(list.model().listQuery());
        // The gauge's total is the reloaded model's row count, while result.rows is what
        // WriteResultRows counts while streaming the query.
        progress.start(QStringLiteral("%"), list.model().rowCount());
        result.rows = WriteResultRows(rows, kinds, sheet, progress);
        progress.finish();
        if (!sheet.finish(error)) {
            list.dm().writeErrorLine(error);
            ShowMessageKind(prompter, 2, error);
            result.outcome = ListExportOutcome::Failed;
            return result;
        }
        result.path = *path;
        result.outcome = ListExportOutcome::Completed;
    } catch (const db::DbError& e) {
        progress.finish();
        ShowMessageKind(prompter, 2, e.message());
        result.outcome = ListExportOutcome::Failed;
    }
    return result;
}

} // namespace mirel::excel
