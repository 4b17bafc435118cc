/*
 * Builds an archive code from the kind's prefix, then "K_" and the correction number for a
 * correction, then the period as MMyyyy, so correction 2 for March 2024 ends in "K_2032024".
 */
#include "workspace/ReportChoice.h"

#include "workspace/ReportKind.h"

namespace mirel {

QString ArchiveCode(const ReportChoice& choice) {
    QString code = ReportKindAt(choice.kind).archivePrefix;
    if (choice.correction)
        code += QStringLiteral("K_") + QString::number(choice.correctionNumber);
    return code + choice.period.toString(QStringLiteral("MMyyyy"));
}

} // namespace mirel
