/*
 * Turns query rows into typed sheet cells. CellKindsOf derives one cell kind per result column
 * from the server's field types. WriteResultRows walks the remaining rows, hands each field and
 * its kind to WriteCell, and closes each sheet row. Progress steps every 500 rows and once more at
 * the end.
 */
#include "core/excel/ResultRows.h"

#include "core/base/Progress.h"
#include "core/base/StoredDate.h"
#include "core/data/Db.h"
#include "core/export/FieldFormat.h"

#include <charconv>

namespace mirel::excel {

namespace {

constexpr qint64 kGaugeEvery = 500;

void WriteCell(const db::Result& rows, int col, workbook::CellKind kind, workbook::SheetWriter& sheet) {
    const QByteArrayView field = rows.field(col);
    if (field.isNull()) {
        sheet.blank();
        return;
    }
    switch (kind) {
    case workbook::CellKind::Number: {
        double value = 0;
        // The whole field must parse: "12.50" becomes 12.5, while "1,234" stops at the comma and
        // is written as text.
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        // What the server sends for a number column is a number; anything else stays as it reads.
        if (ec == std::errc() && end == field.data() + field.size())
            sheet.number(value);
        else
            sheet.text(QString::fromUtf8(field));
        return;
    }
    case workbook::CellKind::Date: {
        const std::optional<DayOfYear> day = ReadStoredDate(field);
        // An unreadable stored date becomes a null QDate, which goes through the same empty-date
        // test as any other date.
        const QDate date = day ? QDate(day->year, day->month, day->day) : QDate();
        if (exports::IsEmptyDate(date))
            sheet.blank();
        else
            sheet.date(date);
        return;
    }
    case workbook::CellKind::Text:
        sheet.text(QString::fromUtf8(field));
        return;
    }
}

} // namespace

QList<workbook::CellKind> CellKindsOf(const db::Result& rows) {
    QList<workbook::CellKind> kinds;
    for (int c = 0; c < rows.columnCount(); ++c) {
        switch (rows.fieldKind(c)) {
        case db::FieldKind::Integer:
        case db::FieldKind::Decimal:
        case db::FieldKind::Float:
            kinds << workbook::CellKind::Number;
            break;
        case db::FieldKind::Date:
            kinds << workbook::CellKind::Date;
            break;
        case db::FieldKind::Text:
            kinds << workbook::CellKind::Text;
            break;
        }
    }
    return kinds;
}

qint64 WriteResultRows(db::Result& rows, const QList<workbook::CellKind>& kinds, workbook::SheetWriter& sheet,
                       Progress& progress) {
    qint64 written = 0;
    while (rows.next()) {
        // Each row writes exactly kinds.size() fields, starting at field 0.
        for (int c = 0; c < kinds.size(); ++c)
            WriteCell(rows, c, kinds[c], sheet);
        sheet.endRow();
        // For 1234 rows the gauge steps at 500 and 1000, and the step after the loop brings it to
        // 1234. With no rows it steps once, at 0.
        if (++written % kGaugeEvery == 0)
            progress.step(written);
    }
    progress.step(written);
    return written;
}

} // namespace mirel::excel
