#include "CliOptions.h"

#include "CliContext.h"
#include "core/report/ReportKind.h"

namespace mirel::cli {

int WholeNumberOption(const QCommandLineParser& p, const QString& option, int low, int high, const QString& usage) {
    bool ok = false;
    const int n = p.value(option).toInt(&ok);
    if (!ok || n < low || n > high)
        throw UsageError{usage};
    return n;
}

ReportChoice ReportChoiceOptions(const QCommandLineParser& p) {
    ReportChoice choice;
    if (p.isSet(QStringLiteral("kind")))
        choice.kind = WholeNumberOption(p, QStringLiteral("kind"), 0, int(ReportKinds().size()) - 1,
                                        QStringLiteral("--kind takes 0, 1, 2 or 3"));
    if (p.isSet(QStringLiteral("correction"))) {
        choice.correction = true;
        choice.correctionNumber = WholeNumberOption(p, QStringLiteral("correction"), 1, 999,
                                                    QStringLiteral("--correction takes a number from 1 to 999"));
    }
    return choice;
}

} // namespace mirel::cli
