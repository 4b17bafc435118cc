/*
 * Formats a kept problem as the file name, then ":line" only when line > 0, then the field and
 * column only when field > 0, then the reason.
 */
#include "core/textimport/TextProblem.h"

#include <QStringList>

namespace mirel::textimport {

QString TextProblem::text() const {
    QString out = file;
    if (line > 0)
        out += QLatin1Char(':') + QString::number(line);
    out += QStringLiteral(": ");
    if (field > 0)
        out += QStringLiteral("field %1 (%2): ").arg(field).arg(column);
    return out + reason;
}

} // namespace mirel::textimport
