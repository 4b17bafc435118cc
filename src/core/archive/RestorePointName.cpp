/*
 * Builds restore-point table names from a form table, the correction box and a month. The
 * two-argument form passes the choice's own period as the month.
 */
#include "core/archive/RestorePointName.h"

#include "core/report/ReportChoice.h"

namespace mirel {

QString RestorePointTable(const QString& formTable, const ReportChoice& choice) {
    return RestorePointTable(formTable, choice, choice.period);
}

QString RestorePointTable(const QString& formTable, const ReportChoice& choice, const ReportMonth& month) {
    QString name = formTable + QLatin1Char('_');
    if (choice.correction)
        name += QStringLiteral("K_") + QString::number(choice.correctionNumber);
    return name + month.archiveText();
}

} // namespace mirel
