/*
 * Builds a regulator file's name from the export scope and checks that the bank's codes can go
 * into file names and header fields. The name's kind letters come from the report kind table, and
 * its date is the last day of the chosen period.
 */
#include "core/export/ExportScope.h"

#include "core/base/FileField.h"
#include "core/report/ReportKind.h"

namespace mirel::exports {

QString RegulatorFileName(const ExportScope& scope, const QString& formCode) {
    return QString::fromLatin1(kReportType) + QLatin1Char('-') + formCode + QLatin1Char('-') +
           ReportKindAt(scope.choice.kind).fileKind + QStringLiteral("-M-") +
           scope.choice.period.lastDay().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + scope.institutionCode +
           QStringLiteral("-01.txt");
}

QString ScopeProblem(const ExportScope& scope) {
    // A code is refused when FileFieldBreakAt reports a position in it (any result of 0 or more),
    // or when it holds a forward or backward slash.
    const auto bad = [](const QString& code) {
        return FileFieldBreakAt(code) >= 0 || code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\'));
    };
    if (bad(scope.institutionCode))
        return QStringLiteral("Kode LJK (parameter MIREL_KODE_LJK) tidak boleh berisi / , \\ , tanda | atau karakter "
                              "kontrol: kode ini bagian dari nama file laporan...!");
    if (bad(scope.sectorCode))
        return QStringLiteral("Kode sektor LJK (parameter MIREL_KODE_SEKTOR_LJK) tidak boleh berisi / , \\ , tanda | "
                              "atau karakter kontrol...!");
    return {};
}

} // namespace mirel::exports
