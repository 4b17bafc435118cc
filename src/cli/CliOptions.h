#pragma once
// Reading the options every command shares the one way.
#include <QCommandLineParser>

namespace mirel::cli {

// The whole number `option` holds, within [low, high]; otherwise a bad
// command line with `usage` as its text.
int WholeNumberOption(const QCommandLineParser& p, const QString& option, int low, int high, const QString& usage);

} // namespace mirel::cli
