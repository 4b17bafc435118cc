/*
 * Builds each form's header record from the export scope, renders it as the file's first line, and
 * stores it as the form's row of `mirel_header`. The line and the row carry the same eight values
 * in the same order.
 */
#include "core/export/HeaderRecord.h"

#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/report/ReportKind.h"

#include <QStringList>

namespace mirel::exports {

HeaderRecord MakeHeaderRecord(const ExportScope& scope, const QString& formCode) {
    const ReportKind& kind = ReportKindAt(scope.choice.kind);
    // The period is the last day of the chosen month. Only a report kind that carries a letter
    // number keeps the choice's letter; any other kind gets an empty one.
    return HeaderRecord{.sectorCode = scope.sectorCode,
                        .institutionCode = scope.institutionCode,
                        .period = scope.choice.period.lastDay(),
                        .formCode = formCode,
                        .statusCode = kind.statusCode,
                        .letterNumber = kind.carriesLetterNumber ? scope.choice.letterNumber : QString()};
}

QString HeaderLine(const HeaderRecord& h) {
    // Because all eight fields are joined, an empty letter number leaves the line ending in "|".
    return QStringList{QStringLiteral("H01"), h.sectorCode, h.institutionCode,
                       h.period.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(kReportType),
                       h.formCode, h.statusCode, h.letterNumber}
        .join(QLatin1Char('|'));
}

bool UpsertHeaderRow(DataModule& dm, const HeaderRecord& h) {
    const QStringList values{QuoteSql(QStringLiteral("H01")), QuoteSql(h.sectorCode), QuoteSql(h.institutionCode),
                             SqlDate(h.period), QuoteSql(QString::fromLatin1(kReportType)), QuoteSql(h.formCode),
                             QuoteSql(h.statusCode), QuoteSql(h.letterNumber)};
    // When the insert meets an existing key, only `nomor_surat` is overwritten with the new letter
    // number.
    return ExecSql(dm, QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("`mirel_header`")) +
                           QStringLiteral(" (`flag_header`, `kode_sektor`, `sandi_bpr`, `periode_data`, "
                                          "`kode_jenis_pelaporan`, `kode_form_laporan`, `kode_status_koreksi`, "
                                          "`nomor_surat`) VALUES (") +
                           values.join(QStringLiteral(", ")) + QStringLiteral(") ON DUPLICATE KEY UPDATE `nomor_surat`=") +
                           QuoteSql(h.letterNumber));
}

} // namespace mirel::exports
