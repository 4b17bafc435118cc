#pragma once
// Excel 97-2003 files read back by readers none of our code wrote: Python's
// xlrd (values, fonts, borders, column widths, the compound file's stream) and
// FreeXL (values). A cell reads as "text:…", "number:…", "date:yyyy-mm-dd",
// "serial:n" (a date xlrd will not name) or "" when empty; xlrd gives an empty
// cell written with a format (a BLANK record) its font and borders.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mirel::test {

struct ReadCell {
    QString value;
    QString font; // xlrd only
    int height = 0;
    bool bold = false;
    QList<int> borders; // left, right, top, bottom line styles
};

struct ReadSheet {
    QString name;
    int rows = 0;
    int columns = 0;
    QMap<int, int> widths;              // xlrd only
    QMap<int, QList<ReadCell>> cells;   // the rows read: the first ones and the last

    // The row's values without the empty cells at its end.
    QStringList values(int row) const;
};

struct Workbook {
    QString error; // empty when the reader took the file
    QList<ReadSheet> sheets;
    QStringList names() const;
};

// Reads the first `rowLimit` rows of each sheet and its last row.
Workbook ReadWithXlrd(const QString& path, int rowLimit = 1 << 20);
Workbook ReadWithFreeXl(const QString& path, int rowLimit = 1 << 20);

// The named stream of a compound file as xlrd's own container reader finds it.
struct StreamRead {
    QString error;
    qint64 size = -1;
    QByteArray sha1;
};
StreamRead ReadStreamWithXlrd(const QString& path, const QString& name);

} // namespace mirel::test
