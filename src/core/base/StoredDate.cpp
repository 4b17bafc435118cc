/*
 * Reads year, month and day as fixed-position digits of "yyyy-MM-dd" and ignores anything after
 * the tenth byte, so a date-time text works too. QDate::isValid then rejects impossible days such
 * as 2023-02-29 and the zero date 0000-00-00.
 */
#include "core/base/StoredDate.h"

#include <QDate>

namespace mirel {

std::optional<DayOfYear> ReadStoredDate(QByteArrayView text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int widths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + widths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    if (!QDate::isValid(parts[0], parts[1], parts[2]))
        return std::nullopt;
    return DayOfYear{parts[0], parts[1], parts[2]};
}

} // namespace mirel
