#include "core/report/ReportChoice.h"

#include "core/base/Dates.h"
#include "core/report/ReportKind.h"

namespace mirel {

// A routine report (kind 0) for August 2016 without correction gives "1_" + "082016" = "1_082016";
// a kind outside the list takes the routine prefix through ReportKindAt.
QString ArchiveCode(const ReportChoice& choice) {
    QString code = ReportKindAt(choice.kind).archivePrefix;
    if (choice.correction)
        code += QStringLiteral("K_") + QString::number(choice.correctionNumber);
    return code + choice.period.archiveText();
}

QString ArchivedMonthNotice(const ReportChoice& choice) {
    QString text = QStringLiteral("Maaf, Status Kirim Data Pelaporan Bulan=") + MonthNameID(choice.period.month()) +
                   QStringLiteral(" Tahun=") + QString::number(choice.period.year());
    // The correction number appears only when the box is ticked, as in ArchiveCode.
    if (choice.correction)
        text += QStringLiteral(" Koreksi Ke=") + QString::number(choice.correctionNumber);
    return text + QStringLiteral(" sudah ada...! (Kode Arsip : ") + ArchiveCode(choice) + QLatin1Char(')');
}

} // namespace mirel
