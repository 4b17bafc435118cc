/*
 * Turns a ValidationResult into one of four byte outputs chosen by ReportFormat. These are lines
 * of text, CSV with a header row, an indented JSON document with heading and counts, or one HTML
 * page with a per-rule summary table followed by a table per form. WriteFindings picks the writer,
 * while FindingLine, CountByRule and the severity names are shared between formats. HeadingOf
 * builds the bank, period and made-at text that only the JSON and HTML outputs print. The HTML
 * writer opens a new per-form table whenever the form code changes, so it relies on findings
 * arriving grouped by form, as Validate's sort leaves them.
 */
#include "core/validation/FindingsReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace mirel::validation {

namespace {

// Quotes a field only when it holds a comma, a quote or a line break, and doubles any inner quote,
// so a"b becomes "a""b".
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Control characters of stored text would break a line of the text report.
QString OneLine(QString text) {
    // Every character below 0x20, and 0x7f, becomes a space, so a message holding a newline still
    // prints on its one line.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return text;
}

QByteArray Text(const ValidationResult& result) {
    QByteArray out;
    for (const Finding& f : result.findings)
        out += FindingLine(f).toUtf8() + '\n';
    return out;
}

QByteArray Csv(const ValidationResult& result) {
    // Lines end in CRLF. Only rowKey and message pass through CsvField; the other fields are
    // written as they stand.
    QByteArray out = "severity,form,office,row,column,rule,message\r\n";
    for (const Finding& f : result.findings)
        out += QStringList{SeverityName(f.severity), f.form, f.office, CsvField(f.rowKey), f.column, f.rule,
                           CsvField(f.message)}
                   .join(QLatin1Char(','))
                   .toUtf8() +
               "\r\n";
    return out;
}

QByteArray Json(const ValidationResult& result, const ReportHeading& heading) {
    QJsonArray findings;
    for (const Finding& f : result.findings)
        findings.append(QJsonObject{{QStringLiteral("severity"), SeverityName(f.severity)},
                                    {QStringLiteral("form"), f.form},
                                    {QStringLiteral("office"), f.office},
                                    {QStringLiteral("row"), f.rowKey},
                                    {QStringLiteral("column"), f.column},
                                    {QStringLiteral("rule"), f.rule},
                                    {QStringLiteral("message"), f.message}});
    // The counts are worked out from the findings, the period is written as an ISO date, and the
    // failures go out as a string array.
    return QJsonDocument(QJsonObject{{QStringLiteral("bank"), heading.bank},
                                     {QStringLiteral("period"), heading.reportDate.toString(Qt::ISODate)},
                                     {QStringLiteral("errors"), result.count(Severity::Error)},
                                     {QStringLiteral("warnings"), result.count(Severity::Warning)},
                                     {QStringLiteral("failures"), QJsonArray::fromStringList(result.failures)},
                                     {QStringLiteral("findings"), findings}})
        .toJson(QJsonDocument::Indented);
}

QString Cell(const QString& text) { return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>"); }

QByteArray Html(const ValidationResult& result, const ReportHeading& heading) {
    // The period is shown day first, as dd-MM-yyyy, both in the title and in the heading.
    const QString period = heading.reportDate.toString(QStringLiteral("dd-MM-yyyy"));
    // The styles are inline, so the page needs no other file. A row's class, error or warning,
    // sets the colour of its first cell.
    QString h = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"id\"><head><meta charset=\"utf-8\"><title>Hasil Validasi %1</title>\n"
        "<style>body{font-family:sans-serif;margin:2em;color:#222}table{border-collapse:collapse;margin:1em 0;width:100%}"
        "th,td{border:1px solid #999;padding:3px 6px;text-align:left;vertical-align:top;font-size:10pt}"
        "th{background:#e8e8e8}.error td:first-child{color:#b00000;font-weight:bold}"
        ".warning td:first-child{color:#8a5a00}h2{margin-top:1.5em;border-bottom:1px solid #999}"
        "@media print{h2{page-break-after:avoid}}</style></head><body>\n")
                    .arg(period.toHtmlEscaped());
    h += QStringLiteral("<h1>Hasil Validasi Laporan Bulanan</h1>\n<p>%1<br>Periode laporan: %2<br>%3</p>\n")
             .arg(heading.bank.toHtmlEscaped(), period.toHtmlEscaped(), heading.madeAt.toHtmlEscaped());
    h += QStringLiteral("<p><b>%1</b> kesalahan, <b>%2</b> peringatan.</p>\n")
             .arg(result.count(Severity::Error))
             .arg(result.count(Severity::Warning));
    // The list of failed checks appears only when some check could not run.
    if (!result.failures.isEmpty()) {
        h += QStringLiteral("<p>Pemeriksaan yang gagal dijalankan:</p><ul>");
        for (const QString& f : result.failures)
            h += QStringLiteral("<li>") + f.toHtmlEscaped() + QStringLiteral("</li>");
        h += QStringLiteral("</ul>\n");
    }
    h += QStringLiteral("<h2>Jumlah per aturan</h2>\n<table><tr><th>Jenis</th><th>Form</th><th>Aturan</th><th>Jumlah</th></tr>\n");
    // The summary rows follow CountByRule's order, which is the order of each rule's first
    // finding.
    for (const RuleCount& c : CountByRule(result.findings))
        h += QStringLiteral("<tr class=\"%1\">").arg(SeverityName(c.severity)) + Cell(SeverityCaption(c.severity)) +
             Cell(c.form) + Cell(c.rule) + Cell(QString::number(c.count)) + QStringLiteral("</tr>\n");
    h += QStringLiteral("</table>\n");
    // form holds the code of the open table. A new heading and table start each time a finding's
    // form differs from the previous one, and the open table is closed first.
    QString form;
    for (const Finding& f : result.findings) {
        if (f.form != form) {
            if (!form.isEmpty())
                h += QStringLiteral("</table>\n");
            form = f.form;
            h += QStringLiteral("<h2>Form %1</h2>\n<table><tr><th>Jenis</th><th>Kantor</th><th>Baris</th><th>Kolom</th>"
                                "<th>Aturan</th><th>Keterangan</th></tr>\n")
                     .arg(form.toHtmlEscaped());
        }
        h += QStringLiteral("<tr class=\"%1\">").arg(SeverityName(f.severity)) + Cell(SeverityCaption(f.severity)) +
             Cell(f.office) + Cell(f.rowKey) + Cell(f.column) + Cell(f.rule) + Cell(f.message) + QStringLiteral("</tr>\n");
    }
    // Closes the last table; with no findings none was opened.
    if (!form.isEmpty())
        h += QStringLiteral("</table>\n");
    h += QStringLiteral("</body></html>\n");
    return h.toUtf8();
}

} // namespace

// Names match exactly and case-sensitively, so "CSV" gives nullopt.
std::optional<ReportFormat> ReportFormatOf(const QString& name) {
    static const QMap<QString, ReportFormat> formats{{QStringLiteral("text"), ReportFormat::Text},
                                                     {QStringLiteral("csv"), ReportFormat::Csv},
                                                     {QStringLiteral("json"), ReportFormat::Json},
                                                     {QStringLiteral("html"), ReportFormat::Html}};
    const auto it = formats.find(name);
    return it == formats.end() ? std::nullopt : std::optional<ReportFormat>(*it);
}

// Builds "form office row [severity] rule column: message", leaving out empty office, row and
// column, then turns control characters into spaces.
QString FindingLine(const Finding& f) {
    QString where = f.form;
    if (!f.office.isEmpty())
        where += QLatin1Char(' ') + f.office;
    if (!f.rowKey.isEmpty())
        where += QLatin1Char(' ') + f.rowKey;
    QString rule = f.rule;
    if (!f.column.isEmpty())
        rule += QLatin1Char(' ') + f.column;
    return OneLine(where + QStringLiteral(" [") + SeverityName(f.severity) + QStringLiteral("] ") + rule +
                   QStringLiteral(": ") + f.message);
}

QByteArray WriteFindings(const ValidationResult& result, ReportFormat format, const ReportHeading& heading) {
    switch (format) {
    case ReportFormat::Text:
        return Text(result);
    case ReportFormat::Csv:
        return Csv(result);
    case ReportFormat::Json:
        return Json(result, heading);
    case ReportFormat::Html:
        return Html(result, heading);
    }
    // Reached only for a value outside the four enumerators; it yields an empty output.
    return {};
}

// The map gives each (form, rule, severity) key its index in out, so counts keep the order of each
// key's first finding. For example, findings A/x, B/y, A/x give [A/x 2, B/y 1].
QList<RuleCount> CountByRule(const QList<Finding>& findings) {
    QList<RuleCount> out;
    QMap<std::tuple<QString, QString, int>, int> index;
    for (const Finding& f : findings) {
        const auto key = std::make_tuple(f.form, f.rule, int(f.severity));
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, int(out.size()));
            out.append({f.form, f.rule, f.severity, 0});
        }
        ++out[*it].count;
    }
    return out;
}

} // namespace mirel::validation

#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/workspace/WorkspaceStart.h"

#include <QDateTime>

namespace mirel::validation {

// The session's bank name is used first, then nama from the first setup row, and kodeLjk is
// appended in brackets when stored. Trimming drops the leading space when no name was found, so "
// (X)" becomes "(X)".
ReportHeading HeadingOf(DataModule& dm, const QDate& reportDate) {
    QString bank = dm.session().NamaBank;
    if (bank.isEmpty()) {
        db::Result r = dm.con().query(QStringLiteral("SELECT nama FROM ") + dm.qualified(QStringLiteral("setup")) +
                                      QStringLiteral(" LIMIT 1"));
        if (r.next())
            bank = r.text(0);
    }
    const QString code = ReadReportingCodes(dm).kodeLjk;
    if (!code.isEmpty())
        bank += QStringLiteral(" (") + code + QLatin1Char(')');
    // Stamped with the current local time, plus the user login when the session has one.
    QString made = QStringLiteral("Dibuat ") + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    if (!dm.session().UserLogin.isEmpty())
        made += QStringLiteral(" oleh ") + dm.session().UserLogin;
    return {bank.trimmed(), reportDate, made};
}

} // namespace mirel::validation
