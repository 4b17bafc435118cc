#include "CliCommands.h"

#include "CliContext.h"
#include "data/Migrations.h"
#include "data/Settings.h"

#include <cstdio>

namespace mirel::cli {

namespace {

int runInitDb(CliContext& ctx, const QCommandLineParser& p) {
    const QString mode = p.value(QStringLiteral("shared-tables"));
    if (mode != QLatin1String("own") && mode != QLatin1String("views"))
        throw UsageError{QStringLiteral("--shared-tables takes own or views")};
    ctx.connect(false);
    const InitDbReport r = InitWorkingDatabase(ctx.dm->con(), ctx.target.database, ctx.target.coreDatabase,
                                               mode == QLatin1String("views") ? SharedTables::Views
                                                                               : SharedTables::Own);
    std::printf("database %s%s, schema version %d -> %d\n", qPrintable(ctx.target.database),
                r.createdDatabase ? " created" : "", r.versionBefore, r.versionAfter);
    for (const QString& m : r.applied)
        std::printf("applied %s\n", qPrintable(m));
    for (const QString& v : r.viewsMade)
        std::printf("view %s -> %s.%s\n", qPrintable(v), qPrintable(ctx.target.coreDatabase), qPrintable(v));
    for (const QString& k : r.keptTables)
        std::printf("kept own table %s (it holds data; not replaced by a view)\n", qPrintable(k));
    return 0;
}

int runSaveConnection(CliContext& ctx, const QCommandLineParser& p) {
    const QString name = p.value(QStringLiteral("name")).trimmed().toUpper();
    if (name.isEmpty())
        throw UsageError{QStringLiteral("save-connection needs --name")};
    const QString ini = ctx.session.FileIni;
    const int index = ctx.session.KoneksiAktif;
    ConnectionEntry e = ReadConnectionEntry(ini, index);
    e.name = name;
    e.host = ctx.target.options.host;
    e.port = QString::number(ctx.target.options.port);
    e.userName = ctx.target.options.user;
    e.password = ctx.target.options.password;
    e.databaseName = ctx.target.database;
    e.databaseCore = ctx.target.coreDatabase;
    if (!WriteConnectionEntry(ini, index, e, false)) {
        std::fprintf(stderr, "mirel-cli: cannot write %s\n", qPrintable(ini));
        return 1;
    }
    std::printf("saved %s as %s in %s\n", qPrintable(name), qPrintable(ConnectionSection(index)), qPrintable(ini));
    return 0;
}

} // namespace

const std::vector<CliCommand>& Commands() {
    static const std::vector<CliCommand> commands = {
        {QStringLiteral("init-db"),
         QStringLiteral("Create or upgrade the working database (idempotent)."),
         [](QCommandLineParser& p) {
             p.addOption({QStringLiteral("shared-tables"),
                          QStringLiteral("Core-banking tables as own tables (own) or as views onto the core "
                                         "database (views)."),
                          QStringLiteral("own|views"), QStringLiteral("own")});
         },
         runInitDb},
        {QStringLiteral("save-connection"),
         QStringLiteral("Store the connection options (password from MIREL_DB_PASSWORD) as entry --connection."),
         [](QCommandLineParser& p) {
             p.addOption({QStringLiteral("name"), QStringLiteral("Name of the connection entry."),
                          QStringLiteral("name")});
         },
         runSaveConnection},
    };
    return commands;
}

} // namespace mirel::cli
