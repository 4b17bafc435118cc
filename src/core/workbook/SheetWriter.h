#pragma once
// One sheet of rows written cell by cell, row by row, in order: the header
// lines, the caption row, then the data rows. The Excel 2007+ and the Excel
// 97-2003 workbooks both take this, so an export does not know which it
// writes. Values are typed cells: a number stays a number, a date a date.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mirel::workbook {

// What a column holds; dates get a date format, numbers none.
enum class CellKind { Text, Number, Date };

struct SheetColumn {
    QString caption;
    double width = 15; // in characters
    CellKind kind = CellKind::Text;
};

struct SheetLayout {
    QString title;           // the sheet's name; cut to what the format allows
    QStringList headerLines; // one row each above the captions
    QList<SheetColumn> columns;
    // Data cells: hair-line borders on all four sides and the data font.
    bool borders = false;
    QString fontName{};      // empty: the writer's default font
    int fontSize = 0;        // points; 0: the writer's default
};

// Excel's limit on a sheet's name.
inline constexpr int kSheetNameMax = 31;

// The sheet name for a title: characters Excel refuses in a name replaced by
// "_", cut to 31 characters; the second and later sheets of one title end in
// " (2)", " (3)"...
QString SheetName(const QString& title, int part = 1);

class SheetWriter {
public:
    virtual ~SheetWriter() = default;

    // Creates the file (replacing one of the same name only when finished)
    // and writes the header lines and the caption row. False with `error` set
    // when the file cannot be made.
    virtual bool begin(const QString& path, const SheetLayout& layout, QString& error) = 0;

    // The next cell of the current data row, left to right.
    virtual void text(const QString& value) = 0;
    virtual void number(double value) = 0;
    virtual void date(const QDate& value) = 0; // a null date: an empty cell
    virtual void blank() = 0;
    virtual void endRow() = 0;

    // Completes the file. False with `error` set when it cannot be written;
    // nothing is left under the path then.
    virtual bool finish(QString& error) = 0;
};

} // namespace mirel::workbook
