// `mirel-cli help`: the command list, and for each command the options that
// command declares and no other (one parser holds every command's options, so
// a help built from it would show them all); an unknown command is a bad
// command line.
#include "CliRun.h"
#include "support/TestRegistry.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>

using namespace mirel::test;

namespace {

// Every command and the options it takes.
const QMap<QString, QStringList>& expectedOptions() {
    // Each command, mapped to its options in the order its help lists them. The whole list is
    // compared, so a missing, extra or reordered option fails.
    static const QMap<QString, QStringList> options{
        {"init-db", {"--shared-tables"}},
        {"save-connection", {"--name"}},
        {"add-user", {"--user", "--level", "--office"}},
        {"set-password", {"--user"}},
        {"users", {}},
        {"grant", {}},
        {"revoke", {}},
        {"copy-rights", {"--from", "--to"}},
        {"block", {}},
        {"unblock", {}},
        {"demo-bank", {"--seed", "--offices", "--loans", "--savings", "--deposits", "--months", "--period"}},
        {"load-reference", {}},
        {"export-all", {"--out", "--period", "--kind", "--correction", "--letter", "--validate"}},
        {"export-excel", {"--out", "--period", "--kind", "--correction", "--form", "--file", "--office"}},
        {"validate", {"--period", "--form", "--format", "--out"}},
        {"import-txt", {}},
        {"load-excel", {}},
        {"import-all", {"--from", "--period", "--kind", "--correction"}},
        {"import", {"--office", "--all-offices", "--period"}},
        {"konsol", {"--period"}},
        {"reconcile", {"--office"}},
        {"adjust", {"--office"}},
        {"save-point", {"--period", "--kind", "--correction"}},
        {"update-status", {"--period", "--kind", "--correction"}},
        {"restore-point", {"--archive", "--correction"}},
        {"restore-data", {"--archive", "--correction"}},
        {"archives", {}},
        {"change-month", {"--kind", "--correction"}},
        {"period", {}},
        {"set-period", {}},
        {"sign-release", {"--key"}},
        {"help", {}},
    };
    return options;
}

// The options a help text lists: the lines that start with an option.
QStringList listedOptions(const QString& help) {
    // Takes every line that starts with two spaces and then --; only the option name is captured.
    QStringList out;
    static const QRegularExpression line(QStringLiteral("^  (--[a-z-]+)"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(help); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Runs mirel-cli with no ini file or database arguments, since help needs neither.
CliRun cli(const QStringList& args) { return RunProgram(QStringLiteral("mirel-cli"), args); }

} // namespace

class CliHelpTest : public QObject {
    Q_OBJECT

private slots:
    void listsEveryCommand() {
        const CliRun r = cli({QStringLiteral("help")});
        QCOMPARE(r.code, 0);
        QStringList names;
        // Command lines start with two spaces and a lowercase letter. Option lines start with --,
        // so they do not match.
        static const QRegularExpression line(QStringLiteral("^  ([a-z][a-z-]*)"), QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(r.out); it.hasNext();)
            names << it.next().captured(1);
        // QMap keys come out already sorted, so after names is sorted too, the comparison is exact
        // as a set and fails on any duplicate.
        QStringList expected = expectedOptions().keys();
        names.sort();
        QCOMPARE(names, expected);
    }

    void commandShowsItsOwnOptions_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        // One data row per command, named after the command.
        for (auto it = expectedOptions().cbegin(); it != expectedOptions().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }
    void commandShowsItsOwnOptions() {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        // `help NAME` and `NAME --help` say the same.
        for (const QStringList& args : {QStringList{QStringLiteral("help"), command},
                                        QStringList{command, QStringLiteral("--help")}}) {
            const CliRun r = cli(args);
            QCOMPARE(r.code, 0);
            QVERIFY2(r.out.startsWith(QStringLiteral("Usage: mirel-cli [global options] ") + command), qPrintable(r.out));
            // Compared in order: the options must appear as the map lists them, and no others.
            QCOMPARE(listedOptions(r.out), options);
            QVERIFY(r.err.isEmpty());
        }
    }

    void unknownCommandIsABadCommandLine() {
        // An unknown name after help is treated as a bad command line, exit 2.
        const CliRun r = cli({QStringLiteral("help"), QStringLiteral("export-nothing")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("unknown command: export-nothing")), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("import FORM"))); // the list of what there is
        QVERIFY(r.out.isEmpty());
    }

    // The help of the whole program keeps to the options before the command.
    void programHelpListsNoCommandOption() {
        // --core-database is a global option, so the program help must list it.
        const CliRun r = cli({QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("--core-database")));
        QVERIFY(r.out.contains(QStringLiteral("export-all")));
        // These three belong to init-db, import and the restore commands, so the program help must
        // not list them as options.
        for (const QString& option : {QStringLiteral("--shared-tables"), QStringLiteral("--all-offices"),
                                      QStringLiteral("--archive")})
            QVERIFY2(!listedOptions(r.out).contains(option), qPrintable(option));
    }
};

MIREL_TEST(CliHelpTest)
#include "tst_cli_help.moc"
