#pragma once
#include <QString>

namespace mirel {

// Compares dotted versions part by part as numbers ("1.0.10.0" is newer than
// "1.0.9.0"); missing or non-numeric parts count as 0. Negative, 0 or positive.
int CompareVersions(const QString& a, const QString& b);

} // namespace mirel
