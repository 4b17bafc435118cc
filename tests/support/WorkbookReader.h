#pragma once
// A workbook as an independent reader sees it (Python's openpyxl or xlrd,
// through support/read_workbook.py): sheets, rows of typed cells, widths.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace mirel::test {

// The JSON of read_workbook.py, or an object with "error" when it failed.
inline QJsonObject ReadWorkbook(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("python3"),
            {qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/tests/support/read_workbook.py"), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Row `r` of the sheet as texts: "s:abc", "n:12.5", "d:2024-03-31", "" for empty.
inline QStringList RowTexts(const QJsonObject& sheet, int r) {
    QStringList out;
    for (const QJsonValue& v : sheet[QStringLiteral("rows")].toArray()[r].toArray()) {
        if (v.isNull()) {
            out << QString();
            continue;
        }
        const QJsonObject c = v.toObject();
        const QJsonValue value = c[QStringLiteral("v")];
        out << c[QStringLiteral("t")].toString() + QLatin1Char(':') +
                   (value.isDouble() ? QString::number(value.toDouble(), 'g', 15) : value.toString());
    }
    while (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}

} // namespace mirel::test
