#include "CliOptions.h"

#include "CliContext.h"

namespace mirel::cli {

int WholeNumberOption(const QCommandLineParser& p, const QString& option, int low, int high, const QString& usage) {
    bool ok = false;
    const int n = p.value(option).toInt(&ok);
    if (!ok || n < low || n > high)
        throw UsageError{usage};
    return n;
}

} // namespace mirel::cli
