/*
 * Implements the reconcile and adjust commands. Both first resolve the form code to a catalogue
 * form that has a reconciliation. They then connect and pick the office from --office. reconcile
 * prints each figure's list total and, where a ledger figure exists, the ledger total and the
 * difference. adjust runs one named correction with progress on stderr, then reports the rows
 * changed and the remaining difference. A wrong form, a wrong correction name or a missing
 * --office is a usage error thrown before connecting.
 */
#include "ReconcileCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "StderrProgress.h"
#include "core/common/ProcessFormats.h"
#include "core/forms/Corrections.h"
#include "core/forms/FormCatalog.h"

#include <cstdio>

namespace mirel::cli {

namespace {

// Linear scan over the catalogue. A form that exists but has no reconciliation is treated like an
// unknown code, and the error lists the reconciled codes. command only shapes the message.
const forms::FormDecl& reconciledForm(const QString& code, const QString& command) {
    for (const forms::FormDecl* f : forms::AllForms())
        if (code == QLatin1String(f->code) && forms::ReconciliationOf(*f))
            return *f;
    throw UsageError{command + QStringLiteral(" takes one of the forms ") + ReconciledForms()};
}

// The office --office names by its branch or office code; the consolidated
// entry without it. False (with the message) for an unknown code.
bool chosenOffice(CliContext& ctx, const QCommandLineParser& p, Office& office) {
    const QList<Office> offices = ReportOffices(*ctx.dm);
    // Takes the first entry of the office list, or ConsolidatedOffice() when the list is empty, so
    // office is set even on the early return.
    office = offices.value(0, ConsolidatedOffice());
    if (!p.isSet(QStringLiteral("office")))
        return true;
    const QString code = p.value(QStringLiteral("office")).trimmed();
    const Office* named = OfficeNamed(offices, code);
    // A code that names the consolidated entry is refused like an unknown one, so a successful
    // --office always yields a single branch.
    if (named && !named->consolidated()) {
        office = *named;
        return true;
    }
    std::fprintf(stderr, "mirel-cli: %s is no branch of the office list\n", qPrintable(code));
    return false;
}

void printFigures(const forms::FormDecl& form, const Office& office, const forms::Reconciliation& r) {
    std::printf("form %s for %s: %lld records\n", form.code, qPrintable(office.text()), static_cast<long long>(r.rows));
    for (const forms::ReconFigure& f : r.figures) {
        // A figure with no ledger counterpart has no difference to show, so only the list total is
        // printed.
        if (!f.hasLedger) {
            std::printf("%s: nominatif %s\n", qPrintable(f.caption), qPrintable(FormatAmount(f.nominative, 2)));
            continue;
        }
        // selisih is ledger minus list: a ledger of 1000.00 and a list of 990.00 print 10.00. A
        // trailing * marks each figure whose differs() is true.
        std::printf("%s: nominatif %s, neraca %s, selisih %s%s\n", qPrintable(f.caption),
                    qPrintable(FormatAmount(f.nominative, 2)), qPrintable(FormatAmount(f.ledger, 2)),
                    qPrintable(FormatAmount(f.ledger - f.nominative, 2)), f.differs() ? " *" : "");
    }
}

} // namespace

// Comma-separated codes of every catalogue form that has a reconciliation, in catalogue order.
// Used in usage messages.
QString ReconciledForms() {
    QStringList codes;
    for (const forms::FormDecl* f : forms::AllForms())
        if (forms::ReconciliationOf(*f))
            codes << QString::fromLatin1(f->code);
    return codes.join(QStringLiteral(", "));
}

int RunReconcileCommand(CliContext& ctx, const QCommandLineParser& p) {
    // Index 0 is the command word, so the form code is at index 1. value() gives an empty string
    // when it is absent, and that fails the lookup.
    const forms::FormDecl& form = reconciledForm(p.positionalArguments().value(1), QStringLiteral("reconcile"));
    ctx.connect(true);
    Office office;
    if (!chosenOffice(ctx, p, office))
        return 1;
    printFigures(form, office, forms::Reconcile(*ctx.dm, form, office));
    return 0;
}

int RunAdjustCommand(CliContext& ctx, const QCommandLineParser& p) {
    const forms::FormDecl& form = reconciledForm(p.positionalArguments().value(1), QStringLiteral("adjust"));
    const QString name = p.positionalArguments().value(2);
    const forms::CorrectionDecl* correction = forms::FindCorrection(form, name);
    // Names beginning with bt_ are refused from the command line even when FindCorrection knows
    // them.
    if (!correction || name.startsWith(QLatin1String("bt_"))) {
        QStringList names;
        // ReconciliationOf(form) is non-null here because reconciledForm only returns forms that
        // have one.
        for (const forms::CorrectionDecl& c : forms::ReconciliationOf(form)->corrections)
            names << QString::fromLatin1(c.name);
        throw UsageError{QStringLiteral("adjust %1 takes one of ").arg(QString::fromLatin1(form.code)) +
                         names.join(QStringLiteral(", "))};
    }
    // Without this check, chosenOffice would quietly fall back to the first office entry.
    if (!p.isSet(QStringLiteral("office")))
        throw UsageError{QStringLiteral("adjust needs --office CODE: the consolidated entry corrects nothing")};
    ctx.connect(true);
    Office office;
    if (!chosenOffice(ctx, p, office))
        return 1;
    StderrProgress progress;
    const forms::CorrectionRun run = forms::RunCorrection(*ctx.dm, form, *correction, office, progress);
    using Outcome = forms::CorrectionRun::Outcome;
    // A Declined run exits 0 and prints nothing.
    if (run.outcome == Outcome::Declined)
        return 0;
    if (run.outcome == Outcome::Failed) {
        if (run.error.isEmpty()) // the refusal was shown
            std::fprintf(stderr, "mirel-cli: form %s not corrected, nothing changed\n", form.code);
        else
            std::fprintf(stderr, "mirel-cli: form %s not corrected, nothing changed: %s\n", form.code,
                         qPrintable(run.error));
        return 1;
    }
    // remaining is the difference still left after the correction, printed with two decimals.
    std::printf("form %s %s for %s: %lld rows changed, selisih %s\n", form.code, qPrintable(name),
                qPrintable(office.text()), static_cast<long long>(run.changed), qPrintable(FormatAmount(run.remaining, 2)));
    return 0;
}

} // namespace mirel::cli
