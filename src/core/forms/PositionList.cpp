/*
 * Joins the form's rows, edits, branches, consolidated set and imports into one object, and
 * refuses edits while View Konsol is down or while a branch form has no chosen branch. Every
 * import and Update Konsol first builds a lock with importLock and takes it through hold, which
 * also records in refused_ whether it was refused. runImport then asks, computes inside one
 * transaction with the row run started and ended around it, records the month, commits, and only
 * after that tells the result. Totals, checks and refresh go to the form's PositionRules functions
 * where they are set, for the branch currently shown.
 */
#include "core/forms/PositionList.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"

namespace mirel::forms {

// The members are initialised in the header's declaration order, which this list follows: rules_
// before rows_, rows_ and ledger_ before figures_, and import_ last, because it takes references
// to five parts built before it.
PositionList::PositionList(DataModule& dm, const FormDecl& form, const QDate& reportDate)
    : dm_(dm), form_(form), rules_(PositionRulesFor(form)), reportDate_(reportDate), ledger_(dm),
      rows_(dm, form, rules_), figures_(rows_, ledger_, dm.prompter(), reportDate),
      edits_(rows_, figures_, rules_), branches_(dm, rows_, reportDate), konsol_(figures_, rules_, dm.prompter()),
      import_({rows_, edits_, branches_, figures_, ledger_}, rules_, dm.prompter()) {}

bool PositionList::saveAmount(const PositionRow& row, int amountSlot, const Decimal& value) {
    // While View Konsol is down the shown branch is "000", so amounts typed there are refused; a
    // branch form with no chosen branch has no branch to write to.
    if (konsol_.down() || (hasBranches() && !chosenBranch()))
        return false;
    return edits_.saveAmount(row, amountSlot, value, shownBranch());
}

bool PositionList::saveMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    // There is no branch check here, because storeMapping writes the mapping on the line table,
    // which every branch shares.
    return !konsol_.down() && edits_.saveMapping(row, mappingSlot, text);
}

namespace {

// The statement records the import for the form's report month, scoped to the branch's
// sandiCabang, or to all offices when branch is null, as Import All and the whole-bank import
// pass.
QString recordMonth(DataModule& dm, const FormDecl& form, const QDate& reportDate, const Office* branch) {
    return RecordFormMonthStatement(dm, {QString::fromLatin1(form.code)}, ReportMonth(reportDate),
                                    branch ? branch->sandiCabang : AllOfficesScope(), form_month::kImport);
}

} // namespace

// Every import holds the form for its whole run; the refusal names the holder.
FormLocks PositionList::importLock(const QString& operation) {
    // The lock covers this form's code for the report month only; operation is the name given to
    // the hold.
    return FormLocks(dm_, {QString::fromLatin1(form_.code)}, ReportMonth(reportDate_), operation);
}

bool PositionList::hold(FormLocks& lock) {
    try {
        // A database error while taking the lock is shown through the prompter and counted as a
        // refusal, so refused() reports it as well.
        refused_ = !lock.take();
    } catch (const db::DbError& e) {
        ShowMessageKind(dm_.prompter(), 2, db::DescribeDbError(e));
        refused_ = true;
    }
    return !refused_;
}

// The question is asked before the transaction: rows made before it stay
// when it is answered No, and no transaction is held while it waits. A
// refusal was shown by the lock: it fails without a text of its own.
ImportRun PositionList::runImport(const std::function<bool()>& ask, const std::function<void()>& compute,
                                  const std::function<void()>& tell, const Office* scope) {
    // This default run is what a No answer returns, with no month recorded.
    ImportRun run;
    try {
        FormLocks lock = importLock();
        if (!hold(lock))
            return {.outcome = ImportRun::Outcome::Failed};
        if (!ask())
            return run;
        db::Transaction tx(dm_.con());
        rows_.startRun();
        // The destructor calls endRun on every way out of this block, including the failure return
        // and a thrown DbError; because it is declared last, it runs before tx and the lock are
        // destroyed.
        struct EndRun {
            PositionRows& rows;
            ~EndRun() { rows.endRun(); }
        } end{rows_};
        compute();
        // A failed statement during compute is recorded by PositionRows rather than thrown, so it
        // is caught here and the function returns before the commit.
        if (rows_.failed()) {
            run.outcome = ImportRun::Outcome::Failed;
            run.error = QStringLiteral("Proses import gagal (lihat log kesalahan); data tidak berubah.");
            return run;
        }
        // The month is recorded inside the same transaction, so it is committed only together with
        // the computed rows.
        dm_.con().exec(recordMonth(dm_, form_, reportDate_, scope));
        tx.commit();
    } catch (const db::DbError& e) {
        run.outcome = ImportRun::Outcome::Failed;
        // The database text passes through masked before it is shown.
        run.error = QStringLiteral("Proses import gagal, data tidak berubah: ") + dm_.masked(db::DescribeDbError(e));
        return run;
    }
    // tell runs only after a commit, and after the lock declared in the try block has been
    // destroyed.
    tell();
    run.outcome = ImportRun::Outcome::Imported;
    return run;
}

// Without a chosen branch the question is never asked (askChosen).
ImportRun PositionList::importChosen(Progress& lines) {
    // This may be null; it is passed on as the scope of the recorded month.
    const Office* branch = chosenBranch();
    return runImport([this] { return import_.askChosen(); }, [this, &lines] { import_.computeChosen(lines); },
                     [this] { import_.tellChosen(); }, branch);
}

ImportRun PositionList::importAll(Progress& lines, Progress& branches) {
    return runImport([this] { return import_.askAll(); },
                     [this, &lines, &branches] { import_.computeAll(lines, branches); }, [this] { import_.tellAll(); },
                     nullptr);
}

bool PositionList::importItem(const PositionRow& row) {
    FormLocks lock = importLock();
    return hold(lock) && import_.importItem(row);
}

ImportRun PositionList::updateKonsol(Progress& rows) {
    // Update Konsol takes the same lock as the imports under its own name; the transaction is
    // opened by the update itself.
    FormLocks lock = importLock(QStringLiteral("Update Konsol"));
    if (!hold(lock))
        return {.outcome = ImportRun::Outcome::Failed};
    return konsol_.update(rows);
}

ImportRun PositionList::importWholeBank(Progress& lines) {
    // A whole-bank form uses the chosen-branch steps with a null scope, so the month is recorded
    // for all offices.
    ImportRun run = runImport([this] { return import_.askChosen(); }, [this, &lines] { import_.computeChosen(lines); },
                              [this] { import_.tellChosen(); }, nullptr);
    if (run.outcome != ImportRun::Outcome::Imported)
        return run;
    // Counts the lines that have at least one nonzero amount; the break keeps each line to one
    // count, e.g. amounts {0, 5, 7} add 1.
    qint64 filled = 0;
    for (const PositionRow& row : rows_.read({}))
        for (const Decimal& a : row.amounts)
            if (!a.isZero()) {
                ++filled;
                break;
            }
    run.summary = QStringLiteral("%1 lines with figures").arg(filled);
    return run;
}

void PositionList::recompute() {
    // A form without a refresh function makes Refresh do nothing.
    if (rules_.refresh)
        rules_.refresh(figures_, shownBranch());
}

QList<PositionTotal> PositionList::totals() { return totalsOf(shownBranch()); }

QList<PositionTotal> PositionList::totalsOf(const QString& branch) {
    return rules_.totals ? rules_.totals(figures_, branch) : QList<PositionTotal>();
}

PositionList::CheckView PositionList::check() {
    const Office* branch = chosenBranch();
    // With no chosen branch the view is empty.
    return branch ? checkOf(branch->sandiCabang) : CheckView();
}

PositionList::CheckView PositionList::checkOf(const QString& branch) {
    CheckView view;
    // The check's figures function also fills view.text through the reference it is given.
    if (rules_.check && rules_.check->figures)
        view.figures = rules_.check->figures(figures_, branch, view.text);
    return view;
}

bool PositionList::correctCheck() {
    const Office* branch = chosenBranch();
    // Returns false when the form has no check, no corrector, or no chosen branch.
    if (!rules_.check || !rules_.check->correct || !branch)
        return false;
    return rules_.check->correct(figures_, branch->sandiCabang, branch->text());
}

} // namespace mirel::forms
