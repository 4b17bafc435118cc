// The Debian package as a bank's IT staff install it: lintian finds no error,
// dpkg installs it into a scratch root, the installed programs report the
// build's version, keep their settings in the user's folder, create a working
// database on the test server, and their manual pages render.
#include "Version.h"
#include "core/data/Db.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// A code of -1 marks a program that did not finish in time or did not exit normally.
struct Run {
    int code = -1;
    QString out;
};

// The channels are merged, so out holds standard output and errors in the order they were written.
// The wait is 300000 ms (five minutes); a time-out or crash returns -1 with whatever output was
// read.
Run Exec(const QString& program, const QStringList& args,
         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(p.readAll())};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

} // namespace

// The package path and the scratch root are shared by all tests; the root is deleted with the
// object.
class PackageTest : public QObject {
    Q_OBJECT
    QString deb;
    QTemporaryDir root;

    // Maps a path inside the package onto the scratch root, e.g. "/usr/bin/mirel" to root.path() +
    // "/usr/bin/mirel".
    QString installed(const char* path) const { return root.path() + QString::fromLatin1(path); }
    // HOME lies inside the root, and XDG_CONFIG_HOME is removed so the configuration falls back to
    // HOME/.config, the folder the save-connection check opens. The offscreen platform lets the
    // GUI program answer --version without a display.
    QProcessEnvironment userEnv() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), installed("/home/staf"));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("MIREL_DB_PASSWORD"), ServerOptions().password);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private slots:
    void initTestCase() {
        const QDir dir(qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/build/package"));
        // The first package that matches the pattern is the one tested.
        const QStringList debs = dir.entryList({QStringLiteral("mirel_*_amd64.deb")}, QDir::Files);
        // Without a package, the whole class is skipped, unless MIREL_REQUIRE_PACKAGE is set, in
        // which case it fails.
        if (debs.isEmpty()) {
            if (qEnvironmentVariableIsSet("MIREL_REQUIRE_PACKAGE"))
                QFAIL(qPrintable(QStringLiteral("no package in ") + dir.path()));
            QSKIP("no package built: scripts/package builds it (scripts/test does)");
        }
        deb = dir.filePath(debs.first());
        QVERIFY(root.isValid());
        // An empty package database of the scratch root; its libraries are the machine's.
        for (const char* d : {"/var/lib/dpkg/info", "/var/lib/dpkg/updates", "/var/lib/dpkg/triggers", "/home/staf"})
            QVERIFY(QDir().mkpath(installed(d)));
        // dpkg needs these two files, even empty, to treat the root as a package database with
        // nothing installed.
        for (const char* f : {"/var/lib/dpkg/status", "/var/lib/dpkg/available"}) {
            QFile file(installed(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // --force-depends is needed because the scratch root's database lists none of the
        // package's dependencies. --log=/dev/null keeps dpkg from writing a log.
        const Run r = Exec(QStringLiteral("dpkg"), {QStringLiteral("--root=") + root.path(),
                                                    QStringLiteral("--force-depends"), QStringLiteral("--log=/dev/null"),
                                                    QStringLiteral("-i"), deb});
        QVERIFY2(r.code == 0, qPrintable(r.out));
    }

    void lintianFindsNoError() {
        // --fail-on error makes lintian exit non-zero on any error tag. Its output is also
        // searched for "E: " lines.
        const Run r = Exec(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), deb});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("E: ")), qPrintable(r.out));
    }

    void programsReportTheBuildsVersion_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("mirel-cli") << "mirel-cli";
        QTest::newRow("mirel") << "mirel";
    }
    void programsReportTheBuildsVersion() {
        QFETCH(QString, program);
        const Run r = Exec(installed("/usr/bin/") + program, {QStringLiteral("--version")}, userEnv());
        QCOMPARE(r.code, 0);
        // The trimmed output must be exactly the program name, a space and the build's version,
        // e.g. "mirel-cli " followed by MIREL_VERSION.
        QCOMPARE(r.out.trimmed(), program + QLatin1Char(' ') + QStringLiteral(MIREL_VERSION));
    }

    void installedCliWorksAgainstTheServer() {
        const db::ConnectOptions o = ServerOptions();
        // A unique name keeps runs apart. The core database takes the same name with "_core"
        // added.
        const QString name = UniqueDatabaseName(QStringLiteral("pkg"));
        const QStringList server{QStringLiteral("--host"), o.host, QStringLiteral("--port"), QString::number(o.port),
                                 QStringLiteral("--db-user"), o.user, QStringLiteral("--database"), name,
                                 QStringLiteral("--core-database"), name + QStringLiteral("_core")};
        const QString cli = installed("/usr/bin/mirel-cli");
        Run r = Exec(cli, server + QStringList{QStringLiteral("init-db")}, userEnv());
        db::Connection c;
        c.open(o);
        db::Result count = c.query(
            QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='%1'").arg(name));
        const QString tables = count.next() ? count.text(0) : QString();
        c.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
        c.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_core`").arg(name));
        QVERIFY2(r.code == 0, qPrintable(r.out));
        // A working database created by init-db holds more than 40 tables.
        QVERIFY2(tables.toInt() > 40, qPrintable(tables));

        // Settings go to the user's folder, never beside the installed program.
        r = Exec(cli, server + QStringList{QStringLiteral("save-connection"), QStringLiteral("--name"),
                                           QStringLiteral("PUSAT")},
                 userEnv());
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QFile ini(installed("/home/staf/.config/mirel/mirel.ini"));
        QVERIFY2(ini.open(QIODevice::ReadOnly), qPrintable(ini.fileName()));
        QVERIFY(ini.readAll().contains("Name=PUSAT"));
        // Nothing may be written next to the installed binary.
        QVERIFY(!QFile::exists(installed("/usr/bin/mirel.ini")));
    }

    void manualPagesRender_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("mentions"); // texts that only the program's own help holds
        // mirel-cli's page holds each command's help too (here import's --all-offices).
        QTest::newRow("mirel-cli") << "mirel-cli" << QStringList{"export-all", "Every branch (the default)."};
        QTest::newRow("mirel") << "mirel" << QStringList{"screenshot", "MIREL_PASSWORD"};
    }
    void manualPagesRender() {
        QFETCH(QString, page);
        QFETCH(QStringList, mentions);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With cat as pager, man writes the page straight to the captured output. MANWIDTH fixes
        // the line width whatever terminal runs the test.
        env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
        // -l renders the file inside the scratch root rather than a page found on the machine's
        // own manual path.
        const Run r = Exec(QStringLiteral("man"), {QStringLiteral("-l"), installed("/usr/share/man/man1/") + page +
                                                                           QStringLiteral(".1.gz")},
                           env);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        for (const QString& text : mentions)
            QVERIFY2(r.out.contains(text), qPrintable(text + QStringLiteral(" in\n") + r.out));
        // Each rendered page must carry the build's version.
        QVERIFY2(r.out.contains(QStringLiteral(MIREL_VERSION)), qPrintable(r.out));
    }

    void desktopEntryAndDocuments() {
        // Each file the desktop and documentation parts of the package must install; a missing one
        // is named in the failure.
        for (const char* f : {"/usr/share/applications/mirel.desktop", "/usr/share/icons/hicolor/scalable/apps/mirel.svg",
                              "/usr/share/doc/mirel/mirel.ini.example", "/usr/share/doc/mirel/copyright",
                              "/usr/share/doc/mirel/changelog.gz"})
            QVERIFY2(QFile::exists(installed(f)), f);
    }
};

MIREL_TEST(PackageTest)
#include "tst_package.moc"
