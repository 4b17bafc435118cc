/*
 * Runs load-excel. FORM and FILE are read as the second and third positional arguments and checked
 * before connecting. The form's Excel sheet load then runs against the database, with progress on
 * stderr. A completed load prints one summary line; a declined load exits 3; a failed one prints
 * the run's problem lines to stderr and exits 1.
 */
#include "ExcelLoadCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "StderrProgress.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/sheetload/ExcelLoad.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace mirel::cli {

// Collects, in AllForms order, the codes of forms that have an Excel load, joined by ", ", for the
// usage error and the help text.
QString ExcelLoadForms() {
    QStringList codes;
    for (const forms::FormDecl* f : forms::AllForms())
        if (sheetload::HasExcelLoad(*f))
            codes << QString::fromLatin1(f->code);
    return codes.join(QStringLiteral(", "));
}

int RunExcelLoadCommand(CliContext& ctx, const QCommandLineParser& p) {
    const QStringList pos = p.positionalArguments();
    // Index 0 holds the command name, so the form code is at index 1. value() returns an empty
    // string instead of failing when the argument is absent.
    const forms::FormDecl* form = forms::FindForm(pos.value(1));
    if (!form || !sheetload::HasExcelLoad(*form))
        throw UsageError{QStringLiteral("load-excel: no Excel load for form ") + pos.value(1) +
                         QStringLiteral(" (forms: ") + ExcelLoadForms() + QLatin1Char(')')};
    const QString file = pos.value(2);
    // isFile rejects both paths that do not exist and folders.
    if (!QFileInfo(file).isFile())
        throw UsageError{QStringLiteral("load-excel: no file ") + file};

    ctx.connect(true);
    StderrProgress progress;
    const QString path = QFileInfo(file).absoluteFilePath();
    const sheetload::ExcelLoadRun run = sheetload::RunExcelLoad(*ctx.dm, *form, path, progress);
    switch (run.outcome) {
    case sheetload::ExcelLoadRun::Outcome::Loaded: {
        // The load declaration is read only on success, to phrase the summary.
        const forms::SheetLoadDecl& decl = *forms::RecordHooksOf(*form).sheetLoad;
        QString line = QStringLiteral("%1: %2 rows into %3")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(run.load.rows)
                           .arg(QString::fromLatin1(form->table));
        // Only loads that declare update columns split rows into new and updated, where updated is
        // rows minus added. Example: 120 rows with 20 added prints "20 new, 100 updated".
        if (!decl.updateColumns.empty())
            line += QStringLiteral(" (%1 new, %2 updated)").arg(run.load.added).arg(run.load.rows - run.load.added);
        // The skipped count is printed with decl.skipBlank, the name the message gives to what
        // those rows lacked.
        if (run.load.skipped > 0)
            line += QStringLiteral(", %1 without %2 skipped")
                        .arg(run.load.skipped)
                        .arg(QString::fromLatin1(decl.skipBlank));
        std::printf("%s\n", qPrintable(line));
        return 0;
    }
    case sheetload::ExcelLoadRun::Outcome::Declined:
        return 3;
    case sheetload::ExcelLoadRun::Outcome::Failed:
        break;
    }
    // Reached only for Failed: each problem line goes to stderr before exit 1.
    for (const QString& line : run.load.problems.lines())
        std::fprintf(stderr, "%s\n", qPrintable(line));
    return 1;
}

} // namespace mirel::cli
