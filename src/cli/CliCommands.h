#pragma once
#include <QCommandLineParser>
#include <QString>
#include <functional>
#include <vector>

namespace mirel::cli {

struct CliContext;

// One sub-command: its name, one line of help, its own options, its body and
// the positional argument it takes, if any.
struct CliCommand {
    QString name;
    QString summary;
    std::function<void(QCommandLineParser&)> addOptions;
    std::function<int(CliContext&, const QCommandLineParser&)> run;
    QString argument = {}; // the words after the command it takes (e.g. "DIR", "FORM FILE"); empty = none
};

const std::vector<CliCommand>& Commands();

} // namespace mirel::cli
