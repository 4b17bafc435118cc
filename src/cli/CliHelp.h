#pragma once
// What mirel-cli says about itself: --help (the options before the command
// and the command list) and `help COMMAND` (that command's own options only).
// The manual page is made from the same texts.
#include <QCommandLineParser>
#include <QString>

namespace mirel::cli {

struct CliCommand;
struct CliContext;

// The options before the command and the list of commands.
QString Usage();
// The command list alone.
QString CommandList();
// One command: its synopsis, what it does and the options it declares.
QString CommandHelp(const CliCommand& command);

// `help [COMMAND]`: the command list, or one command's help; an unknown
// command is a bad command line.
int RunHelpCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
