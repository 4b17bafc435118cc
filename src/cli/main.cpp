// mirel-cli: the system's operations without windows, for scheduled runs and admins.
#include "CliCommands.h"
#include "CliContext.h"
#include "CliOptions.h"
#include "core/base/SystemInfo.h"
#include "core/data/ConnectionTarget.h"
#include "core/data/IniFile.h"
#include "core/data/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace mirel;
using namespace mirel::cli;

namespace {

void printErr(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }

void addGlobalOptions(QCommandLineParser& p) {
    p.addHelpOption();
    p.addOption({QStringLiteral("version"), QStringLiteral("Print the program version.")});
    p.addOption({QStringLiteral("ini"),
                 QStringLiteral("Settings file (default: mirel.ini beside the program; installed: "
                                "~/.config/mirel/mirel.ini)."),
                 QStringLiteral("path")});
    p.addOption({QStringLiteral("connection"), QStringLiteral("Connection entry number, 1 = KONEKSI_01."),
                 QStringLiteral("n")});
    p.addOption({QStringLiteral("host"), QStringLiteral("Database server host."), QStringLiteral("host")});
    p.addOption({QStringLiteral("port"), QStringLiteral("Database server port."), QStringLiteral("port")});
    p.addOption({QStringLiteral("socket"), QStringLiteral("Database server socket."), QStringLiteral("path")});
    p.addOption({QStringLiteral("db-user"), QStringLiteral("Database user (password from MIREL_DB_PASSWORD)."),
                 QStringLiteral("user")});
    p.addOption({QStringLiteral("database"), QStringLiteral("Working database."), QStringLiteral("name")});
    p.addOption({QStringLiteral("core-database"), QStringLiteral("Core-banking database."), QStringLiteral("name")});
    p.addOption({QStringLiteral("yes"), QStringLiteral("Answer Yes to every question.")});
    p.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands below."));
}

QString usage(QCommandLineParser& p) {
    QString text = p.helpText();
    text += QStringLiteral("\nCommands:\n");
    for (const CliCommand& c : Commands())
        text += QStringLiteral("  ") + (c.argument.isEmpty() ? c.name : c.name + QLatin1Char(' ') + c.argument).leftJustified(20) +
                c.summary + QLatin1Char('\n');
    return text;
}

ConnectionOverrides overridesFrom(const QCommandLineParser& p) {
    ConnectionOverrides o;
    auto text = [&](const char* name, std::optional<QString>& out) {
        if (p.isSet(QString::fromLatin1(name)))
            out = p.value(QString::fromLatin1(name));
    };
    text("host", o.host);
    text("socket", o.socket);
    text("db-user", o.user);
    text("database", o.database);
    text("core-database", o.coreDatabase);
    if (p.isSet(QStringLiteral("port")))
        o.port = uint(WholeNumberOption(p, QStringLiteral("port"), 1, 65535,
                                        QStringLiteral("--port takes a number from 1 to 65535")));
    return o;
}

} // namespace

void CliContext::connect(bool useDatabase) {
    try {
        dm->connect(target.options);
    } catch (const db::DbError& e) {
        printErr(QStringLiteral("cannot connect to the database server at %1: %2")
                     .arg(DescribeServer(target.options), e.message()));
        throw CliExit{1};
    }
    if (useDatabase)
        dm->con().selectDatabase(target.database);
}

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirel-cli"));
    QCoreApplication::setApplicationVersion(GetAppVersion());

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addGlobalOptions(parser);
    // Every command's options are known up front, so one pass parses the line.
    for (const CliCommand& c : Commands())
        c.addOptions(parser);

    try {
        if (!parser.parse(app.arguments()))
            throw UsageError{parser.errorText()};
        if (parser.isSet(QStringLiteral("help"))) {
            std::printf("%s", qPrintable(usage(parser)));
            return 0;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            std::printf("mirel-cli %s\n", qPrintable(GetAppVersion()));
            return 0;
        }
        const QStringList pos = parser.positionalArguments();
        if (pos.isEmpty())
            throw UsageError{QStringLiteral("no command given")};
        const auto& cmds = Commands();
        const auto cmd = std::find_if(cmds.begin(), cmds.end(), [&](const CliCommand& c) { return c.name == pos[0]; });
        if (cmd == cmds.end())
            throw UsageError{QStringLiteral("unknown command: ") + pos[0]};
        const qsizetype expected = 1 + cmd->argument.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        if (pos.size() > expected)
            throw UsageError{QStringLiteral("unexpected arguments: ") + pos.mid(expected).join(' ')};
        if (pos.size() < expected)
            throw UsageError{pos[0] + QStringLiteral(" needs ") + cmd->argument.split(QLatin1Char(' ')).mid(pos.size() - 1).join(QLatin1Char(' '))};

        CliContext ctx;
        ctx.session.FileIni = parser.isSet(QStringLiteral("ini")) ? parser.value(QStringLiteral("ini")) : DefaultIniPath();
        ctx.session.FolderAplikasi = QFileInfo(ctx.session.FileIni).absolutePath() + QLatin1Char('/');
        if (const QString problem = IniFileProblem(ctx.session.FileIni); !problem.isEmpty()) {
            printErr(QStringLiteral("mirel-cli: ") + problem);
            return 1;
        }
        int entry = 0;
        if (parser.isSet(QStringLiteral("connection")))
            entry = WholeNumberOption(parser, QStringLiteral("connection"), 1, MaxConnectionEntries,
                                      QStringLiteral("--connection takes a number from 1 to 25")) -
                    1;
        ctx.session.KoneksiAktif = entry;
        ctx.target = ResolveConnection(ctx.session.FileIni, entry, overridesFrom(parser));
        if (!db::IsPlainName(ctx.target.database) || !db::IsPlainName(ctx.target.coreDatabase))
            throw UsageError{QStringLiteral("database names may hold only letters, digits and _")};
        ctx.session.NamaDatabase = ctx.target.database;
        ctx.session.NamaDatabaseCore = ctx.target.coreDatabase;
        ctx.session.VersiAplikasi = GetAppVersion();
        ctx.prompter = std::make_unique<CliPrompter>(parser.isSet(QStringLiteral("yes")));
        ctx.dm = std::make_unique<DataModule>(ctx.session, *ctx.prompter);
        return cmd->run(ctx, parser);
    } catch (const UsageError& e) {
        printErr(QStringLiteral("mirel-cli: ") + e.text);
        printErr(usage(parser));
        return 2;
    } catch (const CliExit& e) {
        return e.code;
    } catch (const db::DbError& e) {
        printErr(QStringLiteral("mirel-cli: database error %1: %2").arg(e.code()).arg(e.message()));
        return 1;
    }
}
