#include "core/archive/ArchiveRun.h"

#include "core/archive/ArchiveColumns.h"
#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"

namespace mirel {

FormGauge::FormGauge(Progress& forms, qsizetype total) : forms_(forms), total_(total) {
    forms_.start(QStringLiteral("%"), total_);
}

FormGauge::~FormGauge() { forms_.finish(); }

void FormGauge::at(qsizetype index, const RegisteredForm& form) {
    forms_.start(QStringLiteral("% ") + form.namaTable, total_);
    forms_.step(index);
}

void FormGauge::finished(qsizetype count) { forms_.step(count); }

void AtForm(StatementRunner& run, const RegisteredForm& form) {
    run.setContext(QStringLiteral("Form ") + form.kodeForm + QStringLiteral(" (") + form.namaTable +
                   QLatin1Char(')'));
}

void RunAttempts(DataModule& dm, const ArchiveRequest& request, ArchiveResult& result, const ArchiveAttempt& attempt) {
    Prompter& prompter = dm.prompter();
    for (;;) {
        StatementRunner run(dm);
        ArchiveResult attempted = result;
        try {
            attempt(run, attempted);
            attempted.outcome = ArchiveOutcome::Completed;
            result = attempted;
            return;
        } catch (const db::DbError& e) {
            run.logFailure(e);
            QString where = run.context();
            ShowMessageKind(prompter, 2,
                            QStringLiteral("Proses Error") + (where.isEmpty() ? QString() : QStringLiteral(" pada ") + where) +
                                QStringLiteral(": ") + e.message() +
                                QStringLiteral("\nSemua tabel tetap seperti sebelum proses dijalankan."));
        } catch (const ArchiveError& e) {
            ShowMessageKind(prompter, 2, e.message());
            result.outcome = ArchiveOutcome::Failed;
            return;
        } catch (const FormRegistryError& e) {
            ShowMessageKind(prompter, 2, e.message());
            result.outcome = ArchiveOutcome::Failed;
            return;
        }
        if (!request.offerRetry || !ShowMessageKind(prompter, 3, QStringLiteral("Proses Error, Coba Lagi ?"))) {
            result.outcome = ArchiveOutcome::Failed;
            return;
        }
    }
}

} // namespace mirel
