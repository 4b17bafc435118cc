#include "CliCommands.h"

#include "CliContext.h"
#include "data/Migrations.h"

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
    };
    return commands;
}

} // namespace mirel::cli
