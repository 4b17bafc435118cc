/*
 * Parses one field of a regulator file into the tab-load form of its column. AppendFieldValue
 * trims number and date fields and sends them to AppendNumber or AppendDate. Text fields stay
 * untrimmed and are checked for width in characters and for bytes the file cannot hold before
 * AppendTabText writes them. Every check returns a reason before anything is appended, so a
 * rejected field leaves the row as it was.
 */
#include "core/textimport/FieldValues.h"

#include "core/base/FileField.h"
#include "core/data/TabLoad.h"

#include <QDate>
#include <array>
#include <cstdio>

namespace mirel::textimport {

namespace {

using forms::ColumnType;

// An 18-digit whole part with up to 6 decimals fits the column; a Number field with more of either
// is refused.
constexpr int kIntegerDigits = 18; // DECIMAL(24,6)
constexpr int kDecimalPlaces = 6;

// Quotes the raw field for a reason, at most 40 characters of its decoded text and then "...".
QString Quoted(std::string_view field) {
    constexpr qsizetype kShown = 40;
    const QString text = QString::fromUtf8(field.data(), qsizetype(field.size()));
    return QLatin1Char('"') + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) +
           QLatin1Char('"');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are kept as strings, so a value wider than any integer type can still be measured by its
// digit count.
struct Number {
    bool negative = false;
    std::string whole;    // digits without grouping
    std::string decimals; // digits after the point
};

// "-1,234,567.46", "1234567.46", "0", "-12": digits grouped by threes or not
// at all. A comma anywhere else (a decimal comma, "12,5") is no number.
bool ReadNumber(std::string_view s, Number& n) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        n.negative = true;
        ++i;
    }
    std::size_t groupDigits = 0;
    bool grouped = false;
    // Traced on "1,234,567.46": each comma needs digits before it, the first group may have 1 to 3
    // digits and later groups exactly 3, leaving whole 1234567 and decimals 46. "1234,567" fails
    // because its first group has 4 digits.
    for (; i < s.size() && s[i] != '.'; ++i) {
        if (s[i] == ',') {
            if (n.whole.empty() || (grouped ? groupDigits != 3 : groupDigits > 3))
                return false;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        if (!IsDigit(s[i]))
            return false;
        n.whole += s[i];
        ++groupDigits;
    }
    // The last group must have three digits too, so "12,5" fails here; "-" and ".5" fail for
    // having no whole digits.
    if (n.whole.empty() || (grouped && groupDigits != 3))
        return false;
    // Everything after the point must be digits; "1." is accepted with no decimals.
    if (i < s.size()) {
        for (++i; i < s.size(); ++i) {
            if (!IsDigit(s[i]))
                return false;
            n.decimals += s[i];
        }
    }
    // Leading zeros are dropped so the digit count measures size: "007" becomes 7 and "000"
    // becomes 0.
    const std::size_t lead = n.whole.find_first_not_of('0');
    n.whole = lead == std::string::npos ? std::string("0") : n.whole.substr(lead);
    return true;
}

QString AppendNumber(QByteArray& row, ColumnType type, std::string_view field) {
    // An empty field, already trimmed by the caller, loads as 0.
    if (field.empty()) {
        row.append('0');
        return {};
    }
    Number n;
    if (!ReadNumber(field, n))
        return QStringLiteral("bukan angka: ") + Quoted(field);
    if (type == ColumnType::Number) {
        // Digit counts are taken after leading zeros are gone, so "0000000000000000001" passes.
        if (n.whole.size() > std::size_t(kIntegerDigits))
            return QStringLiteral("angka terlalu besar: ") + Quoted(field);
        if (n.decimals.size() > std::size_t(kDecimalPlaces))
            return QStringLiteral("lebih dari %1 angka desimal: ").arg(kDecimalPlaces) + Quoted(field);
    } else {
        // Integer columns accept a point only with zero decimals: "12.00" loads as 12, "12.5" is
        // refused.
        if (n.decimals.find_first_not_of('0') != std::string::npos)
            return QStringLiteral("bukan bilangan bulat: ") + Quoted(field);
        // A negative may go one past the limit: SmallInt takes -32768 but not 32768.
        const long long limit = type == ColumnType::SmallInt ? 32767LL : 2147483647LL;
        // More than 10 digits is over either limit and is refused before std::stoll sees it, so
        // the conversion always fits a long long.
        if (n.whole.size() > 10 || std::stoll(n.whole) > limit + (n.negative ? 1 : 0))
            return QStringLiteral("di luar batas kolom: ") + Quoted(field);
        // The zero decimals are dropped so only the whole part is written.
        n.decimals.clear();
    }
    if (n.negative)
        row.append('-');
    row.append(n.whole.data(), qsizetype(n.whole.size()));
    if (!n.decimals.empty()) {
        row.append('.');
        row.append(n.decimals.data(), qsizetype(n.decimals.size()));
    }
    return {};
}

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!IsDigit(c))
            return false;
    return true;
}

// Called here only on strings AllDigits accepted, at most four digits long.
int DigitsValue(std::string_view s) {
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

QString AppendDate(QByteArray& row, std::string_view field) {
    if (field.empty()) {
        // A blank date loads as day zero, whereas the sheet path writes \N for a blank date.
        row.append("1899-12-30");
        return {};
    }
    int y = 0, m = 0, d = 0;
    // Two layouts only: "20240307" as yyyyMMdd, or "03/07/2024" as MM/dd/yyyy with exactly two
    // month and day digits.
    if (field.size() == 8 && AllDigits(field)) {
        y = DigitsValue(field.substr(0, 4));
        m = DigitsValue(field.substr(4, 2));
        d = DigitsValue(field.substr(6, 2));
    } else if (field.size() == 10 && field[2] == '/' && field[5] == '/' && AllDigits(field.substr(0, 2)) &&
               AllDigits(field.substr(3, 2)) && AllDigits(field.substr(6, 4))) {
        m = DigitsValue(field.substr(0, 2));
        d = DigitsValue(field.substr(3, 2));
        y = DigitsValue(field.substr(6, 4));
    } else {
        return QStringLiteral("bukan tanggal yyyyMMdd: ") + Quoted(field);
    }
    // Only real calendar days pass: "20230229" is refused and "20240229" accepted; years below
    // 1000 are refused too.
    if (!QDate::isValid(y, m, d) || y < 1000)
        return QStringLiteral("tanggal tidak ada: ") + Quoted(field);
    std::array<char, 16> text{};
    // With year, month and day checked, the text is always 10 characters, well inside the 16-byte
    // buffer, and n is that length.
    const int n = std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", y, m, d);
    row.append(text.data(), n);
    return {};
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "é", two bytes, counts as
// one.
qsizetype CharacterCount(std::string_view utf8) {
    qsizetype n = 0;
    for (char c : utf8)
        if ((uchar(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

// Bytes up to 0x20 (spaces, tabs and control bytes) are trimmed; every byte of a multibyte UTF-8
// character is above 0x7F and stays.
std::string_view TrimmedField(std::string_view field) {
    const auto blank = [](char c) { return uchar(c) <= ' '; };
    while (!field.empty() && blank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && blank(field.back()))
        field.remove_suffix(1);
    return field;
}

QString AppendFieldValue(QByteArray& row, const forms::ColumnDecl& column, std::string_view field) {
    switch (column.type) {
    case ColumnType::Number:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        // Numbers and dates are trimmed here; text is not, so its surrounding spaces are kept and
        // counted.
        return AppendNumber(row, column.type, TrimmedField(field));
    case ColumnType::Date:
        return AppendDate(row, TrimmedField(field));
    case ColumnType::Text:
        break;
    }
    // A width of 0 or less sets no limit.
    if (const qsizetype n = CharacterCount(field); column.width > 0 && n > column.width)
        return QStringLiteral("%1 karakter, kolom menampung %2").arg(n).arg(column.width);
    // A workbook cell can hold what no field of the regulator's file can.
    for (const char c : field)
        if (BreaksFileField(char16_t(uchar(c))))
            return QStringLiteral("berisi tanda | , pindah baris atau karakter kontrol, yang tidak dapat ditulis "
                                  "di file laporan");
    // Each byte was tested above as its own unsigned value, so a multibyte character is checked
    // byte by byte before the field is appended.
    db::AppendTabText(row, field.data(), qsizetype(field.size()));
    return {};
}

} // namespace mirel::textimport
