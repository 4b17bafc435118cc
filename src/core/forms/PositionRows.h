#pragma once
// The rows of a position form: its declared columns as the grid shows them,
// every report line with a branch's amounts, rows created per line, amounts
// and mappings written, the one-level parent recomputation and the sums the
// rules and totals read. Typed values and what follows their save are
// PositionEdits.
//
// Every change is written at once through ExecSql; reads throw db::DbError.
#include "core/base/Decimal.h"
#include "core/forms/FormDecl.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace mirel {
class DataModule;
} // namespace mirel

namespace mirel::forms {

class PositionFigures;
struct PositionRules;

// One report line with the branch's amounts.
struct PositionRow {
    int id = 0;
    QString code;         // the line's `sandi`; blank on caption-only lines
    QString caption;
    QStringList mappings; // one per mapping column of the line table
    QString parent;       // `sandi_induk`, blank on top lines
    bool total = false;
    bool header = false;
    int sign = 1;         // flg_minus where the line table has it
    bool hasRow = false;  // the form table holds a row for the line (and branch)
    std::vector<Decimal> amounts; // one per amount column of the form

    // Heading and total lines are drawn bold.
    bool emphasised() const { return header || total; }
    // Typed values are kept only on a line with a code that is neither a
    // heading nor a total line; the others get theirs from their children.
    bool editable() const;
};

enum class GridRole { Code, Caption, Mapping, Amount };

// A column of the grid; slot indexes the row's mappings or amounts.
struct PositionGridColumn {
    GridRole role = GridRole::Code;
    QString field;
    QString title;
    QString format; // display format of an amount ("#,#0.00", "#0")
    int slot = -1;
};

// The branch every other branch adds up to.
inline constexpr auto kKonsolBranch = "000";

class PositionRows {
public:
    // Throws std::invalid_argument for a form without a line table or amounts.
    PositionRows(DataModule& dm, const FormDecl& form, const PositionRules& rules);

    DataModule& dm() { return dm_; }
    const FormDecl& form() const { return form_; }

    // Whether a statement failed since the run started (the failure is in
    // the error log). Within a run the first failure stops every write after
    // it: the run's transaction rolls back, and the log holds one line.
    bool failed() const { return failed_; }
    void startRun() {
        failed_ = false;
        stopAtFailure_ = true;
    }
    void endRun() { stopAtFailure_ = false; }
    // Every write of the form's rows goes through here (ExecSql, the failure
    // logged and remembered).
    bool exec(const QString& statement, bool log = false);

    // Qualified tables and the declared columns.
    QString formTable() const;
    QString positionTable() const;
    bool hasBranches() const { return hasBranches_; }
    const QStringList& amountColumns() const { return amountColumns_; }
    const QStringList& mappingColumns() const { return mappingColumns_; }
    // The amount a mapping feeds: the paired column where a line has several
    // mappings, else `jumlah` (or the first amount column).
    int amountSlotOfMapping(int mappingSlot) const;
    const QList<PositionGridColumn>& gridColumns() const { return gridColumns_; }

    // Every line of the line table in `id` order, with the branch's amounts.
    std::vector<PositionRow> read(const QString& branch);
    // One row per line with a code, amounts 0, when the branch has none.
    bool createIfNone(const QString& branch);
    // Every row of the table deleted, or every amount set to 0.
    bool deleteAll();
    bool zeroAll();

    // Writes the amounts of a line in a branch, creating its row when missing.
    bool storeAmounts(const QString& branch, const QString& line, const QStringList& columns,
                      const QList<Decimal>& values);
    // Writes one amount column of many lines of a branch in a few statements.
    bool storeColumn(const QString& branch, const QString& column, const QList<QPair<QString, Decimal>>& amounts);
    // The parent's amounts become the sums of its children's (one level).
    void recomputeParent(const QString& branch, const QString& parent);
    // A line's amounts become their sums over `lines` and the children of `parents`.
    void storeSumOf(const QString& branch, const QString& line, const QStringList& lines, const QStringList& parents);
    // A column the form computes from the row's others (ColumnDecl::computedAs);
    // every write above brings those of the lines it wrote up to date.
    bool isComputed(int amountSlot) const { return !computed_.value(amountSlot).isEmpty(); }
    // A line's mapping, shared by all branches.
    bool storeMapping(const QString& line, int mappingSlot, const QString& text);

    // SUM(column) of a branch's rows of the lines whose parent is one of parents.
    Decimal sumOfChildren(const QString& branch, const QStringList& parents, const QString& column);
    // SUM(column) of a line over every branch but "000" and `except`.
    Decimal sumOverBranches(const QString& line, const QString& column, const QStringList& except = {});
    // SUM(column) of a line in one branch.
    Decimal lineSum(const QString& branch, const QString& line, const QString& column);
    // SUM(column) and COUNT(*) of a branch's rows.
    Decimal branchSum(const QString& branch, const QString& column);
    Decimal branchRecords(const QString& branch);

private:
    Decimal decimalValue(const QString& query);
    QString branchCondition(const QString& branch) const; // "sandi_kantor='x' AND " or ""
    void refreshComputed(const QString& branch, const QStringList& lines);

    DataModule& dm_;
    const FormDecl& form_;
    bool hasBranches_ = false;
    QStringList amountColumns_;
    QStringList mappingColumns_;
    bool failed_ = false;
    bool stopAtFailure_ = false;
    QStringList computed_; // per amount column: its expression, "" when typed
    QList<PositionGridColumn> gridColumns_;
};

// Typed amounts and mappings, Setting and the account picker's append, and
// after every save of a line: its parent and what the form keeps in step.
class PositionEdits {
public:
    PositionEdits(PositionRows& rows, PositionFigures& figures, const PositionRules& rules)
        : rows_(rows), figures_(figures), rules_(rules) {}

    // Refused (false) unless row.editable().
    bool saveAmount(const PositionRow& row, int amountSlot, const Decimal& value, const QString& branch);
    bool saveMapping(const PositionRow& row, int mappingSlot, const QString& text);
    // Setting and the account picker: stored for a line with a code, shared
    // by all branches.
    bool setMapping(const PositionRow& row, int mappingSlot, const QString& text);
    bool appendAccount(const PositionRow& row, int mappingSlot, const QString& account);
    // Blank mapping: the account; else mapping + ";" + account.
    static QString AppendAccount(const QString& mapping, const QString& account);

    // After a line's amount changed in a branch: its parent (one level) and
    // whatever the form keeps in step.
    void afterLineSaved(const QString& branch, const QString& line, const QString& parent);

private:
    PositionRows& rows_;
    PositionFigures& figures_;
    const PositionRules& rules_;
};

} // namespace mirel::forms
