#pragma once
// What is wrong with a sheet being loaded, pointing at the place as the user
// sees it in the spreadsheet: the sheet, the row number and the column letter.
#include <QList>
#include <QString>
#include <QStringList>

namespace mirel::sheetload {

struct SheetProblem {
    QString file;
    QString sheet{};
    int row = 0;     // the sheet's row number; 0: the file as a whole
    int column = -1; // 0-based; -1: the row as a whole
    QString columnName{};
    QString reason{};

    // `FILE, sheet "S", baris N, kolom X (column): reason`, shorter where there
    // is no row or column.
    QString text() const;
};

// The problems of a load; only the first kKept are kept, the rest counted.
struct SheetProblems {
    static constexpr int kKept = 200;
    QList<SheetProblem> list;
    qint64 more = 0;

    void add(SheetProblem p);
    bool isEmpty() const { return list.isEmpty(); }
    qint64 count() const { return list.size() + more; }
    // One problem a line, and how many more there were.
    QStringList lines() const;
};

} // namespace mirel::sheetload
