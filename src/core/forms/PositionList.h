#pragma once
// The position list (one amount per fixed report line, and per branch where
// the form keeps branches) as its window and `mirel-cli import` open it: one
// object over the form's rows and edits (PositionRows.h), its branches
// (PositionBranches.h), its imports (PositionImport.h) and its consolidated
// set (PositionKonsol.h). Works for every form declared with
// FormShape::PositionList, from its declaration; what one form does
// differently comes from its PositionRules, which reach the list only
// through PositionFigures.
//
// Every change is written at once through ExecSql; reads throw db::DbError.
#include "core/common/LedgerBalances.h"
#include "core/common/Offices.h"
#include "core/forms/FormDecl.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionBranches.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionImport.h"
#include "core/forms/PositionKonsol.h"
#include "core/forms/PositionRows.h"
#include "core/forms/PositionRules.h"
#include "core/report/FormLock.h"

#include <QDate>
#include <functional>
#include <QList>
#include <QString>
#include <vector>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms {

class PositionList {
public:
    PositionList(DataModule& dm, const FormDecl& form, const QDate& reportDate);

    DataModule& dm() { return dm_; }
    const FormDecl& form() const { return form_; }
    const PositionRules& rules() const { return rules_; }
    const QDate& reportDate() const { return reportDate_; }

    // The amount a mapping feeds (PositionRows::amountSlotOfMapping).
    int amountSlotOfMapping(int mappingSlot) const { return rows_.amountSlotOfMapping(mappingSlot); }
    const QList<PositionGridColumn>& gridColumns() const { return rows_.gridColumns(); }

    // --- branches (forms with sandi_kantor) ---
    bool hasBranches() const { return rows_.hasBranches(); }
    // The opener's filter as SQL: branch offices that had started by the reporting date.
    QString branchFilter() const { return OfficeCondition(branches_.query()); }
    void loadBranches() { branches_.load(); }
    const QList<Office>& branches() const { return branches_.list(); }
    int userBranchIndex() { return branches_.userIndex(); }
    void chooseBranch(int index) { branches_.choose(index); }
    int chosenIndex() const { return branches_.chosenIndex(); }
    const Office* chosenBranch() const { return branches_.chosen(); }
    // "000" while View Konsol is down, else the chosen branch; "" for whole-bank forms.
    QString shownBranch() const { return branches_.shown(konsol_.down()); }
    bool createRowsIfNone(const QString& branch) { return rows_.createIfNone(branch); }

    // --- rows ---
    // Every line of the line table in `id` order, with the shown branch's amounts.
    std::vector<PositionRow> readRows() { return rows_.read(shownBranch()); }
    std::vector<PositionRow> readRows(const QString& branch) { return rows_.read(branch); }

    // --- edits (refused unless row.editable(), and while View Konsol is down) ---
    bool saveAmount(const PositionRow& row, int amountSlot, const Decimal& value);
    bool saveMapping(const PositionRow& row, int mappingSlot, const QString& text);
    bool setMapping(const PositionRow& row, int mappingSlot, const QString& text) {
        return edits_.setMapping(row, mappingSlot, text);
    }
    bool appendAccount(const PositionRow& row, int mappingSlot, const QString& account) {
        return edits_.appendAccount(row, mappingSlot, account);
    }
    static QString AppendAccount(const QString& mapping, const QString& account) {
        return PositionEdits::AppendAccount(mapping, account);
    }

    // --- imports ---
    // Import (the chosen branch), Import All and the import of a whole-bank
    // form each ask first, then compute in one transaction: a failing
    // statement rolls every change back. Each records the month and the
    // branch it covered.
    ImportRun importChosen(Progress& lines);
    ImportRun importAll(Progress& lines, Progress& branches);
    // The last import or Update Konsol was refused: another workstation holds
    // the form (FormLock.h).
    bool refused() const { return refused_; }
    ImportRun importWholeBank(Progress& lines);
    bool importItem(const PositionRow& row);
    void computeLines(const Office* branch, const std::vector<PositionRow>& rows, Progress& lines) {
        import_.computeLines(branch, rows, lines);
    }
    void computeLine(const Office* branch, const PositionRow& row) { import_.computeLine(branch, row); }
    // The run's ledger figures; each Import, Import All and Import Item starts afresh.
    LedgerBalances& ledger() { return ledger_; }

    // --- View Konsol ---
    void setKonsol(bool down) { konsol_.set(down); }
    bool konsol() const { return konsol_.down(); }
    // Writes the consolidated rows in one transaction, holding the form like an import.
    ImportRun updateKonsol(Progress& rows);

    // Refresh: the form's recomputation, where it has one.
    void recompute();

    // The form's totals panel for the branch shown, or for any branch.
    QList<PositionTotal> totals();
    QList<PositionTotal> totalsOf(const QString& branch);

    // The form's check of the chosen branch (PositionRules::check): its
    // figures and text; empty without a check or a chosen branch.
    struct CheckView {
        QList<PositionTotal> figures;
        QString text;
    };
    CheckView check();
    CheckView checkOf(const QString& branch);
    // The check's button; true when it changed anything.
    bool correctCheck();

private:
    ImportRun runImport(const std::function<bool()>& ask, const std::function<void()>& compute,
                        const std::function<void()>& tell, const Office* scope);
    DataModule& dm_;
    const FormDecl& form_;
    const PositionRules& rules_;
    QDate reportDate_;
    LedgerBalances ledger_;
    PositionRows rows_;
    PositionFigures figures_;
    PositionEdits edits_;
    PositionBranches branches_;
    PositionKonsol konsol_;
    FormLocks importLock(const QString& operation = QStringLiteral("Import"));
    bool hold(FormLocks& lock);

    PositionImport import_;
    bool refused_ = false;
};

} // namespace mirel::forms
