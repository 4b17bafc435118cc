/*
 * Implements import-txt and import-all, which hand one regulator file, or a month's folder, to the
 * textimport runs with no progress display. Exit codes are 0 on success, 3 when the run was
 * declined or cancelled, and 1 on failure. On failure the collected problems are printed to
 * stderr, one per line. In import-txt the form and file are checked before connecting.
 */
#include "TextImportCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "ExportCommand.h"
#include "core/base/Progress.h"
#include "core/forms/FormCatalog.h"
#include "core/textimport/ImportAll.h"
#include "core/textimport/ImportText.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace mirel::cli {

namespace {

void PrintProblems(const textimport::TextProblems& problems) {
    for (const QString& line : problems.lines())
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace

QList<QCommandLineOption> ImportAllOptions() {
    return {{QStringLiteral("from"), QStringLiteral("Folder the month's regulator files are read from."),
             QStringLiteral("DIR")},
            MonthOption(),
            KindOption(),
            CorrectionOption()};
}

int RunImportTextCommand(CliContext& ctx, const QCommandLineParser& p) {
    const QStringList pos = p.positionalArguments();
    const forms::FormDecl* form = forms::FindForm(pos.value(1));
    // Only forms with a table can receive imported records.
    if (!form || !form->hasTable())
        throw UsageError{QStringLiteral("import-txt: no form table ") + pos.value(1)};
    const QString file = pos.value(2);
    if (!QFileInfo(file).isFile())
        throw UsageError{QStringLiteral("import-txt: no file ") + file};

    // Reached only after the form and file checks, so bad arguments never open a connection.
    ctx.connect(true);
    NullProgress progress;
    const textimport::TextImportRun run =
        textimport::RunImportText(*ctx.dm, *form, QFileInfo(file).absoluteFilePath(), progress);
    // Failed leaves the switch and falls through to the problem printout below.
    switch (run.outcome) {
    case textimport::TextImportRun::Outcome::Imported:
        std::printf("%s: %lld records into %s\n", qPrintable(QDir::toNativeSeparators(run.path)),
                    static_cast<long long>(run.records), form->table);
        return 0;
    case textimport::TextImportRun::Outcome::Declined:
        return 3;
    case textimport::TextImportRun::Outcome::Failed:
        break;
    }
    PrintProblems(run.problems);
    return 1;
}

int RunImportAllCommand(CliContext& ctx, const QCommandLineParser& p) {
    const textimport::ImportAllRequest request =
        MonthFilesRequest(ctx, p, QStringLiteral("from"), ReportChoiceOptions(p));
    DataModule& dm = *ctx.dm;
    NullProgress forms;
    NullProgress records;
    const textimport::ImportAllResult r = textimport::RunImportAll(dm, request, forms, records);
    switch (r.outcome) {
    case textimport::ImportOutcome::Completed:
        for (const textimport::ImportedFile& f : r.files)
            std::printf("%s: %lld records\n", qPrintable(QDir::toNativeSeparators(f.path)),
                        static_cast<long long>(f.records));
        // A month with no files is not an error: the searched folder is reported and the exit code
        // is still 0.
        if (r.files.isEmpty())
            std::printf("no regulator file of the month in %s\n", qPrintable(QDir::toNativeSeparators(r.folder)));
        return 0;
    case textimport::ImportOutcome::Cancelled:
        return 3;
    // Refused and Failed share the problem printout and exit 1.
    case textimport::ImportOutcome::Refused:
    case textimport::ImportOutcome::Failed:
        break;
    }
    PrintProblems(r.problems);
    return 1;
}

} // namespace mirel::cli
