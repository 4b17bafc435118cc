#include "core/workbook/SheetWriter.h"

namespace mirel::workbook {

QString SheetName(const QString& title, int part) {
    QString name = title;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    // Excel refuses a name starting or ending with an apostrophe, and an empty one.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");
    const QString suffix = part > 1 ? QStringLiteral(" (%1)").arg(part) : QString();
    return name.left(kSheetNameMax - suffix.size()) + suffix;
}

} // namespace mirel::workbook
