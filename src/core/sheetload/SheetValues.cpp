/*
 * Turns workbook cells into tab-load fields by column type. AppendCellValue picks the date, amount
 * or text path, and the amount and text paths hand their text as UTF-8 to
 * textimport::AppendFieldValue, so sheet imports and text-file imports share its number, width and
 * character checks. Dates are handled here instead, written as ISO yyyy-MM-dd or as the tab load's
 * \N for a blank. Every path returns an empty string when the value was appended and a reason when
 * it was not.
 */
#include "core/sheetload/SheetValues.h"

#include "core/data/TabLoad.h"
#include "core/textimport/FieldValues.h"

#include <QRegularExpression>
#include <cmath>

namespace mirel::sheetload {

namespace {

using Kind = workbook::SheetCell::Kind;
using forms::ColumnType;

// Places printed for a number cell before trailing zeros are dropped; the same six places
// AppendNumber accepts for a Number column.
constexpr int kAmountPlaces = 6; // DECIMAL(24,6)
constexpr qsizetype kShown = 40;

// Quotes a cell's text for a reason, cut to kShown characters plus "..." so a long cell keeps the
// message short.
QString Quoted(const QString& text) {
    return QLatin1Char('"') + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) +
           QLatin1Char('"');
}

// Sends the text through the text-file field rules, so a sheet value passes the same number, width
// and character checks as a field of a regulator file.
QString FieldValue(QByteArray& row, const forms::ColumnDecl& column, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return textimport::AppendFieldValue(row, column, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// A number cell at the column's six places, rounded as the stored double
// lies nearest (computed cells such as 0.1 + 0.2 carry binary noise).
QString AmountText(double value) {
    // Example: a computed 0.30000000000000004 prints as 0.300000 and trims to 0.3; 5 prints as
    // 5.000000, loses its zeros and then its point, giving 5.
    QString text = QString::number(value, 'f', kAmountPlaces);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.0000001 rounds to -0.000000 and trims to -0, which is written as
    // 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString AppendDate(QByteArray& row, const QDate& date) {
    // Only real days with four-digit years are written.
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return QStringLiteral("bukan tanggal yang ada");
    row.append(date.toString(Qt::ISODate).toLatin1());
    return {};
}

// The short date of the process format, one or two digits for month and day.
QDate ShortDate(const QString& text) {
    // Month comes first: "3/7/2024" reads as March 7. Any other shape, a two-digit year included,
    // returns a default QDate, which is null.
    static const QRegularExpression shortDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = shortDate.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

QString AppendDateCell(QByteArray& row, const workbook::SheetCell& cell, bool inKey) {
    // A blank or all-space cell is written as \N unless the column is part of the row's key, where
    // it is refused.
    if (IsBlankCell(cell)) {
        if (inKey)
            return QStringLiteral("tanggal kosong; kolom ini bagian dari kunci baris");
        row.append("\\N");
        return {};
    }
    switch (cell.kind) {
    case Kind::Date:
        return AppendDate(row, cell.date);
    case Kind::Text: {
        // Text is trimmed before matching, so " 03/07/2024 " reads as a date; the reason still
        // quotes the cell untrimmed.
        const QString text = cell.text.trimmed();
        const QDate date = ShortDate(text);
        if (date.isNull())
            return QStringLiteral("bukan tanggal MM/dd/yyyy: ") + Quoted(cell.text);
        return AppendDate(row, date);
    }
    case Kind::Number:
        // A number cell is refused rather than taken as a day count; the reason shows the number
        // and the two accepted forms.
        return QStringLiteral("angka %1, bukan tanggal (sel tanggal atau teks MM/dd/yyyy)")
            .arg(workbook::NumberText(cell.number));
    // Blank cells have already returned above, so this case is not reached.
    case Kind::Blank:
        break;
    }
    return {};
}

QString AppendAmountCell(QByteArray& row, const forms::ColumnDecl& column, const workbook::SheetCell& cell) {
    switch (cell.kind) {
    case Kind::Number:
        // NaN and infinity have no digits to write.
        if (!std::isfinite(cell.number))
            return QStringLiteral("bukan angka");
        return FieldValue(row, column, AmountText(cell.number));
    case Kind::Text:
        // Text such as "1,234,567.46" is trimmed and read by AppendNumber's grouping rules.
        return FieldValue(row, column, cell.text.trimmed());
    case Kind::Date:
        return QStringLiteral("tanggal %1, bukan angka").arg(cell.date.toString(QStringLiteral("MM/dd/yyyy")));
    case Kind::Blank:
        break;
    }
    // Only Blank cells reach here; the empty text loads as 0 through AppendNumber's empty-field
    // rule.
    return FieldValue(row, column, {});
}

QString AppendTextCell(QByteArray& row, const forms::ColumnDecl& column, const workbook::SheetCell& cell) {
    switch (cell.kind) {
    case Kind::Number:
        // A number cell is written as workbook::NumberText renders it; a date cell below in the
        // short date.
        return FieldValue(row, column, workbook::NumberText(cell.number));
    case Kind::Date:
        return FieldValue(row, column, cell.date.toString(QStringLiteral("MM/dd/yyyy")));
    case Kind::Text:
        // Text goes untrimmed, so spaces at its ends are kept and count toward the column width.
        return FieldValue(row, column, cell.text);
    case Kind::Blank:
        break;
    }
    // A blank cell appends nothing, leaving the field empty.
    return {};
}

} // namespace

bool IsBlankCell(const workbook::SheetCell& cell) {
    // Trimmed text that is empty counts, so a cell of spaces is blank here even though
    // AppendTextCell would write its spaces.
    return cell.kind == Kind::Blank || (cell.kind == Kind::Text && cell.text.trimmed().isEmpty());
}

QString AppendCellValue(QByteArray& row, const forms::ColumnDecl& column, const workbook::SheetCell& cell,
                        bool inKey) {
    // Number, Integer and SmallInt share the amount path; AppendNumber applies each type's limits.
    // Text takes the text path.
    switch (column.type) {
    case ColumnType::Date:
        return AppendDateCell(row, cell, inKey);
    case ColumnType::Number:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        return AppendAmountCell(row, column, cell);
    case ColumnType::Text:
        break;
    }
    return AppendTextCell(row, column, cell);
}

} // namespace mirel::sheetload
