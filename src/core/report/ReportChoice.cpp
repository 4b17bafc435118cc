#include "core/report/ReportChoice.h"

#include "core/report/ReportKind.h"

namespace mirel {

QString ArchiveCode(const ReportChoice& choice) {
    QString code = ReportKindAt(choice.kind).archivePrefix;
    if (choice.correction)
        code += QStringLiteral("K_") + QString::number(choice.correctionNumber);
    return code + choice.period.archiveText();
}

} // namespace mirel
