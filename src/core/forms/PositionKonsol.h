#pragma once
// The consolidated set "000" of the branch forms: View Konsol (the form's
// regeneration, then "000" shown read-only), Update Konsol (asked, the form's
// rebuild, its closing message), and the statements both use: the lines of
// "000" as sums over the branches, "000" made anew, and the walk Update
// Konsol of Forms 0101 and 0200 share.
//
// The walk: parent lines (all branches), the whole set "000" and the form's
// own cleared lines (every branch) are set to 0; then the branches' rows are
// read in line order and each adds its amount to its line in "000" and to its
// parent in its own branch and in "000", plus whatever the form adds per row.
// Amounts are those read after the clearing, so parents and cleared lines
// contribute 0 and only one level is summed.
#include "core/base/Decimal.h"
#include "core/forms/FormImport.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace mirel {
class Progress;
class Prompter;
} // namespace mirel

namespace mirel::forms {

class PositionFigures;
class PositionRows;
struct PositionRules;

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
    void write(PositionRows& rows) const;

private:
    QMap<QPair<QString, QString>, Decimal> adds_;
};

void RunKonsolWalk(PositionRows& rows, Progress& gauge, const QStringList& clearedLines,
                   void (*perRow)(KonsolAdds& adds, const KonsolRow& row));
// The lines of "000" become their sums over every branch but "000", in one statement.
void KonsolSums(PositionRows& rows, const QStringList& lines);
// "000" deleted and written again as every line's `jumlah` over the branches.
void RebuildKonsol(PositionRows& rows);

class PositionKonsol {
public:
    PositionKonsol(PositionFigures& figures, const PositionRules& rules, Prompter& prompter)
        : figures_(figures), rules_(rules), prompter_(prompter) {}

    // Pressing runs the form's regeneration (which may ask) and shows "000";
    // releasing shows the chosen branch again.
    void set(bool down);
    bool down() const { return down_; }
    // Update Konsol: asks, runs the form's rebuild in one transaction and
    // tells the end; Declined when the form has none or the question was
    // answered No.
    ImportRun update(Progress& rows);

private:
    PositionFigures& figures_;
    const PositionRules& rules_;
    Prompter& prompter_;
    bool down_ = false;
};

} // namespace mirel::forms
