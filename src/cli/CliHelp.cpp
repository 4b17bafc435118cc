/*
 * Builds the help texts: the global usage followed by the command list, and one command's usage,
 * summary and options. Both are laid out in two columns within 79 characters. wrapped breaks text
 * into lines at spaces; twoColumns pads the left part and wraps the right part into the remaining
 * width; synopsis, optionSyntax and optionDescription supply the parts. RunHelpCommand prints the
 * list, or one command's help when a command name follows.
 */
#include "CliHelp.h"

#include "CliCommands.h"
#include "CliOptions.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace mirel::cli {

namespace {

constexpr qsizetype kWidth = 79; // a terminal's 80 columns, as Qt's own help

// `text` in lines of at most `width` characters (a longer word stands alone).
QStringList wrapped(const QString& text, qsizetype width) {
    // Runs of spaces collapse, and empty text gives no lines. Example with width 10 and "aa bb cc
    // dd": "aa bb cc" is 8 characters, and adding " dd" would make 11, so the result is "aa bb cc"
    // then "dd".
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Two columns: `left` padded to `column` (or on a line of its own when
// longer), `right` wrapped beside it.
QString twoColumns(const QString& left, const QString& right, qsizetype column) {
    // With no right text the left part is returned alone, however long it is.
    if (right.isEmpty())
        return left + QLatin1Char('\n');
    const QString indent(column, QLatin1Char(' '));
    // The left part stays on the row only when at least two spaces remain. With column 24, a
    // 22-character left part is padded to 24; a 23-character one gets its own line, and the text
    // starts under a 24-space indent.
    const QString start = left.size() + 2 <= column ? left.leftJustified(column) : left + QLatin1Char('\n') + indent;
    // The right part is wrapped to the remaining width, for example 79 - 24 = 55 characters, and
    // each continuation line gets the indent.
    return start + wrapped(right, kWidth - column).join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
}

QString synopsis(const CliCommand& c) { return c.argument.isEmpty() ? c.name : c.name + QLatin1Char(' ') + c.argument; }

QString optionSyntax(const QCommandLineOption& o) {
    QStringList names;
    for (const QString& n : o.names())
        names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString s = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!o.valueName().isEmpty())
        s += QStringLiteral(" <") + o.valueName() + QLatin1Char('>');
    return s;
}

QString optionDescription(const QCommandLineOption& o) {
    // Options with defaults get them appended, for example shared-tables ends in "Default: own.".
    if (o.defaultValues().isEmpty())
        return o.description();
    return o.description() + QStringLiteral(" Default: ") + o.defaultValues().join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

} // namespace

QString Usage() {
    QCommandLineParser global;
    AddGlobalOptions(global);
    return global.helpText() + QLatin1Char('\n') + CommandList();
}

QString CommandList() {
    QString text = QStringLiteral("Commands:\n");
    for (const CliCommand& c : Commands())
        text += twoColumns(QStringLiteral("  ") + synopsis(c), c.summary, 24);
    return text + QStringLiteral("\nmirel-cli help COMMAND lists the options of COMMAND, mirel-cli --help the "
                                 "options\nbefore the command.\n");
}

QString CommandHelp(const CliCommand& c) {
    QString text = QStringLiteral("Usage: mirel-cli [global options] ") + synopsis(c) +
                   (c.options.isEmpty() ? QString() : QStringLiteral(" [options]")) + QStringLiteral("\n\n") +
                   wrapped(c.summary, kWidth).join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (c.options.isEmpty())
        return text;
    qsizetype column = 0;
    for (const QCommandLineOption& o : c.options)
        column = std::max(column, optionSyntax(o).size() + 2);
    text += QStringLiteral("\nOptions:\n");
    for (const QCommandLineOption& o : c.options)
        text += twoColumns(optionSyntax(o), optionDescription(o), std::min<qsizetype>(column, 32));
    return text;
}

int RunHelpCommand(CliContext&, const QCommandLineParser& p) {
    const QString name = p.positionalArguments().value(1);
    if (name.isEmpty()) {
        std::printf("%s", qPrintable(CommandList()));
        return 0;
    }
    const CliCommand* command = FindCommand(name);
    if (!command) {
        // An unknown name prints the command list to stderr and returns 2, the same code as other
        // usage errors.
        std::fprintf(stderr, "mirel-cli: unknown command: %s\n\n%s", qPrintable(name), qPrintable(CommandList()));
        return 2;
    }
    std::printf("%s", qPrintable(CommandHelp(*command)));
    return 0;
}

} // namespace mirel::cli
