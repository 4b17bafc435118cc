#pragma once
// Workbooks for the sheet-reading tests, made at test time by writers that
// share nothing with ours: openpyxl for Excel 2007+, xlwt for Excel 97-2003
// (Debian's python3-openpyxl and python3-xlwt under /usr/bin/python3).
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>

namespace mirel::test {

enum class WorkbookKind { Xlsx, Xls };

// Runs a Python script with /usr/bin/python3 and the arguments; empty when it
// succeeded, otherwise its complaint.
inline QString RunPython(const QString& script, const QStringList& args) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return QStringLiteral("python: ") + QString::fromUtf8(python.readAllStandardError()) + python.errorString();
    return {};
}

// Writes `sheets` to `path`: a Python literal list of (name, rows), each row a
// list of cells — a str, an int or float, D(y, m, d) for a date cell,
// DT(y, m, d, h, mi) for a date and time, True/False, None for a blank cell:
//   [("Sheet1", [["D01", 12, D(2024, 1, 31), None]])]
// Empty when written; otherwise the writer's complaint.
inline QString WriteWorkbook(const QString& path, WorkbookKind kind, const QString& sheets) {
    static const char* const kScript = R"PY(
import datetime, sys
path, kind, literal = sys.argv[1], sys.argv[2], sys.argv[3]
sheets = eval(literal, {"D": datetime.date, "DT": datetime.datetime})
if kind == "xlsx":
    import openpyxl
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for name, rows in sheets:
        ws = wb.create_sheet(name)
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row, start=1):
                if value is not None:
                    ws.cell(row=r, column=c, value=value)
    wb.save(path)
else:
    import xlwt
    wb = xlwt.Workbook(encoding="utf-8")
    day = xlwt.easyxf(num_format_str="MM/DD/YYYY")
    stamp = xlwt.easyxf(num_format_str="MM/DD/YYYY hh:mm")
    for name, rows in sheets:
        ws = wb.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    ws.write(r, c, value, stamp)
                elif isinstance(value, datetime.date):
                    ws.write(r, c, value, day)
                else:
                    ws.write(r, c, value)
    wb.save(path)
)PY";
    return RunPython(QString::fromUtf8(kScript),
                     {path, kind == WorkbookKind::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("xls"), sheets});
}

// The workbook written to `name` in `dir` (replacing one there); a fixture
// that cannot be written ends the test run.
inline QString FixtureWorkbook(const QTemporaryDir& dir, const QString& name, WorkbookKind kind,
                               const QString& sheets) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    const QString error = WriteWorkbook(path, kind, sheets);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    return path;
}

} // namespace mirel::test
