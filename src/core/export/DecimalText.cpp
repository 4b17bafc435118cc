#include "core/export/DecimalText.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace mirel::exports {

namespace {

constexpr int kScale = 6;           // the amounts' decimals: more would be rounded twice by the number
constexpr int kWholeDigits = 32;    // as many as the number reads
constexpr int kSignificantDigits = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal split at its point.
struct Split {
    bool negative = false;
    QByteArrayView whole;    // without leading zeros: empty for zero
    QByteArrayView fraction; // at most six digits
};

std::optional<Split> split(QByteArrayView text) {
    Split s;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == '-') {
        s.negative = true;
        ++i;
    }
    const qsizetype first = i;
    while (i < n && isDigit(text[i]))
        ++i;
    if (i == first)
        return std::nullopt;
    qsizetype lead = first;
    while (lead < i && text[lead] == '0')
        ++lead;
    s.whole = text.sliced(lead, i - lead);
    if (i < n && text[i] == '.') {
        const qsizetype from = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        s.fraction = text.sliced(from, i - from);
    }
    if (i != n || s.whole.size() > kWholeDigits || s.fraction.size() > kScale)
        return std::nullopt;
    return s;
}

// The digits of a split decimal rounded to `places` decimals, half away from
// zero: whole digits (at least one) followed by exactly `places` decimals.
class RoundedDigits {
public:
    RoundedDigits(const Split& s, int places) : places_(places) {
        char* d = digits_ + first_;
        qsizetype n = 0;
        if (s.whole.isEmpty())
            d[n++] = '0';
        // An empty view may hold no pointer at all, which memcpy must never get.
        if (!s.whole.isEmpty())
            std::memcpy(d + n, s.whole.data(), size_t(s.whole.size()));
        n += s.whole.size();
        const qsizetype kept = std::min<qsizetype>(places, s.fraction.size());
        if (kept > 0)
            std::memcpy(d + n, s.fraction.data(), size_t(kept));
        std::memset(d + n + kept, '0', size_t(places - kept));
        size_ = int(n + places);
        if (places < s.fraction.size() && s.fraction[places] >= '5')
            carry();
    }

    const char* begin() const { return digits_ + first_; }
    int size() const { return size_; }
    int whole() const { return size_ - places_; }
    bool isZero() const { return std::all_of(begin(), begin() + size_, [](char c) { return c == '0'; }); }
    // Leaves out trailing zero decimals.
    void trim() {
        while (places_ > 0 && begin()[size_ - 1] == '0') {
            --places_;
            --size_;
        }
    }
    int places() const { return places_; }

private:
    void carry() {
        char* d = digits_ + first_;
        int k = size_ - 1;
        while (k >= 0 && d[k] == '9')
            d[k--] = '0';
        if (k >= 0) {
            ++d[k];
            return;
        }
        digits_[--first_] = '1';
        ++size_;
    }

    char digits_[1 + kWholeDigits + kScale + 1]; // the first for a carry
    int first_ = 1;
    int size_ = 0;
    int places_ = 0;
};

// Sign, whole digits grouped by three, decimals: at most 32 + 10 + 1 + 6 + 1.
constexpr qsizetype kLongestText = 64;

void append(LineBuffer& out, const RoundedDigits& r, bool negative, bool grouped) {
    char* to = out.room(kLongestText);
    if (negative && !r.isZero())
        *to++ = '-';
    const char* d = r.begin();
    const int whole = r.whole();
    // A "," before every three digits from the right.
    int nextGroup = grouped ? (whole - 1) % 3 + 1 : whole;
    for (int k = 0; k < whole; ++k) {
        if (k == nextGroup) {
            *to++ = ',';
            nextGroup += 3;
        }
        *to++ = d[k];
    }
    if (r.places() > 0) {
        *to++ = '.';
        for (int k = whole; k < r.size(); ++k)
            *to++ = d[k];
    }
    out.advance(to);
}

} // namespace

NumberPattern PatternOf(QStringView pattern) {
    if (pattern.isEmpty())
        return {};
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int places = point < 0 ? 0 : int(pattern.size() - point - 1);
    return {.places = places <= kScale ? places : -1, .grouped = pattern.contains(QLatin1Char(','))};
}

bool AppendPatternDigits(LineBuffer& out, QByteArrayView stored, NumberPattern pattern, bool withSign) {
    const std::optional<Split> s = split(stored);
    if (!s || pattern.places < 0)
        return false;
    append(out, RoundedDigits(*s, pattern.places), withSign && s->negative, pattern.grouped);
    return true;
}

bool AppendPlainDigits(LineBuffer& out, QByteArrayView stored) {
    const std::optional<Split> s = split(stored);
    if (!s)
        return false;
    const int significant = int(s->whole.size());
    const int places = significant >= kSignificantDigits
                           ? 0
                           : std::min(int(s->fraction.size()), kSignificantDigits - significant);
    RoundedDigits r(*s, places);
    r.trim();
    append(out, r, s->negative, false);
    return true;
}

} // namespace mirel::exports
