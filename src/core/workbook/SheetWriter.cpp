#include "core/workbook/SheetWriter.h"

namespace mirel::workbook {

QString SheetName(const QString& title, int part) {
    const QString suffix = part > 1 ? QStringLiteral(" (%1)").arg(part) : QString();
    QString name = title;
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    name.truncate(kSheetNameMax - suffix.size());
    if (!name.isEmpty() && name.back().isHighSurrogate()) // never half a character
        name.chop(1);
    // Excel refuses a name starting or ending with an apostrophe, and an empty one.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");
    return name + suffix;
}

} // namespace mirel::workbook
