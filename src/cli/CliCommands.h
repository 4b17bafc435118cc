#pragma once
#include <QCommandLineParser>
#include <QList>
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
    QList<QCommandLineOption> options; // what `mirel-cli help NAME` lists
    std::function<int(CliContext&, const QCommandLineParser&)> run;
    QString argument = {}; // the words after the command (e.g. "DIR", "FORM FILE"), in brackets when optional;
                           // empty = none
    bool offline = false;  // runs without the settings file or a server
};

const std::vector<CliCommand>& Commands();
const CliCommand* FindCommand(const QString& name);

// Every command's options, each name once, into the parser of the whole line:
// commands that share an option declare it alike (CliOptions.h).
void AddCommandOptions(QCommandLineParser& p);

} // namespace mirel::cli
