#include "core/forms/PositionList.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"

namespace mirel::forms {

PositionList::PositionList(DataModule& dm, const FormDecl& form, const QDate& reportDate)
    : dm_(dm), form_(form), rules_(PositionRulesFor(form)), reportDate_(reportDate), ledger_(dm),
      rows_(dm, form, rules_), figures_(rows_, ledger_, dm.prompter(), reportDate),
      edits_(rows_, figures_, rules_), branches_(dm, rows_, reportDate), konsol_(figures_, rules_, dm.prompter()),
      import_({rows_, edits_, branches_, figures_, ledger_}, rules_, dm.prompter()) {}

bool PositionList::saveAmount(const PositionRow& row, int amountSlot, const Decimal& value) {
    if (konsol_.down() || (hasBranches() && !chosenBranch()))
        return false;
    return edits_.saveAmount(row, amountSlot, value, shownBranch());
}

bool PositionList::saveMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    return !konsol_.down() && edits_.saveMapping(row, mappingSlot, text);
}

namespace {

QString recordMonth(DataModule& dm, const FormDecl& form, const QDate& reportDate, const Office* branch) {
    return RecordFormMonthStatement(dm, {QString::fromLatin1(form.code)}, ReportMonth(reportDate),
                                    branch ? branch->sandiCabang : AllOfficesScope(), form_month::kImport);
}

} // namespace

// Every import holds the form for its whole run; the refusal names the holder.
FormLocks PositionList::importLock(const QString& operation) {
    return FormLocks(dm_, {QString::fromLatin1(form_.code)}, ReportMonth(reportDate_), operation);
}

bool PositionList::hold(FormLocks& lock) {
    try {
        refused_ = !lock.take();
    } catch (const db::DbError& e) {
        ShowMessageKind(dm_.prompter(), 2, e.message());
        refused_ = true;
    }
    return !refused_;
}

// The lines are saved one by one, each on its own; the month is recorded
// once they all are.
bool PositionList::importChosen(Progress& lines) {
    FormLocks lock = importLock();
    if (!hold(lock))
        return false;
    if (!import_.importChosen(lines))
        return false;
    ExecSql(dm_, recordMonth(dm_, form_, reportDate_, chosenBranch()));
    return true;
}

bool PositionList::importAll(Progress& lines, Progress& branches) {
    FormLocks lock = importLock();
    if (!hold(lock))
        return false;
    if (!import_.importAll(lines, branches))
        return false;
    ExecSql(dm_, recordMonth(dm_, form_, reportDate_, nullptr));
    return true;
}

bool PositionList::updateKonsol(Progress& rows) {
    FormLocks lock = importLock(QStringLiteral("Update Konsol"));
    if (!hold(lock))
        return false;
    return konsol_.update(rows);
}

bool PositionList::importItem(const PositionRow& row) {
    FormLocks lock = importLock();
    if (!hold(lock))
        return false;
    return import_.importItem(row);
}

ImportRun PositionList::importWholeBank(Progress& lines) {
    ImportRun run;
    try {
        FormLocks lock = importLock();
        if (!hold(lock))
            return {.outcome = ImportRun::Outcome::Failed};
        // Rows made before the question stay when it is answered No; no
        // transaction is held while it waits.
        if (!import_.askChosen())
            return run;
        db::Transaction tx(dm_.con());
        rows_.resetFailures();
        import_.computeChosen(lines);
        if (rows_.failed()) {
            run.outcome = ImportRun::Outcome::Failed;
            run.error = QStringLiteral("a statement of the import failed (see the error log); nothing was changed");
            return run;
        }
        dm_.con().exec(recordMonth(dm_, form_, reportDate_, nullptr));
        tx.commit();
    } catch (const db::DbError& e) {
        run.outcome = ImportRun::Outcome::Failed;
        run.error = e.message();
        return run;
    }
    import_.tellChosen();
    qint64 filled = 0;
    for (const PositionRow& row : rows_.read({}))
        for (const Decimal& a : row.amounts)
            if (!a.isZero()) {
                ++filled;
                break;
            }
    run.outcome = ImportRun::Outcome::Imported;
    run.summary = QStringLiteral("%1 lines with figures").arg(filled);
    return run;
}

void PositionList::recompute() {
    if (rules_.refresh)
        rules_.refresh(figures_, shownBranch());
}

QList<PositionTotal> PositionList::totals() { return totalsOf(shownBranch()); }

QList<PositionTotal> PositionList::totalsOf(const QString& branch) {
    return rules_.totals ? rules_.totals(figures_, branch) : QList<PositionTotal>();
}

PositionList::CheckView PositionList::check() {
    const Office* branch = chosenBranch();
    return branch ? checkOf(branch->sandiCabang) : CheckView();
}

PositionList::CheckView PositionList::checkOf(const QString& branch) {
    CheckView view;
    if (rules_.check && rules_.check->figures)
        view.figures = rules_.check->figures(figures_, branch, view.text);
    return view;
}

bool PositionList::correctCheck() {
    const Office* branch = chosenBranch();
    if (!rules_.check || !rules_.check->correct || !branch)
        return false;
    return rules_.check->correct(figures_, branch->sandiCabang, branch->text());
}

} // namespace mirel::forms
