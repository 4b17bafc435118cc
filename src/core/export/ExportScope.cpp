#include "core/export/ExportScope.h"

#include "core/report/ReportKind.h"

namespace mirel::exports {

QString RegulatorFileName(const ExportScope& scope, const QString& formCode) {
    return QString::fromLatin1(kReportType) + QLatin1Char('-') + formCode + QLatin1Char('-') +
           ReportKindAt(scope.choice.kind).fileKind + QStringLiteral("-M-") +
           scope.choice.period.lastDay().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + scope.institutionCode +
           QStringLiteral("-01.txt");
}

} // namespace mirel::exports
