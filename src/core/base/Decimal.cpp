/*
 * Implements exact money arithmetic on a signed 128-bit count of millionths: parsing text digit by
 * digit, rounding, formatting, and checked add, subtract, negate and multiply. Operations work on
 * the unsigned magnitude and put the sign back through withSign, which stops the process with
 * qFatal instead of returning a value outside the signed range. Rounding in parse, rounded and
 * operator* is half away from zero, because each compares twice the remainder with the divisor, or
 * the seventh decimal with 5, on the magnitude alone.
 */
#include "core/base/Decimal.h"

#include <algorithm>

namespace mirel {

namespace {

// Unsigned so that a magnitude can hold the absolute value of every Int128, including the most
// negative one.
__extension__ typedef unsigned __int128 UInt128;

constexpr UInt128 kUnit = 1000000;
constexpr int kMaxIntegerDigits = 32; // 32 + 6 digits stay below 2^127
// 2^127 - 1, the largest positive Int128; withSign refuses anything above it, so a magnitude of
// exactly 2^127 also counts as overflow, even with a minus sign.
constexpr UInt128 kMaxMagnitude = ~UInt128(0) >> 1;

// Amounts of DECIMAL(24,6) size are nowhere near 38 digits; reaching the limit
// means a defect, and a wrapped amount must never be reported.
[[noreturn]] void overflow() {
    qFatal("Decimal overflow");
}

UInt128 magnitude(Int128 v) {
    // The subtraction is done unsigned, where it is defined even for the most negative value;
    // negating the signed value there would overflow.
    return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v);
}

Int128 withSign(UInt128 mag, bool negative) {
    if (mag > kMaxMagnitude)
        overflow();
    return negative ? -Int128(mag) : Int128(mag);
}

// Callers pass 0..6; n <= 0 gives 1.
UInt128 pow10(int n) {
    UInt128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Fills the buffer from its end; 2^128 has 39 digits, so any UInt128 fits in 40. The do-while runs
// once for zero and yields "0".
QString digitsOf(UInt128 v) {
    char buffer[40];
    int at = sizeof buffer;
    do {
        buffer[--at] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    return QString::fromLatin1(buffer + at, int(sizeof buffer) - at);
}

QString sixDigits(UInt128 fraction) {
    QString s = digitsOf(fraction);
    // Left-pads with zeros, for a value below 10^6: 5000 becomes "005000", so the fraction part
    // keeps its place value.
    return QString(6 - s.size(), QLatin1Char('0')) + s;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    UInt128 integer = 0;
    int integerDigits = 0;
    int digitsSeen = 0;
    while (i < n && isDigit(text[i])) {
        const int d = text[i].unicode() - '0';
        // Leading zeros do not count towards the 32-digit limit, so "0000012" counts two integer
        // digits.
        if (integerDigits > 0 || d != 0)
            ++integerDigits;
        // Checked before the multiply, so integer * 10^6 plus the fraction stays below 10^38,
        // which is under 2^127.
        if (integerDigits > kMaxIntegerDigits)
            return std::nullopt;
        integer = integer * 10 + UInt128(d);
        ++digitsSeen;
        ++i;
    }

    UInt128 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            const int d = text[i].unicode() - '0';
            // Only the first six decimals are kept and only the seventh decides rounding; later
            // digits are merely checked to be digits, so "0.00000049" rounds down.
            if (fractionDigits < Scale)
                fraction = fraction * 10 + UInt128(d);
            else if (fractionDigits == Scale)
                roundUp = d >= 5; // half away from zero: the 7th digit decides
            ++fractionDigits;
            ++digitsSeen;
            ++i;
        }
    }
    // Rejects a lone sign, a lone ".", and any trailing text such as "1e5" or "1,000".
    if (digitsSeen == 0 || i != n)
        return std::nullopt;

    // Scales a short fraction to millionths: ".5" has one fraction digit, so 5 * 10^5 = 500000.
    fraction *= pow10(Scale - std::min(fractionDigits, Scale));
    // The extra millionth is added to the magnitude, so "-0.0000005" becomes -0.000001, away from
    // zero.
    UInt128 mag = integer * kUnit + fraction + (roundUp ? 1 : 0);
    return Decimal(withSign(mag, negative));
}

Decimal Decimal::rounded(int places) const {
    if (places >= Scale)
        return *this;
    // Negative places count as 0. For places 2, unit is 10^4: 1.234567 has magnitude 1234567, q =
    // 123, and 4567 * 2 < 10000, so the result is 1.230000.
    const UInt128 unit = pow10(Scale - std::max(places, 0));
    const UInt128 mag = magnitude(value_);
    UInt128 q = mag / unit;
    if ((mag % unit) * 2 >= unit)
        ++q;
    // Rounding up can push the magnitude past the limit, which withSign catches.
    return Decimal(withSign(q * unit, value_ < 0));
}

QString Decimal::toString(int places) const {
    places = std::max(places, 0);
    // Rounds first so that a carry reaches the integer part (0.999 at two places prints "1.00"),
    // and the sign test on the rounded value keeps -0.004 from printing as "-0.00".
    const Int128 r = rounded(places).value_;
    const UInt128 mag = magnitude(r);
    QString s = digitsOf(mag / kUnit);
    if (places > 0) {
        const QString fraction = sixDigits(mag % kUnit);
        // Only six decimals are stored, so places beyond 6 get zeros appended.
        s += QLatin1Char('.') + fraction.left(std::min(places, Scale));
        if (places > Scale)
            s += QString(places - Scale, QLatin1Char('0'));
    }
    if (r < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString Decimal::toString() const {
    const UInt128 mag = magnitude(value_);
    QString s = digitsOf(mag / kUnit);
    // Trailing zeros are dropped from the fraction: 12500000 millionths prints "12.5", and a whole
    // amount prints no point at all.
    if (const UInt128 fraction = mag % kUnit; fraction != 0) {
        QString f = sixDigits(fraction);
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    if (value_ < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

Decimal operator+(Decimal a, Decimal b) {
    Int128 r;
    // The builtin reports a signed Int128 wrap, which is sent to overflow instead of being
    // returned.
    if (__builtin_add_overflow(a.value_, b.value_, &r))
        overflow();
    return Decimal(r);
}

Decimal operator-(Decimal a, Decimal b) {
    Int128 r;
    if (__builtin_sub_overflow(a.value_, b.value_, &r))
        overflow();
    return Decimal(r);
}

Decimal operator-(Decimal a) {
    Int128 r;
    // Only the most negative Int128 overflows here.
    if (__builtin_sub_overflow(Int128(0), a.value_, &r))
        overflow();
    return Decimal(r);
}

Decimal operator*(Decimal a, Decimal b) {
    // a * b / 10^6 without a 256-bit intermediate: with a = qa*10^6 + ra and
    // b = qb*10^6 + rb the quotient is qa*b + ra*qb + ra*rb / 10^6, where only the
    // last term has a remainder to round.
    const UInt128 ma = magnitude(a.value_);
    const UInt128 mb = magnitude(b.value_);
    const UInt128 qa = ma / kUnit;
    const UInt128 ra = ma % kUnit;
    const UInt128 qb = mb / kUnit;
    const UInt128 rb = mb % kUnit;
    const UInt128 small = ra * rb; // below 10^12
    UInt128 t1;
    UInt128 t2;
    UInt128 sum;
    // Each partial product and sum is checked. For 1.5 * 2.25: qa = 1, ra = 500000, qb = 2, rb =
    // 250000; t1 = 2250000, t2 = 1000000, small / 10^6 = 125000 with no remainder, so sum =
    // 3375000, which is 3.375.
    if (__builtin_mul_overflow(qa, mb, &t1) || __builtin_mul_overflow(ra, qb, &t2) ||
        __builtin_add_overflow(t1, t2, &sum) ||
        __builtin_add_overflow(sum, small / kUnit + ((small % kUnit) * 2 >= kUnit ? 1 : 0), &sum))
        overflow();
    // The sign is negative when exactly one operand is negative; a zero product comes out as plain
    // zero.
    return Decimal(withSign(sum, (a.value_ < 0) != (b.value_ < 0)));
}

} // namespace mirel
