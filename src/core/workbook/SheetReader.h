#pragma once
// One sheet of an Excel workbook read whole as typed cells: an Excel 97-2003
// file (.xls) through FreeXL, an Excel 2007+ file (.xlsx) from its zip parts.
// The kind comes from the file's first bytes, never from its name. Only what
// data sheets hold is read: numbers, texts, booleans (as 1 and 0) and dates
// (numbers whose cell format is a date format).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mirel::workbook {

struct SheetCell {
    enum class Kind { Blank, Text, Number, Date };
    Kind kind = Kind::Blank;
    QString text{};    // Text: as stored, error values too ("#N/A")
    double number = 0; // Number
    QDate date{};      // Date: the day, any time of day dropped; null when the serial is no day
};

struct SheetRow {
    int number = 0;          // 1-based, as the sheet shows it
    QList<SheetCell> cells{}; // column A first, up to the last cell that is not blank
};

struct SheetContents {
    QString error{};         // empty when the sheet was read; otherwise why not
    QStringList sheetNames{}; // the workbook's sheets in order, once the file opened
    QString sheetName{};     // the sheet read
    QList<SheetRow> rows{};  // the rows that hold a cell, in order
    bool ok() const { return error.isEmpty(); }
};

// The sheet named `sheet` of the workbook at `path`, or its first sheet when
// `sheet` is empty. An unreadable, empty, truncated or damaged file, a file
// that is no workbook and a sheet that is not there each give their error.
SheetContents ReadSheet(const QString& path, const QString& sheet = {});

// "A", "B", ... "Z", "AA", ...: the letters of a 0-based column.
QString ColumnLetters(int column);

// A number as the shortest plain decimal that reads back as it ("12", "0.1",
// "1234567.46"), never in exponent form.
QString NumberText(double value);

} // namespace mirel::workbook
