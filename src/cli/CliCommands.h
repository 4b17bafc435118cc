#pragma once
#include <QCommandLineParser>
#include <QString>
#include <functional>
#include <vector>

namespace mirel::cli {

struct CliContext;

// One sub-command: its name, one line of help, its own options and its body.
struct CliCommand {
    QString name;
    QString summary;
    std::function<void(QCommandLineParser&)> addOptions;
    std::function<int(CliContext&, const QCommandLineParser&)> run;
};

const std::vector<CliCommand>& Commands();

} // namespace mirel::cli
