#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace mirel {

__extension__ typedef __int128 Int128;

// An exact amount for money: an integer count of millionths, matching the
// DECIMAL(24,6) columns, so sums over many rows equal the ledger figures and an
// adjustment loop can reach zero. Never goes through double. Rounding is half away
// from zero throughout, as the regulator files round.
class Decimal {
public:
    static constexpr int Scale = 6;

    constexpr Decimal() = default;

    // What the server returns for DECIMAL columns and plain user numbers: optional
    // sign, digits, optional "." and digits ("-123.45", "0", ".5"); surrounding
    // blanks allowed. More than 6 decimals are rounded. Exponents, thousands
    // separators, other junk and more than 32 integer digits give nullopt.
    static std::optional<Decimal> parse(QStringView text);
    static constexpr Decimal fromInt(qint64 value) { return Decimal(Int128(value) * kUnit); }
    static constexpr Decimal fromMillionths(Int128 millionths) { return Decimal(millionths); }
    constexpr Int128 millionths() const { return value_; }

    constexpr bool isZero() const { return value_ == 0; }
    constexpr bool isNegative() const { return value_ < 0; }
    Decimal abs() const { return value_ < 0 ? -*this : *this; }

    // Rounded to places decimals (0..6), half away from zero.
    Decimal rounded(int places) const;

    // Fixed places decimals, "." as decimal point, no grouping, "-" only when the
    // rounded value is not zero.
    QString toString(int places) const;
    // Shortest exact form: "12.5", "12", "-0.000001".
    QString toString() const;

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    // The exact product rounded to 6 places.
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }

    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
    friend constexpr std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.value_ <=> b.value_;
    }

private:
    static constexpr Int128 kUnit = 1000000;
    constexpr explicit Decimal(Int128 value) : value_(value) {}

    Int128 value_ = 0;
};

} // namespace mirel
