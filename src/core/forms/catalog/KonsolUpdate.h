#pragma once
// The walk Update Konsol of Forms 0101 and 0200 share: parent lines (all
// branches), the whole set "000" and the form's own cleared lines (every
// branch) are set to 0; then the branches' rows are read in line order and
// each adds its amount to its line in "000" and to its parent in its own
// branch and in "000", plus whatever the form adds per row. Amounts are those
// read after the clearing, so parents and cleared lines contribute 0 and only
// one level is summed.
#include "core/base/Decimal.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace mirel {
class Progress;
}

namespace mirel::forms {

class PositionList;

// One row of the walk: a branch's amount of a line.
struct KonsolRow {
    QString branch;
    QString line;
    QString parent;
    Decimal amount;
};

// Additions to (branch, line), written together once the walk is done.
class KonsolAdds {
public:
    void add(const QString& branch, const QString& line, const Decimal& amount);
    // To the line in the row's branch and in "000".
    void addBoth(const KonsolRow& row, const QString& line, const Decimal& amount);
    // INSERT ... ON DUPLICATE KEY UPDATE jumlah = jumlah + the addition.
    void write(PositionList& list) const;

private:
    QMap<QPair<QString, QString>, Decimal> adds_;
};

void RunKonsolWalk(PositionList& list, Progress& gauge, const QStringList& clearedLines,
                   void (*perRow)(KonsolAdds& adds, const KonsolRow& row));

} // namespace mirel::forms
