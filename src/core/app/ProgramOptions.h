#pragma once
// The options both programs take before anything else: help, version and the
// settings file.
#include <QCommandLineParser>

namespace mirel {

inline void AddProgramOptions(QCommandLineParser& p) {
    p.addHelpOption();
    p.addOption({QStringLiteral("version"), QStringLiteral("Print the program version.")});
    p.addOption({QStringLiteral("ini"),
                 QStringLiteral("Settings file (default: mirel.ini beside the program; installed: "
                                "~/.config/mirel/mirel.ini)."),
                 QStringLiteral("path")});
}

} // namespace mirel
