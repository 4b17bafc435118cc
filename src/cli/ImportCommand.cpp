/*
 * Runs the import command, which pulls a form's data from the core-banking database. RunImport
 * finds the form among those whose declaration carries an import and picks one of three paths.
 * Forms whose import has its own run go through RunFormImport for one office. Forms with a
 * sandi_kantor column are statement forms imported per branch through PositionList, and the rest
 * are whole-bank position forms. Each path checks its office options, connects through
 * connectForImport, times the import and maps Declined to exit 0 and other unsuccessful outcomes
 * to exit 1 with a message on stderr.
 */
#include "ImportCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "PeriodOption.h"
#include "StderrProgress.h"
#include "core/base/Progress.h"
#include "core/forms/DisplayFormat.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionList.h"
#include "core/forms/FormImport.h"

#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace mirel::cli {

namespace {

// The office options checked before connecting, then the month's last day.
QDate connectForImport(CliContext& ctx, const QCommandLineParser& p) {
    // The conflict is a usage error, caught before CheckPeriodOption and the connection.
    if (p.isSet(QStringLiteral("office")) && p.isSet(QStringLiteral("all-offices")))
        throw UsageError{QStringLiteral("import takes --office CODE or --all-offices, not both")};
    CheckPeriodOption(p);
    ctx.connect(true);
    // Every import path works on this date: the last day of the reporting month.
    return ReportingMonth(p, *ctx.dm).lastDay();
}

// totals() is read after chooseBranch, so the line shows the totals of that branch. Amounts use
// the "#,#0.00" format, and emphasised totals get " (!)".
void printBranch(forms::PositionList& list, int index) {
    list.chooseBranch(index);
    QString line = list.branches()[index].text();
    for (const forms::PositionTotal& total : list.totals())
        line += QStringLiteral("; ") + total.caption + QLatin1Char(' ') + forms::FormatAmount(total.value, u"#,#0.00") +
                (total.emphasised ? QStringLiteral(" (!)") : QString());
    std::printf("%s\n", qPrintable(line));
}

// A whole-bank position form: its one set of lines, in one transaction.
int importWholeBankForm(CliContext& ctx, const QCommandLineParser& p, const QString& code) {
    // Either office option is refused for these forms, and this check runs before connecting.
    if (p.isSet(QStringLiteral("office")) || p.isSet(QStringLiteral("all-offices")))
        throw UsageError{QStringLiteral("form ") + code + QStringLiteral(" is kept for the whole bank; it takes no office")};
    const QDate date = connectForImport(ctx, p);
    // The code was matched in RunImport against the importable forms, so FindForm is given a code
    // it knows.
    forms::PositionList list(*ctx.dm, *forms::FindForm(code), date);
    StderrProgress lines;
    QElapsedTimer clock;
    clock.start();
    const forms::ImportRun r = list.importWholeBank(lines);
    using Outcome = forms::ImportRun::Outcome;
    // A declined import is not an error, so it exits 0.
    if (r.outcome == Outcome::Declined)
        return 0;
    if (r.outcome != Outcome::Imported) {
        if (r.error.isEmpty())
            std::fprintf(stderr, "mirel-cli: form %s not imported\n", qPrintable(code));
        else
            std::fprintf(stderr, "mirel-cli: form %s not imported%s\n", qPrintable(code),
                     r.error.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + r.error));
        return 1;
    }
    // Elapsed milliseconds are shown as seconds with one decimal. Example: 2345 ms prints 2.3 s.
    std::printf("form %s imported for the whole bank at %s in %.1f s: %s\n", qPrintable(code),
                qPrintable(date.toString(Qt::ISODate)), double(clock.elapsed()) / 1000.0, qPrintable(r.summary));
    return 0;
}

// A statement form: the chosen branch (--office, its regulator's or its
// office code) or every branch (the default, or --all-offices).
int importStatementForm(CliContext& ctx, const QCommandLineParser& p, const QString& code) {
    // Without --office, whether or not --all-offices is given, every branch is imported.
    const bool one = p.isSet(QStringLiteral("office"));
    const QDate date = connectForImport(ctx, p);
    forms::PositionList list(*ctx.dm, *forms::FindForm(code), date);
    // Branches are loaded for the date. An empty list ends the run with exit 1 before anything is
    // imported.
    list.loadBranches();
    if (list.branches().isEmpty()) {
        std::fprintf(stderr, "mirel-cli: no branch had started by %s\n", qPrintable(date.toString(Qt::ISODate)));
        return 1;
    }
    // Index 0 stays chosen when every branch is imported.
    int chosen = 0;
    if (one) {
        const QString office = p.value(QStringLiteral("office")).trimmed();
        // -1 marks no match. A later match overwrites an earlier one, so the last branch matching
        // by either code is used.
        chosen = -1;
        for (int i = 0; i < list.branches().size(); ++i)
            if (list.branches()[i].sandiCabang == office || list.branches()[i].kodeKantor == office)
                chosen = i;
        if (chosen < 0) {
            std::fprintf(stderr, "mirel-cli: %s is no branch of the branch list of %s\n", qPrintable(office),
                         qPrintable(date.toString(Qt::ISODate)));
            return 1;
        }
    }
    // importChosen runs on the branch chosen here.
    list.chooseBranch(chosen);
    NullProgress lines, branches;
    QElapsedTimer clock;
    clock.start();
    // importAll also gets a progress for branches. Both sinks are NullProgress, so nothing is
    // shown while the import runs.
    const forms::ImportRun r = one ? list.importChosen(lines) : list.importAll(lines, branches);
    if (r.outcome == forms::ImportRun::Outcome::Declined)
        return 0;
    if (r.outcome != forms::ImportRun::Outcome::Imported) {
        std::fprintf(stderr, "mirel-cli: form %s not imported%s\n", qPrintable(code),
                     r.error.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + r.error));
        return 1;
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    std::printf("form %s imported for %s at %s in %.1f s\n", qPrintable(code),
                one ? qPrintable(list.branches()[chosen].text()) : "every branch",
                qPrintable(date.toString(Qt::ISODate)), seconds);
    // Each imported branch is chosen again to print its totals. In every-branch mode this leaves
    // the last branch chosen.
    if (one)
        printBranch(list, chosen);
    else
        for (int i = 0; i < list.branches().size(); ++i)
            printBranch(list, i);
    return 0;
}

// A record-list form's pull: every office (the consolidated entry, the
// default) or the branch --office names by its branch or office code.
int importRecordForm(CliContext& ctx, const QCommandLineParser& p, const forms::FormDecl& form) {
    const QDate date = connectForImport(ctx, p);
    // The first office of ReportOffices is used when --office is absent.
    const QList<Office> offices = ReportOffices(*ctx.dm);
    Office office = offices.front();
    if (p.isSet(QStringLiteral("office"))) {
        const QString code = p.value(QStringLiteral("office")).trimmed();
        // The code is matched against the regulator's code or the office code after trimming.
        const Office* named = OfficeNamed(offices, code);
        if (!named) {
            std::fprintf(stderr, "mirel-cli: %s is no branch of the office list\n", qPrintable(code));
            return 1;
        }
        office = *named;
    }
    StderrProgress progress;
    QElapsedTimer clock;
    clock.start();
    const forms::ImportRun r = forms::RunFormImport(*ctx.dm, form, date, office, progress);
    using Outcome = forms::ImportRun::Outcome;
    if (r.outcome == Outcome::Declined)
        return 0;
    if (r.outcome == Outcome::Failed) {
        // A refusal was shown already (the form held by another workstation).
        if (r.error.isEmpty())
            std::fprintf(stderr, "mirel-cli: form %s not imported, nothing changed\n", form.code);
        else
            std::fprintf(stderr, "mirel-cli: form %s not imported, nothing changed: %s\n", form.code,
                         qPrintable(r.error));
        return 1;
    }
    // NoData also ends with exit 1, naming the date that had nothing to import.
    if (r.outcome == Outcome::NoData) {
        std::fprintf(stderr, "mirel-cli: form %s: nothing to import at %s\n", form.code,
                     qPrintable(date.toString(Qt::ISODate)));
        return 1;
    }
    std::printf("form %s imported for %s at %s in %.1f s: %s\n", form.code, qPrintable(office.text()),
                qPrintable(date.toString(Qt::ISODate)), double(clock.elapsed()) / 1000.0, qPrintable(r.summary));
    return 0;
}

// The forms whose declaration carries an import, in form order.
std::vector<const forms::FormDecl*> importableForms() {
    std::vector<const forms::FormDecl*> out;
    // A form is importable when its declaration's import is set, and the order follows AllForms.
    for (const forms::FormDecl* f : forms::AllForms())
        if (f->import)
            out.push_back(f);
    return out;
}

} // namespace

QString ImportableForms() {
    QStringList codes;
    for (const forms::FormDecl* f : importableForms())
        codes << QString::fromLatin1(f->code);
    return codes.join(QStringLiteral(", "));
}

QList<QCommandLineOption> ImportOptions() {
    return {OfficeOption(QStringLiteral("The branch, by its regulator's or its office code (default: every "
                                        "branch; Form 0600: every office; Forms 0014-0018 are kept for the "
                                        "whole bank and take none).")),
            {QStringLiteral("all-offices"), QStringLiteral("Every branch (the default).")},
            MonthOption()};
}

int RunImport(CliContext& ctx, const QCommandLineParser& p) {
    const QString code = p.positionalArguments().value(1);
    for (const forms::FormDecl* f : importableForms())
        if (code == QLatin1String(f->code)) {
            // A form whose import declares its own run is a record-list form. Otherwise a
            // sandi_kantor column separates per-branch statement forms from whole-bank forms.
            if (f->import->run)
                return importRecordForm(ctx, p, *f);
            return f->findColumn("sandi_kantor") ? importStatementForm(ctx, p, code) : importWholeBankForm(ctx, p, code);
        }
    // A code that is missing or unknown lists every importable form in the usage error.
    throw UsageError{QStringLiteral("import takes one of the forms ") + ImportableForms()};
}

} // namespace mirel::cli
