/*
 * Runs konsol for forms 0100, 0101 and 0200 on a PositionList at the reporting month's last day.
 * After loading branches it chooses the user's branch, or the first branch when the list reports
 * none. For 0100 it switches the list into its konsol view and prints the totals. For 0101 or 0200
 * it runs the konsol update with row progress on stderr. Either way a final line names the form
 * and the date.
 */
#include "KonsolCommand.h"

#include "CliContext.h"
#include "PeriodOption.h"
#include "StderrProgress.h"
#include "core/forms/DisplayFormat.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionList.h"

#include <cstdio>

namespace mirel::cli {

int RunKonsolCommand(CliContext& ctx, const QCommandLineParser& p) {
    const QString code = p.positionalArguments().value(1);
    const bool view = code == QLatin1String("0100");
    // Only these three codes pass, and the check runs before connecting.
    if (!view && code != QLatin1String("0101") && code != QLatin1String("0200"))
        throw UsageError{QStringLiteral("konsol takes 0100 (View Konsol), 0101 or 0200 (Update Konsol)")};
    CheckPeriodOption(p);
    ctx.connect(true);
    const QDate date = ReportingMonth(p, *ctx.dm).lastDay();
    forms::PositionList list(*ctx.dm, *forms::FindForm(code), date);
    list.loadBranches();
    if (list.branches().isEmpty()) {
        std::fprintf(stderr, "mirel-cli: no branch had started by %s\n", qPrintable(date.toString(Qt::ISODate)));
        return 1;
    }
    // A userBranchIndex below zero falls back to the first branch.
    list.chooseBranch(list.userBranchIndex() < 0 ? 0 : list.userBranchIndex());
    if (view) {
        // totals() is read after setKonsol(true), so the printed totals are the konsol view's.
        list.setKonsol(true);
    } else {
        StderrProgress rows;
        const forms::ImportRun run = list.updateKonsol(rows);
        if (run.outcome == forms::ImportRun::Outcome::Declined)
            return 0; // the form's question answered No
        if (run.outcome == forms::ImportRun::Outcome::Failed) {
            if (!run.error.isEmpty()) // a refusal was told already
                std::fprintf(stderr, "mirel-cli: form %s: %s\n", qPrintable(code), qPrintable(run.error));
            return 1;
        }
    }
    QString line = QStringLiteral("form %1 konsol at %2").arg(code, date.toString(Qt::ISODate));
    // Only the view prints totals; an update prints just the form and the date.
    if (view)
        for (const forms::PositionTotal& total : list.totals())
            line += QStringLiteral("; ") + total.caption + QLatin1Char(' ') + forms::FormatAmount(total.value, u"#,#0.00");
    std::printf("%s\n", qPrintable(line));
    return 0;
}

} // namespace mirel::cli
