#pragma once
// The position list (one amount per fixed report line, and per branch where
// the form keeps branches): the branch list, the rows of a branch, typed
// amounts and mappings, Setting and the account picker's append, the parent
// recomputation after a save, Import, Import All, Import Item and View Konsol.
// Works for every form declared with FormShape::PositionList, from its
// declaration; what one form does differently comes from its PositionRules.
//
// Every change is written at once through ExecSql; reads throw db::DbError.
#include "core/base/Decimal.h"
#include "core/common/LedgerBalances.h"
#include "core/forms/FormDecl.h"
#include "core/forms/PositionRules.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms {

// One entry of the branch list.
struct BranchChoice {
    QString sandiCabang;  // regulator's branch code, written into sandi_kantor
    QString kodeKantor;   // office code the ledger uses
    QString text;         // "sandi - name", as the branch box shows it
    QString namaDatabase;
};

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

class PositionList {
public:
    PositionList(DataModule& dm, const FormDecl& form, const QDate& reportDate);

    DataModule& dm() { return dm_; }
    const FormDecl& form() const { return form_; }
    const PositionRules& rules() const { return rules_; }
    const QDate& reportDate() const { return reportDate_; }

    // Qualified tables and the declared columns.
    QString formTable() const;
    QString positionTable() const;
    const QStringList& amountColumns() const { return amountColumns_; }
    const QStringList& mappingColumns() const { return mappingColumns_; }
    // The amount a mapping feeds: the paired column where a line has several
    // mappings, else `jumlah` (or the first amount column).
    int amountSlotOfMapping(int mappingSlot) const;
    const QList<PositionGridColumn>& gridColumns() const { return gridColumns_; }

    // --- branches (forms with sandi_kantor) ---
    bool hasBranches() const { return hasBranches_; }
    // The opener's filter: branch offices that had started by the reporting date.
    QString branchFilter() const;
    // Reads the branch list under branchFilter().
    void loadBranches();
    const QList<BranchChoice>& branches() const { return branches_; }
    // The branch of the user's office (KodeCabangUser, else the branch of
    // KodeKantorUser); the first branch when it is not in the list; -1 when
    // the list is empty.
    int userBranchIndex();
    // Choosing a branch: its rows are created when it has none.
    void chooseBranch(int index);
    int chosenIndex() const { return chosen_; }
    const BranchChoice* chosenBranch() const;
    // The branch whose rows are shown: "000" while View Konsol is down, else
    // the chosen one; "" for whole-bank forms.
    QString shownBranch() const;
    // One row per line with a code, amounts 0, when the branch has none.
    bool createRowsIfNone(const QString& branch);

    // --- rows ---
    // Every line of the line table in `id` order, with the shown branch's amounts.
    std::vector<PositionRow> readRows();
    std::vector<PositionRow> readRows(const QString& branch);

    // --- edits (refused unless row.editable()) ---
    bool saveAmount(const PositionRow& row, int amountSlot, const Decimal& value);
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
    // The parent's amounts become the sums of its children's (one level).
    void recomputeParent(const QString& branch, const QString& parent);

    // --- imports (each asks first; false when answered No) ---
    bool importChosen(Progress& lines);
    bool importAll(Progress& lines, Progress& branches);
    bool importItem(const PositionRow& row);
    // The line computation for the given rows of a branch (nullptr: whole bank).
    void computeLines(const BranchChoice* branch, const std::vector<PositionRow>& rows, Progress& lines);
    void computeLine(const BranchChoice* branch, const PositionRow& row);
    // GetLedgerBalance of an office's branch ("*" = whole bank) at the
    // reporting date, from the ledger as the current run first read it.
    Decimal ledgerBalance(const QString& office, const QString& accounts);
    // The run's ledger figures; each Import, Import All and Import Item starts afresh.
    LedgerBalances& ledger() { return ledger_; }

    // --- View Konsol ---
    // Pressing runs the form's regeneration (which may ask) and shows "000";
    // releasing shows the chosen branch again.
    void setKonsol(bool down);
    bool konsol() const { return konsol_; }
    // Update Konsol: asks, runs the form's rebuild and tells the end; false
    // when the form has none or the question was answered No.
    bool updateKonsol(Progress& rows);

    QList<PositionTotal> totals();

    // --- helpers for the form rules ---
    // Writes the amounts of a line in a branch, creating its row when missing.
    bool storeAmounts(const QString& branch, const QString& line, const QStringList& columns,
                      const QList<Decimal>& values);
    // Writes one amount column of many lines of a branch in a few statements.
    bool storeColumn(const QString& branch, const QString& column, const QList<QPair<QString, Decimal>>& amounts);
    // SUM(column) of a line over every branch but "000".
    Decimal sumOverBranches(const QString& line, const QString& column);
    // The lines of "000" become their sums over every branch but "000", in one statement.
    void konsolSums(const QStringList& lines);
    // SUM(column) of a branch's rows of the lines whose parent is one of parents.
    Decimal sumOfChildren(const QString& branch, const QStringList& parents, const QString& column);
    Decimal decimalValue(const QString& query);
    QString branchCondition(const QString& branch) const; // "sandi_kantor='x' AND " or ""

private:
    bool ask(const char* question, const QString& branchText);
    // The amount of one mapping of a line in the branch's office.
    Decimal lineAmount(const QString& office, const QString& mapping, const PositionRow& row);
    // Whether the lines' computation may write all amounts first and then
    // recompute parents once: no computed line is another's parent, and the
    // form keeps "000" in step for a set of lines.
    bool canComputeTogether(const std::vector<PositionRow>& rows) const;
    void computeTogether(const BranchChoice* branch, const std::vector<PositionRow>& rows, Progress& lines);
    void tell(const char* message, const QString& branchText);

    DataModule& dm_;
    const FormDecl& form_;
    const PositionRules& rules_;
    QDate reportDate_;
    bool hasBranches_ = false;
    QStringList amountColumns_;
    QStringList mappingColumns_;
    QList<PositionGridColumn> gridColumns_;
    QList<BranchChoice> branches_;
    int chosen_ = -1;
    bool konsol_ = false;
    LedgerBalances ledger_;
};

} // namespace mirel::forms
