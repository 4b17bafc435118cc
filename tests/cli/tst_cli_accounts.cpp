// Accounts, settings and reference folders from the command line: add-user
// creates or refuses (never another user's row, never an office),
// set-password changes one user's password, save-connection writes a whole
// entry or nothing, --ini must name a regular file, load-reference a folder.
#include "CliRun.h"
#include "core/base/Cipher.h"
#include "core/base/Dates.h"
#include "core/schema/Migrations.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace mirel;
using namespace mirel::test;

namespace {

// mirel-cli with the given environment.
CliRun runCli(const QStringList& args, const QProcessEnvironment& env) {
    // Starts the program by name with the environment the caller built. Each test builds its own,
    // so a user password reaches the child only in the cases that pass one.
    return RunProgram(QStringLiteral("mirel-cli"), args, env);
}

// Builds the child's environment. The database password is always set. MIREL_USER_PASSWORD is
// first removed, so a value inherited from the test process never leaks in, and it is inserted
// again only when the argument is not null.
QProcessEnvironment environment(const QString& userPassword = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIREL_DB_PASSWORD"), ServerOptions().password);
    env.remove(QStringLiteral("MIREL_USER_PASSWORD"));
    if (!userPassword.isNull())
        env.insert(QStringLiteral("MIREL_USER_PASSWORD"), userPassword);
    return env;
}

// Returns the file-type bits of the path itself, not of a symlink target, because lstat does not
// follow links. It returns 0 when the path cannot be examined. Tests compare this before and after
// a run to show that the path was not replaced or removed.
mode_t typeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Reads the whole file. A file that cannot be opened yields a marker text instead of empty bytes,
// so a missing file never compares equal to an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Shares one test database across all cases. initTestCase builds a core database with two users
// and two offices, plus a working database that sees them through views. Each case checks what the
// CLI prints, its exit code, and that the core rows change only as intended.
class CliAccountsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Owns the test database. It must outlive cleanupTestCase's drop of the views database, which
    // is why reset comes after that drop.
    std::unique_ptr<TestDb> t_;
    // Name of the core database. Every query below qualifies its tables with it.
    QString core_;
    // Name of the working database, whose user and office tables are views onto the core.
    QString views_;

    // Settings file inside the shared temporary folder, used by every onViews run.
    QString ini() const { return dir_.filePath(QStringLiteral("mirel.ini")); }

    // The working database whose users and offices are the core's, through views.
    QStringList onViews(const QStringList& command) const {
        // Global options come first, then the command and its own arguments. The views database is
        // the working one, and the core is named separately.
        return QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
               QStringList{QStringLiteral("--database"), views_, QStringLiteral("--core-database"), core_} + command;
    }

    // Snapshots the core's users, password rows and offices as one string, joined by '/', each
    // part in a fixed order. Equal snapshots before and after a run mean no row in these tables
    // was added, removed or changed.
    QString coreRows() {
        return t_->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',user,password,user_id,level,kd_cabang,flg_block) "
                                        "ORDER BY user) FROM `%1`.user").arg(core_)) +
               QLatin1Char('/') +
               t_->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',id,user,password,tgl_expired) ORDER BY id) "
                                        "FROM `%1`.user_password").arg(core_)) +
               QLatin1Char('/') +
               t_->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',kode_kantor,kode_cabang,nama_kantor) "
                                        "ORDER BY kode_kantor) FROM `%1`.app_kode_kantor").arg(core_));
    }

private slots:
    void initTestCase() {
        t_ = std::make_unique<TestDb>(QStringLiteral("cliacc"));
        core_ = t_->session().NamaDatabaseCore; // dropped with the test database
        views_ = UniqueDatabaseName(QStringLiteral("cliaccv"));
        // Recreates the core database empty, so it holds only the shared tables the loop below
        // creates.
        t_->exec(QStringLiteral("DROP DATABASE `%1`").arg(core_));
        t_->exec(QStringLiteral("CREATE DATABASE `%1`").arg(core_));
        // Selects the core so that the unqualified migration statements and inserts below land in
        // it.
        t_->con().selectDatabase(core_);
        // Applies only migrations marked "-- shared:", split into single statements and run in
        // order.
        for (const Migration& m : ShippedMigrations())
            if (m.sql.contains(QStringLiteral("-- shared:")))
                for (const QString& s : SplitSqlScript(m.sql))
                    t_->exec(s);
        // Users numbered as the core-banking system numbers them.
        t_->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) VALUES "
                                "('001','001','001','KANTOR PUSAT'),('002','002','002','CABANG BOGOR')"));
        // User ids 001 and 002 are taken here; the "another user's id" case relies on 001
        // belonging to admin. Passwords are stored as MD5 hashes of the plain text.
        t_->exec(QStringLiteral("INSERT INTO user (user, password, user_id, nama, level, kd_cabang) VALUES "
                                "('admin','%1','001','Administrator',1,'001'),('staf','%2','002','Staf',2,'002')")
                     .arg(HashMD5(QStringLiteral("admin123")), HashMD5(QStringLiteral("staf123"))));
        // The far-future expiry is checked later to show that set-password keeps it.
        t_->exec(QStringLiteral("INSERT INTO user_password (user, password, tgl_expired) VALUES "
                                "('admin','%1','2099-12-31'),('staf','%2','2099-12-31')")
                     .arg(HashMD5(QStringLiteral("admin123")), HashMD5(QStringLiteral("staf123"))));
        // Builds the views database after the core rows exist, so its views expose them.
        InitWorkingDatabase(t_->con(), views_, core_, SharedTables::Views);
        // Returns to the test database so later statements default there instead of the core.
        t_->con().selectDatabase(t_->name());
    }
    // The views database is separate from the test database, so it is dropped by name before t_ is
    // released.
    void cleanupTestCase() {
        t_->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(views_));
        t_.reset();
    }

    // Each row gives the arguments after add-user, the expected exit code, and text the error
    // output must contain. Refusals based on data exit 1; a missing option exits 2.
    void addUserRefusesAndChangesNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The name is new, but id 001 is admin's. The message names the owner and points to
        // set-password.
        QTest::newRow("another user's id") << QStringList{"--user", "001", "--level", "2", "--office", "001"} << 1
                                           << "user id 001 exists (user admin); use set-password";
        // "Admin" is reported as the existing user admin, so the name is matched regardless of
        // case.
        QTest::newRow("an existing user") << QStringList{"--user", "Admin", "--level", "1", "--office", "001"} << 1
                                          << "user admin exists; use set-password";
        // "01" is not "001". The message lists every known office code with its name.
        QTest::newRow("unknown office") << QStringList{"--user", "siti", "--level", "2", "--office", "01"} << 1
                                        << "office 01 is not in app_kode_kantor; known offices: 001 (KANTOR PUSAT), "
                                           "002 (CABANG BOGOR)";
        // Leaving out --office is a usage error (exit 2), reported before any database check.
        QTest::newRow("no office") << QStringList{"--user", "siti", "--level", "2"} << 2
                                   << "add-user needs --user NAME, --level N and --office CODE";
    }
    void addUserRefusesAndChangesNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString before = coreRows();
        // A user password is supplied, so the refusal cannot come from a missing password.
        const CliRun r = runCli(onViews(QStringList{QStringLiteral("add-user")} + args), environment(QStringLiteral("rahasia")));
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        // Proves the refusal touched none of the three core tables.
        QCOMPARE(coreRows(), before);
    }

    // A new user lands in the core's table; set-password then changes that
    // user's password alone, and is the way to change an existing one.
    void addUserThenSetPassword() {
        // Saved to prove that changing admin's password leaves staf's password and level alone.
        const QString staf = t_->value(QStringLiteral("SELECT CONCAT_WS('|',password,level) FROM `%1`.user WHERE user='staf'")
                                           .arg(core_));
        // Adds "Siti" with password siti-1 at level 2 in office 002.
        CliRun r = runCli(onViews({QStringLiteral("add-user"), QStringLiteral("--user"), QStringLiteral("Siti"),
                                   QStringLiteral("--level"), QStringLiteral("2"), QStringLiteral("--office"),
                                   QStringLiteral("002")}),
                          environment(QStringLiteral("siti-1")));
        QCOMPARE(r.code, 0);
        // The confirmation names the working database, not the core.
        QCOMPARE(r.out, QStringLiteral("user siti (level 2, office 002) stored in %1\n").arg(views_));
        // The stored id is the name upper-cased (SITI), and the password is the MD5 of siti-1.
        QCOMPARE(t_->value(QStringLiteral("SELECT CONCAT_WS('|',user_id,level,kd_cabang,password) FROM `%1`.user "
                                          "WHERE user='siti'").arg(core_)),
                 QStringLiteral("SITI|2|002|") + HashMD5(QStringLiteral("siti-1")));

        // Sets admin's password to mirel-demo, read from MIREL_USER_PASSWORD.
        r = runCli(onViews({QStringLiteral("set-password"), QStringLiteral("--user"), QStringLiteral("admin")}),
                   environment(QStringLiteral("mirel-demo")));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("password of user admin set in %1\n").arg(views_));
        // Id, level and office stay 001, 1 and 001; only the hash changes.
        QCOMPARE(t_->value(QStringLiteral("SELECT CONCAT_WS('|',user_id,level,kd_cabang,password) FROM `%1`.user "
                                          "WHERE user='admin'").arg(core_)),
                 QStringLiteral("001|1|001|") + HashMD5(QStringLiteral("mirel-demo")));
        // The user_password row gets the same hash, and its expiry is kept.
        QCOMPARE(t_->value(QStringLiteral("SELECT CONCAT_WS('|',password,tgl_expired) FROM `%1`.user_password "
                                          "WHERE user='admin'").arg(core_)),
                 HashMD5(QStringLiteral("mirel-demo")) + QStringLiteral("|2099-12-31"));
        QCOMPARE(t_->value(QStringLiteral("SELECT CONCAT_WS('|',password,level) FROM `%1`.user WHERE user='staf'").arg(core_)),
                 staf);

        // Snapshot taken before two runs that must both fail without writing.
        const QString before = coreRows();
        // An unknown user is a data refusal (exit 1).
        r = runCli(onViews({QStringLiteral("set-password"), QStringLiteral("--user"), QStringLiteral("budi")}),
                   environment(QStringLiteral("x")));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("user budi does not exist")), qPrintable(r.err));
        // With no MIREL_USER_PASSWORD, the run is a usage error (exit 2) that names the variable.
        r = runCli(onViews({QStringLiteral("set-password"), QStringLiteral("--user"), QStringLiteral("admin")}),
                   environment());
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("set-password reads the password from MIREL_USER_PASSWORD")),
                 qPrintable(r.err));
        QCOMPARE(coreRows(), before);
    }

    // A failure names the server's reason; Mirel.err has it with the date apart.
    void addUserFailureShowsTheServersError() {
        // A separate database with no --core-database, so add-user writes to its own user tables.
        TestDb own(QStringLiteral("cliaccf"));
        own.exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, nama_kantor) VALUES "
                                "('001','001','KANTOR PUSAT')"));
        // This constraint rejects any expiry from 2050 on. The expected failure shows that
        // add-user writes a later expiry, so the password row always fails here.
        own.exec(QStringLiteral("ALTER TABLE user_password ADD CONSTRAINT ck_future CHECK (tgl_expired < '2050-01-01')"));
        QTemporaryDir folder;
        // A fresh settings folder, so Mirel.err is created beside this settings file and holds
        // only this run's errors.
        const CliRun r = runCli(QStringList{QStringLiteral("--ini"), folder.filePath(QStringLiteral("mirel.ini"))} +
                                    ServerArgs() +
                                    QStringList{QStringLiteral("--database"), own.name(), QStringLiteral("add-user"),
                                                QStringLiteral("--user"), QStringLiteral("siti"), QStringLiteral("--level"),
                                                QStringLiteral("2"), QStringLiteral("--office"), QStringLiteral("001")},
                                environment(QStringLiteral("x")));
        QCOMPARE(r.code, 1);
        // The printed reason is the server's own constraint message after "could not create user
        // siti:".
        QVERIFY2(r.err.startsWith(QStringLiteral("mirel-cli: could not create user siti: CONSTRAINT `ck_future` failed")),
                 qPrintable(r.err));
        // The error output must not contain the text rakit_logbin.
        QVERIFY(!r.err.contains(QStringLiteral("rakit_logbin")));
        // The user table stays empty, so the failed password row leaves no user row behind.
        QCOMPARE(own.value(QStringLiteral("SELECT COUNT(*) FROM user")), QStringLiteral("0"));
        const QString errors = QString::fromUtf8(readAll(folder.filePath(QStringLiteral("Mirel.err"))));
        // Requires ck_future, then a space, the date in LongDateID form, a space, hh:mm:ss, and a
        // CRLF line end.
        QVERIFY2(errors.contains(QRegularExpression(QStringLiteral("ck_future.* ") +
                                                    QRegularExpression::escape(LongDateID(QDate::currentDate())) +
                                                    QStringLiteral(" \\d\\d:\\d\\d:\\d\\d\r\n"))),
                 qPrintable(errors));
    }

    // A refused value leaves the whole stored entry as it was.
    void saveConnectionWritesAWholeEntryOrNothing() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("mirel.ini"));
        // Options shared by both runs; only host, database and name differ.
        const QStringList base{QStringLiteral("--ini"), file, QStringLiteral("--port"), QStringLiteral("3306"),
                               QStringLiteral("--db-user"), QStringLiteral("laporan")};
        CliRun r = runCli(base + QStringList{QStringLiteral("--host"), QStringLiteral("db.lama"),
                                             QStringLiteral("save-connection"), QStringLiteral("--name"),
                                             QStringLiteral("pusat")},
                          environment());
        QCOMPARE(r.code, 0);
        const QByteArray before = readAll(file);
        // A new host and database with a name containing a line break: the whole entry must be
        // refused.
        r = runCli(base + QStringList{QStringLiteral("--host"), QStringLiteral("db.baru"), QStringLiteral("--database"),
                                      QStringLiteral("lain"), QStringLiteral("save-connection"), QStringLiteral("--name"),
                                      QStringLiteral("baris\nkedua")},
                   environment());
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("the connection name holds a line break")), qPrintable(r.err));
        // The file is byte-identical, so neither db.baru nor lain was written.
        QCOMPARE(readAll(file), before);
    }

    // Settings hold credentials: a new file is its owner's alone.
    void newSettingsFileIsPrivate() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("mirel.ini"));
        // The file does not exist yet, so save-connection creates it.
        const CliRun r = runCli({QStringLiteral("--ini"), file, QStringLiteral("save-connection"), QStringLiteral("--name"),
                                 QStringLiteral("pusat")},
                                environment());
        QCOMPARE(r.code, 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // All permission bits, including setuid, setgid and sticky, must be exactly 0600.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }

    // --ini naming a folder, pipe or device: one line, exit 1, nothing replaced;
    // the desktop program refuses it the same way before opening a window.
    void settingsPathMustBeAFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "folder" << "is a folder, not a settings file";
        QTest::newRow("pipe") << "pipe" << "is not a regular file";
        QTest::newRow("character device") << "device" << "is not a regular file";
    }
    void settingsPathMustBeAFile() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("mirel.ini"));
        const QByteArray native = QFile::encodeName(path);
        // Puts a folder, a FIFO or a character device at the settings path. Making the device node
        // needs privilege, so that case is skipped when mknod fails.
        if (kind == u"folder")
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("mirel.ini")));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        else if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs CAP_MKNOD");
        // Recorded so each run can be shown to leave the same kind of node in place.
        const mode_t type = typeOf(path);
        for (const QStringList& command : {QStringList{QStringLiteral("save-connection"), QStringLiteral("--name"),
                                                       QStringLiteral("pusat")},
                                           QStringList{QStringLiteral("init-db")}}) {
            const CliRun r = runCli(QStringList{QStringLiteral("--ini"), path, QStringLiteral("--host"),
                                                QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("1")} +
                                        command,
                                    environment());
            QCOMPARE(r.code, 1);
            // Exactly one line of error output.
            QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
            QVERIFY2(r.err.startsWith(QStringLiteral("mirel-cli: ") + path + QLatin1Char(' ') + message), qPrintable(r.err));
            QCOMPARE(typeOf(path), type);
        }
        // The desktop program must refuse the same path with exit 1.
        const CliRun gui = RunProgram(QStringLiteral("mirel"), {QStringLiteral("--ini"), path}, environment());
        QCOMPARE(gui.code, 1);
        // Qt may warn about the session first (no XDG_RUNTIME_DIR); the refusal is the program's own line.
        const QStringList lines = gui.err.split(QLatin1Char('\n'));
        // Accepts the refusal on any line, because other warnings may come first.
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& l) {
                                 return l.startsWith(QStringLiteral("mirel: ") + path + QLatin1Char(' ') + message);
                             }),
                 qPrintable(gui.err));
        QCOMPARE(typeOf(path), type);
        // Only mirel.ini remains in the folder: no temporary, backup or hidden file was left.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("mirel.ini")});
    }

    void loadReferenceNeedsAFolderName_data() {
        QTest::addColumn<QString>("folder");
        // Both an empty and an all-blank folder argument count as missing.
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
    }
    void loadReferenceNeedsAFolderName() {
        QFETCH(QString, folder);
        // The folder is passed as a positional argument after load-reference.
        const CliRun r = runCli(onViews({QStringLiteral("load-reference"), folder}), environment());
        // A usage error: exit 2, the usage text on stderr, and nothing on stdout.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("load-reference needs DIR")), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("Usage:")));
        QVERIFY(r.out.isEmpty());
    }
};

MIREL_TEST(CliAccountsTest)
#include "tst_cli_accounts.moc"
