/*
 * Holds the table of sub-commands and the bodies of the commands implemented here: database setup,
 * saving a connection entry, users and passwords, the demo bank and reference lists. Commands()
 * builds the table once; FindCommand looks a command up by name, and AddCommandOptions registers
 * each option once in the parser of the whole line. Each body reads its options, throwing
 * UsageError for a bad command line, then calls ctx.connect and a core function. It prints results
 * to stdout and problems to stderr, and returns 0 on success or 1 on failure as the exit code.
 */
#include "CliCommands.h"

#include "ArchiveCommand.h"
#include "CliContext.h"
#include "CliHelp.h"
#include "CliOptions.h"
#include "ExcelCommand.h"
#include "ExcelLoadCommand.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "KonsolCommand.h"
#include "ReconcileCommand.h"
#include "PeriodCommand.h"
#include "PeriodOption.h"
#include "SignReleaseCommand.h"
#include "StderrProgress.h"
#include "TextImportCommand.h"
#include "UsersCommand.h"
#include "ValidateCommand.h"
#include "core/app/UserSetup.h"
#include "core/schema/Migrations.h"
#include "core/data/Settings.h"
#include "core/base/Progress.h"
#include "core/demo/DemoBank.h"
#include "core/reference/ReferenceLoader.h"
#include "core/report/ReportPeriod.h"
#include "core/workspace/PeriodChoice.h"

#include <QElapsedTimer>
#include <QSet>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace mirel::cli {

namespace {

int runInitDb(CliContext& ctx, const QCommandLineParser& p) {
    // The comparison is case-sensitive: only the exact words own or views pass, and own is the
    // table's default.
    const QString mode = p.value(QStringLiteral("shared-tables"));
    if (mode != QLatin1String("own") && mode != QLatin1String("views"))
        throw UsageError{QStringLiteral("--shared-tables takes own or views")};
    // connect(false) does not make the working database the default one; init-db may be the
    // command that creates it, as r.createdDatabase reports.
    ctx.connect(false);
    const InitDbReport r = InitWorkingDatabase(ctx.dm->con(), ctx.target.database, ctx.target.coreDatabase,
                                               mode == QLatin1String("views") ? SharedTables::Views
                                                                               : SharedTables::Own);
    // The schema versions before and after are printed, then one line for each migration applied,
    // each view made and each table kept.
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
    // The entry name is trimmed and upper-cased, so "main " is stored as MAIN. An empty name is a
    // usage error.
    const QString name = p.value(QStringLiteral("name")).trimmed().toUpper();
    if (name.isEmpty())
        throw UsageError{QStringLiteral("save-connection needs --name")};
    const QString ini = ctx.session.FileIni;
    const int index = ctx.session.KoneksiAktif;
    // The entry at the active connection index is read first; fields not set below keep their
    // stored values.
    ConnectionEntry e = ReadConnectionEntry(ini, index);
    e.name = name;
    e.host = ctx.target.options.host;
    e.port = QString::number(ctx.target.options.port);
    e.userName = ctx.target.options.user;
    e.password = ctx.target.options.password;
    e.databaseName = ctx.target.database;
    e.databaseCore = ctx.target.coreDatabase;
    // The entry is checked before anything is written, so a rejected entry leaves the ini file
    // untouched and the command exits 1.
    if (const QString problem = ConnectionEntryProblem(e); !problem.isEmpty()) {
        std::fprintf(stderr, "mirel-cli: %s; %s left as it was\n", qPrintable(problem), qPrintable(ini));
        return 1;
    }
    // A failed write also exits 1. The message is printed with the section name that the index
    // maps to.
    if (!WriteConnectionEntry(ini, index, e, false)) {
        std::fprintf(stderr, "mirel-cli: cannot write %s; it was left as it was\n", qPrintable(ini));
        return 1;
    }
    std::printf("saved %s as %s in %s\n", qPrintable(name), qPrintable(ConnectionSection(index)), qPrintable(ini));
    return 0;
}

// The password of add-user and set-password: never on the command line.
QString userPassword(const char* command) {
    // Only presence is checked: a variable that is set but empty passes and yields an empty
    // password. A missing variable is a usage error (exit 2).
    if (!qEnvironmentVariableIsSet("MIREL_USER_PASSWORD"))
        throw UsageError{QString::fromLatin1(command) + QStringLiteral(" reads the password from MIREL_USER_PASSWORD")};
    return qEnvironmentVariable("MIREL_USER_PASSWORD");
}

int runAddUser(CliContext& ctx, const QCommandLineParser& p) {
    const QString user = p.value(QStringLiteral("user")).trimmed();
    bool numeric = false;
    // Level only has to parse as an int; "abc" is refused, while 0 or a negative number passes on
    // to AddUser.
    const int level = p.value(QStringLiteral("level")).toInt(&numeric);
    const QString office = p.value(QStringLiteral("office")).trimmed();
    // No default office: the offices differ from bank to bank.
    if (user.isEmpty() || !numeric || office.isEmpty())
        throw UsageError{QStringLiteral("add-user needs --user NAME, --level N and --office CODE")};
    NewUser u;
    u.user = user;
    u.level = level;
    u.office = office;
    u.password = userPassword("add-user");
    ctx.connect(true);
    // AddUser reports failure as a non-empty message, which is printed with exit 1.
    const QString error = AddUser(*ctx.dm, u);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "mirel-cli: %s\n", qPrintable(error));
        return 1;
    }
    // The user name is printed in lower case.
    std::printf("user %s (level %d, office %s) stored in %s\n", qPrintable(user.toLower()), level,
                qPrintable(office), qPrintable(ctx.target.database));
    return 0;
}

int runSetPassword(CliContext& ctx, const QCommandLineParser& p) {
    const QString named = p.value(QStringLiteral("user")).trimmed();
    // --user wins over the positional form. In "set-password alice", positional argument 0 is the
    // command word, so value(1) gives "alice". With neither form given, value(1) returns an empty
    // string and the usage error follows.
    const QString user = named.isEmpty() ? p.positionalArguments().value(1).trimmed() : named;
    if (user.isEmpty())
        throw UsageError{QStringLiteral("set-password needs USER (or --user NAME)")};
    // The password is read before connecting, so a missing MIREL_USER_PASSWORD fails without a
    // connection.
    const QString password = userPassword("set-password");
    ctx.connect(true);
    const QString error = SetUserPassword(*ctx.dm, user, password);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "mirel-cli: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("password of user %s set in %s\n", qPrintable(user), qPrintable(ctx.target.database));
    return 0;
}


// Builds a demo-bank count option whose help shows the value as <n>.
QCommandLineOption number(const char* name, const char* description) {
    return {QString::fromLatin1(name), QString::fromLatin1(description), QStringLiteral("n")};
}

// When the option is absent, the fallback (the default already in DemoBankOptions) is returned.
// When it is present, the full int range is allowed, so WholeNumberOption only enforces a whole
// number, and limits are left to CreateDemoBank.
int demoCount(const QCommandLineParser& p, const char* name, int fallback) {
    const QString option = QString::fromLatin1(name);
    // The demo bank checks the ranges itself.
    return p.isSet(option) ? WholeNumberOption(p, option, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max(),
                                               QStringLiteral("--%1 takes a whole number").arg(option))
                           : fallback;
}

int runDemoBank(CliContext& ctx, const QCommandLineParser& p) {
    demo::DemoBankOptions o;
    if (p.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        // The seed is parsed as unsigned long long; text that does not parse is a usage error
        // before connecting.
        o.seed = p.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            throw UsageError{QStringLiteral("--seed takes a whole number")};
    }
    o.offices = demoCount(p, "offices", o.offices);
    o.loans = demoCount(p, "loans", o.loans);
    o.savings = demoCount(p, "savings", o.savings);
    o.deposits = demoCount(p, "deposits", o.deposits);
    o.months = demoCount(p, "months", o.months);
    // The period is set only when given, so the options' own default month stays otherwise.
    if (p.isSet(QStringLiteral("period"))) {
        o.period = GivenMonth(p);
    }
    // connect(false): the demo bank is written into the core database, not the working one.
    ctx.connect(false);
    StderrProgress progress;
    QElapsedTimer clock;
    clock.start();
    std::optional<demo::DemoBankReport> report;
    // DemoOptionsError, such as a count out of range, becomes a UsageError, so it exits 2 like any
    // other bad option.
    try {
        report = demo::CreateDemoBank(*ctx.dm, o, progress);
    } catch (const demo::DemoOptionsError& e) {
        throw UsageError{QString::fromUtf8(e.what())};
    }
    // No report means no demo bank was made; the core database is unchanged and the command still
    // exits 0.
    if (!report) {
        std::printf("core database %s left as it was\n", qPrintable(ctx.target.coreDatabase));
        return 0;
    }
    // clock.elapsed() is in milliseconds, so 12345 ms prints as "12.3 s".
    std::printf("demo bank in %s: seed %llu, history %s .. %s, period %s, %lld rows in %.1f s\n",
                qPrintable(ctx.target.coreDatabase), static_cast<unsigned long long>(o.seed),
                qPrintable(report->firstDay.toString(Qt::ISODate)), qPrintable(report->lastDay.toString(Qt::ISODate)),
                qPrintable(report->period.toString(Qt::ISODate)), static_cast<long long>(report->totalRows()),
                double(clock.elapsed()) / 1000.0);
    // Every demo user is listed with its password, left-aligned in six columns.
    for (const demo::DemoUser& u : demo::kDemoUsers)
        std::printf("user %-6s password %s (%s)\n", u.user, u.password, u.name);
    // The windows open on the bank's month, not on the first month of the report set.
    const QString period = report->period.toString(Qt::ISODate);
    // StoreReportPeriod is called only when the period table exists. If the table is missing or
    // the store fails, the command prints the set-period step instead, and still exits 0.
    if (HasReportPeriodTable(*ctx.dm) && StoreReportPeriod(*ctx.dm, ReportMonth(report->period)))
        std::printf("report period %s stored in %s\n", qPrintable(period), qPrintable(ctx.target.database));
    else
        std::printf("report period: after init-db, mirel-cli set-period %s\n", qPrintable(period));
    return 0;
}

int runLoadReference(CliContext& ctx, const QCommandLineParser& p) {
    const QString dir = p.positionalArguments().value(1);
    // A name of only blanks is refused, but dir itself is passed untrimmed to the loader.
    if (dir.trimmed().isEmpty())
        throw UsageError{QStringLiteral("load-reference needs DIR, the folder of the lists (a blank name is none)")};
    ctx.connect(true);
    StderrProgress progress;
    reference::ReferenceLoadReport r;
    // Only std::runtime_error is turned into exit 1; any other exception leaves this function.
    try {
        r = reference::LoadReferenceDirectory(ctx.dm->con(), dir, progress);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mirel-cli: %s\n", e.what());
        return 1;
    }
    // Loaded tables are printed even when other tables had problems. Each problem goes to stderr,
    // and any problem makes the exit code 1.
    for (const reference::LoadedTable& t : r.loaded)
        std::printf("%s: %lld rows\n", qPrintable(t.table), static_cast<long long>(t.rows));
    for (const reference::ReferenceProblem& problem : r.problems)
        std::fprintf(stderr, "mirel-cli: %s\n", qPrintable(problem.toString()));
    if (!r.ok())
        std::fprintf(stderr, "mirel-cli: %zu table(s) loaded; tables with problems were left unchanged\n",
                     r.loaded.size());
    return r.ok() ? 0 : 1;
}

} // namespace

// The table is a function-local static built on the first call and kept for the whole run, so
// FindCommand can return pointers into it. Each entry lists name, summary, options, body, then the
// optional argument text and the offline flag; only sign-release and help set offline to true.
const std::vector<CliCommand>& Commands() {
    static const std::vector<CliCommand> commands = {
        {QStringLiteral("init-db"),
         QStringLiteral("Create or upgrade the working database (idempotent)."),
         {{QStringLiteral("shared-tables"),
           QStringLiteral("Core-banking tables as own tables (own) or as views onto the core database (views)."),
           QStringLiteral("own|views"), QStringLiteral("own")}},
         runInitDb},
        {QStringLiteral("save-connection"),
         QStringLiteral("Store the connection options (password from MIREL_DB_PASSWORD) as entry --connection."),
         {{QStringLiteral("name"), QStringLiteral("Name of the connection entry."), QStringLiteral("name")}},
         runSaveConnection},
        {QStringLiteral("add-user"),
         QStringLiteral("Create a user of the program (password from MIREL_USER_PASSWORD); an existing user name or "
                        "user id is refused."),
         {UserOption(),
          {QStringLiteral("level"), QStringLiteral("1 = administrator, 2 and up = users."), QStringLiteral("n")},
          OfficeOption(QStringLiteral("The user's office, a kode_kantor of app_kode_kantor (required)."))},
         runAddUser},
        {QStringLiteral("set-password"),
         QStringLiteral("Set an existing user's password (from MIREL_USER_PASSWORD) and its validity to 2099-12-31."),
         {UserOption()}, runSetPassword, QStringLiteral("[USER]")},
        {QStringLiteral("users"),
         QStringLiteral("The user groups and the users, one line each (level, office, group, blocked, expiry)."), {},
         RunUsersCommand},
        {QStringLiteral("grant"),
         QStringLiteral("Grant menu rights to a user or a group (a group's members above level 1 too); MENU is a menu "
                        "code or name; an unknown one, a blocked or expired user and an administrator are refused."),
         {}, RunGrantCommand, QStringLiteral("USER|GROUP MENU...")},
        {QStringLiteral("revoke"),
         QStringLiteral("Take menu rights from a user or a group (and from the group's members above level 1)."), {},
         RunRevokeCommand, QStringLiteral("USER|GROUP MENU...")},
        {QStringLiteral("copy-rights"),
         QStringLiteral("Replace the rights of --to by those of --from (a group's members are not touched); copying "
                        "to oneself, to a blocked or expired user and to an administrator is refused."),
         CopyRightsOptions(), RunCopyRightsCommand},
        {QStringLiteral("block"), QStringLiteral("Block a user: he can no longer log in."), {}, RunBlockCommand,
         QStringLiteral("USER")},
        {QStringLiteral("unblock"), QStringLiteral("Unblock a user."), {}, RunUnblockCommand, QStringLiteral("USER")},
        {QStringLiteral("demo-bank"),
         QStringLiteral("(Re)create the core-banking database as a generated demo bank (same seed, same bank)."),
         {number("seed", "Random seed (default 20241231)."),
          number("offices", "Head office and branches, each with a cash office (default 3)."),
          number("loans", "Loan accounts (default 2000)."), number("savings", "Savings accounts (default 3000)."),
          number("deposits", "Time deposits (default 1000)."),
          number("months", "Months of history ending at the period (default 12)."),
          PeriodOption(QStringLiteral("Last month end of the history (default 2024-12-31)."))},
         runDemoBank},
        {QStringLiteral("load-reference"),
         QStringLiteral("Replace reference lists from DIR/<table>.tsv files, each table whole or not at all."), {},
         runLoadReference, QStringLiteral("DIR")},
        {QStringLiteral("export-all"),
         QStringLiteral("Write the month's regulator files to --out DIR [--period YYYY-MM-DD] [--kind 0|1|2|3] "
                        "[--correction N] [--letter TEXT]; an archived month needs --yes."),
         ExportOptions(), RunExportAllCommand},
        {QStringLiteral("validate"),
         QStringLiteral("Check the month's forms before they are sent [--period YYYY-MM-DD] [--form NNNN ...] "
                        "[--format text|csv|json|html] [--out FILE]: a finding per line; exit 4 when errors were "
                        "found (warnings alone exit 0)."),
         ValidateOptions(), RunValidateCommand},
        {QStringLiteral("export-excel"),
         QStringLiteral("Write the month's workbooks, one per form, to --out DIR [--period YYYY-MM-DD] "
                        "[--kind 0|1|2|3] [--correction N]; or one list's workbook: --form NNNN --file F "
                        "[--office CODE] (asks before replacing F unless --yes)."),
         ExportExcelOptions(), RunExportExcelCommand},
        {QStringLiteral("import-txt"),
         QStringLiteral("Replace a form table's rows by the records of its regulator file FILE (all lines or none); "
                        "asks first unless --yes."),
         {}, RunImportTextCommand, QStringLiteral("FORM FILE")},
        {QStringLiteral("load-excel"),
         QStringLiteral("Load a form's sheet from the Excel workbook FILE (.xls or .xlsx; forms ") + ExcelLoadForms() +
             QStringLiteral("): every row checked first, then all rows or none; asks first unless --yes."),
         {}, RunExcelLoadCommand, QStringLiteral("FORM FILE")},
        {QStringLiteral("import-all"),
         QStringLiteral("Read the month's regulator files back from --from DIR [--period YYYY-MM-DD] [--kind 0|1|2|3] "
                        "[--correction N]: every form with a file, all or none; an archived month is refused."),
         ImportAllOptions(), RunImportAllCommand},
        {QStringLiteral("import"),
         QStringLiteral("Import a form from the core-banking ledger (") + ImportableForms() +
             QStringLiteral(") for --office CODE or every branch, in the month of --period YYYY-MM-DD "
                            "(default: the stored report period)."),
         ImportOptions(), RunImport, QStringLiteral("FORM")},
        {QStringLiteral("reconcile"),
         QStringLiteral("Show a list's figures beside the ledger (forms ") + ReconciledForms() +
             QStringLiteral(") for --office CODE or every office (the default); a difference is marked *."),
         {OfficeOption(QStringLiteral("The branch, by its regulator's or its office code (default: every office)."))},
         RunReconcileCommand, QStringLiteral("FORM")},
        {QStringLiteral("adjust"),
         QStringLiteral("Correct a list's figure toward the ledger for --office CODE, as the list's Adj button does "
                        "(0600: provisi, biaya, ckpn, pyad; 0500: jumlah, ckpn, pyad); asks first unless --yes; prints what is left."),
         {OfficeOption(QStringLiteral("The branch, by its regulator's or its office code."))}, RunAdjustCommand,
         QStringLiteral("FORM CORRECTION")},
        {QStringLiteral("konsol"),
         QStringLiteral("View Konsol of Form 0100, Update Konsol of Form 0101 or 0200, in the month of --period "
                        "YYYY-MM-DD (default: the stored report period)."),
         {MonthOption()}, RunKonsolCommand, QStringLiteral("FORM")},
        {QStringLiteral("save-point"),
         QStringLiteral("Save Point: every form table copied into the month's restore-point tables [--period "
                        "YYYY-MM-DD] [--kind 0|1|2|3] [--correction N]."),
         {MonthOption(), KindOption(), CorrectionOption()}, RunSavePointCommand},
        {QStringLiteral("update-status"),
         QStringLiteral("Update Status: the month's restore points into the archive under its archive code "
                        "[--period YYYY-MM-DD] [--kind 0|1|2|3] [--correction N]."),
         {MonthOption(), KindOption(), CorrectionOption()}, RunUpdateStatusCommand},
        {QStringLiteral("restore-point"),
         QStringLiteral("Restore Point: the form tables back from the restore-point tables of the month of "
                        "--archive CODE [--correction N]; the period becomes that month."),
         {ArchiveOption(), CorrectionOption()}, RunRestorePointCommand},
        {QStringLiteral("restore-data"),
         QStringLiteral("Restore Data: the form tables back from the archive --archive CODE, its month's restore "
                        "points made again [--correction N]; the period becomes that month."),
         {ArchiveOption(), CorrectionOption()}, RunRestoreDataCommand},
        {QStringLiteral("archives"), QStringLiteral("The archive list (mirel_backup_log), one line per archive code."),
         {}, RunArchivesCommand},
        {QStringLiteral("change-month"),
         QStringLiteral("Ganti Bulan: the stored period moves to the next month once Update Status has archived it "
                        "[--kind 0|1|2|3] [--correction N]."),
         {KindOption(), CorrectionOption()}, RunChangeMonthCommand},
        {QStringLiteral("period"), QStringLiteral("Print the stored report period."), {}, RunPeriodCommand},
        {QStringLiteral("set-period"),
         QStringLiteral("Store the month end of DATE (YYYY-MM-DD) as the report period; an archived month is "
                        "refused (Restore Data brings it back)."),
         {}, RunSetPeriodCommand, QStringLiteral("DATE")},
        {QStringLiteral("sign-release"),
         QStringLiteral("Print RELEASE.ini with the SHA-256 of ARCHIVE and an Ed25519 signature made with "
                        "--key, ready for the update server (no settings or server needed)."),
         SignReleaseOptions(), RunSignReleaseCommand, QStringLiteral("RELEASE.ini ARCHIVE"), true},
        {QStringLiteral("help"), QStringLiteral("The commands, or the options of COMMAND."), {}, RunHelpCommand,
         QStringLiteral("[COMMAND]"), true},
    };
    return commands;
}

// The search is linear and compares names exactly, so the case must match. An unknown name returns
// nullptr.
const CliCommand* FindCommand(const QString& name) {
    for (const CliCommand& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// Options are deduplicated by their first name only. When two commands share an option, for
// example the month option of konsol, save-point and update-status, only the first declaration
// reaches the parser and later ones are skipped.
void AddCommandOptions(QCommandLineParser& p) {
    QSet<QString> added;
    for (const CliCommand& c : Commands())
        for (const QCommandLineOption& o : c.options)
            if (!added.contains(o.names().constFirst())) {
                added.insert(o.names().constFirst());
                p.addOption(o);
            }
}

} // namespace mirel::cli
