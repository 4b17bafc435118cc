#pragma once
// The findings written out: a line each (the command line), comma-separated
// values, JSON, and one self-contained HTML page a supervisor can print and keep.
#include "core/validation/Finding.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mirel::validation {

enum class ReportFormat { Text, Csv, Json, Html };

// "text", "csv", "json", "html"; empty when unknown.
std::optional<ReportFormat> ReportFormatOf(const QString& name);

struct ReportHeading {
    QString bank;      // the bank's name and code
    QDate reportDate;
    QString madeAt;    // when and by whom the report was made
};

// "0600 001 12345/1 [error] kode baki_debet: message"
QString FindingLine(const Finding& finding);
// Every finding in the format; text is one finding per line.
QByteArray WriteFindings(const ValidationResult& result, ReportFormat format, const ReportHeading& heading);

// Findings per rule: (form, rule, severity) with its count, in form order.
struct RuleCount {
    QString form, rule;
    Severity severity = Severity::Error;
    int count = 0;
};
QList<RuleCount> CountByRule(const QList<Finding>& findings);

} // namespace mirel::validation

namespace mirel {
class DataModule;
}

namespace mirel::validation {

// The bank (setup's name, the institution code) and the month, stamped now by the session's user.
ReportHeading HeadingOf(DataModule& dm, const QDate& reportDate);

} // namespace mirel::validation
