// mirel-cli: the system's operations without windows, for scheduled runs and admins.
#include "CliCommands.h"
#include "CliContext.h"
#include "CliHelp.h"
#include "CliOptions.h"
#include "core/base/SystemInfo.h"
#include "core/data/ConnectionTarget.h"
#include "core/data/IniFile.h"
#include "core/data/DbErrorText.h"
#include "core/data/Settings.h"
#include "core/schema/Migrations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

using namespace mirel;
using namespace mirel::cli;

namespace {

// Converts the text to the local 8-bit encoding for the terminal and adds a newline.
void printErr(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }

// Collects only the connection options actually given and leaves the other optionals empty for
// ResolveConnection.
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
    // The port is read as a whole number from 1 to 65535; the given message is used for a bad
    // value.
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
                     .arg(DescribeServer(target.options), dm->masked(e.message())));
        throw CliExit{1};
    }
    // With useDatabase false the run stops at the server connection: no database is selected and
    // no schema is checked.
    if (!useDatabase)
        return;
    dm->con().selectDatabase(target.database);
    // Statements of a newer schema on an older database would fail halfway.
    if (const SchemaStatus schema = ReadSchemaStatus(dm->con(), target.database); !schema.current()) {
        printErr(QStringLiteral("mirel-cli: ") + SchemaBehindMessage(target.database, schema) +
                 QStringLiteral(" Run mirel-cli init-db to upgrade it; nothing was changed."));
        throw CliExit{1};
    }
}

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirel-cli"));
    QCoreApplication::setApplicationVersion(GetAppVersion());

    QCommandLineParser parser;
    // A single-dash word such as -help is read as a long option, not as bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddGlobalOptions(parser);
    // Every command's options are known up front, so one pass parses the line.
    AddCommandOptions(parser);

    // cmd is declared outside the try so that the usage handler can print the command's own help.
    const CliCommand* cmd = nullptr;
    // ctx outlives the try so that the handlers can mask messages through ctx.dm once it exists.
    CliContext ctx;
    try {
        if (!parser.parse(app.arguments()))
            throw UsageError{parser.errorText()};
        const QStringList pos = parser.positionalArguments();
        cmd = pos.isEmpty() ? nullptr : FindCommand(pos[0]);
        // --help is honoured before the argument checks, so help works even when arguments are
        // missing.
        if (parser.isSet(QStringLiteral("help"))) {
            std::printf("%s", qPrintable(cmd ? CommandHelp(*cmd) : Usage()));
            return 0;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            std::printf("mirel-cli %s\n", qPrintable(GetAppVersion()));
            return 0;
        }
        if (pos.isEmpty())
            throw UsageError{QStringLiteral("no command given")};
        if (!cmd)
            throw UsageError{QStringLiteral("unknown command: ") + pos[0]};
        // The command's argument synopsis decides how many arguments it takes. Bracketed words are
        // optional, and a last word ending in ... allows any number. For "FORM [FILE]", pos may
        // hold 2 or 3 entries, counting the command word.
        const QStringList words = cmd->argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto optional = std::count_if(words.begin(), words.end(),
                                            [](const QString& w) { return w.startsWith(QLatin1Char('[')); });
        const bool variadic = !words.isEmpty() && words.last().endsWith(QStringLiteral("..."));
        if (!variadic && pos.size() > 1 + words.size())
            throw UsageError{QStringLiteral("unexpected arguments: ") + pos.mid(1 + words.size()).join(' ')};
        // words.mid(pos.size() - 1) names the missing words. For "FORM CORRECTION" with only FORM
        // given, pos.size() is 2 and the message names CORRECTION.
        if (pos.size() < 1 + words.size() - optional)
            throw UsageError{pos[0] + QStringLiteral(" needs ") + words.mid(pos.size() - 1).join(QLatin1Char(' '))};

        // Offline commands run before the ini file is read or any DataModule exists, so ctx.dm is
        // still null for them.
        if (cmd->offline)
            return cmd->run(ctx, parser);
        ctx.session.FileIni = parser.isSet(QStringLiteral("ini")) ? parser.value(QStringLiteral("ini")) : DefaultIniPath();
        // The application folder is the ini file's folder with a trailing slash.
        ctx.session.FolderAplikasi = QFileInfo(ctx.session.FileIni).absolutePath() + QLatin1Char('/');
        if (const QString problem = IniFileProblem(ctx.session.FileIni); !problem.isEmpty()) {
            printErr(QStringLiteral("mirel-cli: ") + problem);
            return 1;
        }
        // --connection counts from 1 on the line and is stored counting from 0: --connection 3
        // selects entry 2.
        int entry = 0;
        if (parser.isSet(QStringLiteral("connection")))
            entry = WholeNumberOption(parser, QStringLiteral("connection"), 1, MaxConnectionEntries,
                                      QStringLiteral("--connection takes a number from 1 to 25")) -
                    1;
        ctx.session.KoneksiAktif = entry;
        ctx.target = ResolveConnection(ctx.session.FileIni, entry, overridesFrom(parser));
        // Both names are checked, whether they came from the ini file or from the overrides.
        if (!db::IsPlainName(ctx.target.database) || !db::IsPlainName(ctx.target.coreDatabase))
            throw UsageError{QStringLiteral("database names may hold only letters, digits and _")};
        ctx.session.NamaDatabase = ctx.target.database;
        ctx.session.NamaDatabaseCore = ctx.target.coreDatabase;
        ctx.session.VersiAplikasi = GetAppVersion();
        // The prompter is created before the DataModule that is given it; --yes is passed on to
        // the prompter.
        ctx.prompter = std::make_unique<CliPrompter>(parser.isSet(QStringLiteral("yes")));
        ctx.dm = std::make_unique<DataModule>(ctx.session, *ctx.prompter);
        return cmd->run(ctx, parser);
    } catch (const UsageError& e) {
        printErr(QStringLiteral("mirel-cli: ") + e.text);
        printErr(cmd ? CommandHelp(*cmd) : Usage());
        return 2;
    } catch (const CliExit& e) {
        return e.code;
    } catch (const db::DbError& e) {
        const QString text = db::DescribeDbError(e);
        printErr(QStringLiteral("mirel-cli: database error %1: %2")
                     .arg(e.code())
                     .arg(ctx.dm ? ctx.dm->masked(text) : text));
        return 1;
    } catch (const std::exception& e) {
        // Installation data a command did not expect (a registry row, a lookup
        // name): its message, never an abort.
        const QString text = QString::fromUtf8(e.what());
        printErr(QStringLiteral("mirel-cli: ") + (ctx.dm ? ctx.dm->masked(text) : text));
        return 1;
    }
}
