/*
 * Compares two dotted version strings numerically, part by part, treating the shorter one as
 * padded with zeros.
 */
#include "core/app/AppVersion.h"

#include <QStringList>

namespace mirel {

int CompareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        // A part past the end, or one toLongLong cannot read, counts as 0, so "1.2" equals
        // "1.2.0".
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace mirel
