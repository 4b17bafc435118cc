#pragma once
// Import, Import All and Import Item of a position form: the questions and
// closing messages of its rules, the rows made ready as the form says, and
// each line's amounts computed from the ledger (the form's own computation
// where it has one) and saved with their parents.
#include "core/common/Offices.h"
#include "core/forms/PositionRows.h"

namespace mirel {
class LedgerBalances;
class Progress;
class Prompter;
} // namespace mirel

namespace mirel::forms {

class PositionBranches;
class PositionEdits;
class PositionFigures;
struct PositionRules;

class PositionImport {
public:
    struct Parts {
        PositionRows& rows;
        PositionEdits& edits;
        PositionBranches& branches;
        PositionFigures& figures;
        LedgerBalances& ledger;
    };
    PositionImport(const Parts& parts, const PositionRules& rules, Prompter& prompter)
        : p_(parts), rules_(rules), prompter_(prompter) {}

    // Import's three steps: rows made where the form makes them before the
    // question, and the question; the computation; the closing message.
    bool askChosen();
    void computeChosen(Progress& lines);
    void tellChosen();
    // Import All's three steps, as Import's.
    bool askAll();
    void computeAll(Progress& lines, Progress& branches);
    void tellAll();
    bool importItem(const PositionRow& row);
    // The line computation for the given rows of a branch (nullptr: whole bank).
    void computeLines(const Office* branch, const std::vector<PositionRow>& rows, Progress& lines);
    void computeLine(const Office* branch, const PositionRow& row);

private:
    // The amount of one mapping of a line in the branch's office.
    Decimal lineAmount(const QString& office, const QString& mapping, const PositionRow& row);
    // The form computes the line (its own computation, or a mapping set).
    bool mayCompute(const PositionRow& row) const;
    // The line's amounts computed into row.amounts; false: the line is not computed.
    bool computeInto(const QString& office, PositionRow& row);
    // Whether the lines' computation may write all amounts first and then
    // recompute parents once: no computed line is another's parent, and the
    // form keeps "000" in step for a set of lines.
    bool canComputeTogether(const std::vector<PositionRow>& rows) const;
    void computeTogether(const Office* branch, const std::vector<PositionRow>& rows, Progress& lines);

    Parts p_;
    const PositionRules& rules_;
    Prompter& prompter_;
};

} // namespace mirel::forms
