#pragma once
// A list window's Export: the rows the list shows (its office filter and
// order) in an Excel 97-2003 workbook, with the window's title and office as
// header lines. The form's declaration gives the question, the file name and
// whether an empty list is refused.
#include <QDateTime>
#include <QString>

namespace mirel {
class Progress;
}
namespace mirel::forms {
class RecordList;
struct FormDecl;
struct ListExportDecl;
} // namespace mirel::forms

namespace mirel::excel {

struct ListExportRequest {
    QString path{};        // empty: chosen in the save dialog
    QString startFolder{}; // where the save dialog opens
    QDateTime now{};       // names the proposed file
};

enum class ListExportOutcome {
    Cancelled, // the question answered No or the dialog cancelled
    Empty,     // the list has no rows: the warning was shown
    Completed,
    Failed,    // the message was shown; no file was written
};

struct ListExportResult {
    ListExportOutcome outcome = ListExportOutcome::Cancelled;
    QString path;
    qint64 rows = 0;
};

// The form's Export declaration, or null when its list has none.
const forms::ListExportDecl* ListExportOf(const forms::FormDecl& form);

// "LaporanMirel0600" + ddMMyyyyhhmmss + ".xls"
QString ProposedExportName(const forms::ListExportDecl& decl, const QDateTime& now);

// The question, the empty check (the list is read again), the file (asking
// before a given file is replaced; the dialog asks itself), then the workbook.
ListExportResult RunListExport(forms::RecordList& list, const ListExportRequest& request, Progress& progress);

} // namespace mirel::excel
