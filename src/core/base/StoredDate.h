#pragma once
// The server's text of a date, "yyyy-MM-dd" (a date and time starts the same
// way), read digit by digit: the format parser is far too slow for every date
// of a large export.
#include <QByteArrayView>
#include <optional>

namespace mirel {

struct DayOfYear {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const DayOfYear&, const DayOfYear&) = default;
};

// Nothing for a zero date, a day that does not exist, or any other text.
std::optional<DayOfYear> ReadStoredDate(QByteArrayView text);

} // namespace mirel
