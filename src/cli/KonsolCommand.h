#pragma once
// `mirel-cli konsol 0100|0101|0200`: View Konsol of Form 0100 and Update
// Konsol of Forms 0101 and 0200, as their list windows run them.
#include <QCommandLineParser>

namespace mirel::cli {

struct CliContext;

int RunKonsolCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
