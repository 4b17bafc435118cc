// Secrets stay secret: after runs that store, use and fail with known
// passwords and cipher key, none of them — plain, base64, hex or MD5 — is in
// the settings file, the error files, the log tables, any run's output or the
// command line a process list shows. The users' digests in `user` and
// `user_password` are where they belong and are not searched.
#include "CliRun.h"
#include "core/base/Cipher.h"
#include "core/data/DataModule.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace mirel;
using namespace mirel::test;

namespace {

// Each secret ends in its own suffix, so no two of them share text, and a match found by
// secretIsNowhere can only come from that one secret.
const QString kDbPassword = QStringLiteral("Db-Rahasia-58e1c7");
const QString kWrongPassword = QStringLiteral("Salah-Sandi-93b4d0");
const QString kCipherKey = QStringLiteral("Kunci-Sandi-a47d93");
const QString kUserPassword = QStringLiteral("Sandi Pengguna 3b6e21");
const QString kNewPassword = QStringLiteral("Sandi-Baru-7c0f4a");

// An unreadable or unwritten file gives an empty string, so a place the program never wrote counts
// as holding no secret instead of failing the test.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A listening socket that accepts and never answers: a client connecting to
// it waits for the server's greeting until it is ended.
struct SilentServer {
    // The listening socket; -1 until socket() succeeds.
    int fd = -1;
    // The accepted connection, kept open until destruction so the connected client keeps waiting
    // for a greeting that never comes.
    int client = -1;
    // Stays 0 when any setup step fails, which processListHoldsNoSecret checks before using the
    // server.
    quint16 port = 0;
    // Binds loopback with port 0 so the system picks a free port, then getsockname reads that port
    // back into the same address; a failure at any step returns early with port still 0.
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 1) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port = ntohs(a.sin_port);
    }
    // Only descriptors that were opened are closed; -1 marks those never set.
    ~SilentServer() {
        if (client >= 0)
            ::close(client);
        if (fd >= 0)
            ::close(fd);
    }
    // Waits at most 120000 ms (two minutes) for one incoming connection; a timeout or a poll error
    // gives false, and so does a failed accept.
    bool accepted() {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 120000) != 1)
            return false;
        client = ::accept(fd, nullptr, nullptr);
        return client >= 0;
    }
};

} // namespace

// Private slots run in declaration order, and this order is needed: runs and the later slots fill
// the settings file, the error files, the logs, outputs_ and commandLine_, and secretIsNowhere,
// declared last, searches all of them.
class CliSecretsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The database the successful runs and lostConnection use.
    std::unique_ptr<TestDb> work_;
    // The database whose unique key on user_password makes the add-user run fail.
    std::unique_ptr<TestDb> failing_;
    // Named after the test's process id, so concurrent test processes get separate server
    // accounts.
    QString dbUser_;
    QStringList outputs_; // "run: stdout stderr" of every run
    // Empty until processListHoldsNoSecret reads it from /proc.
    QString commandLine_;

    // One settings file for every run: the entry save-connection stores there is what the
    // following init-db run connects with.
    QString ini() const { return dir_.filePath(QStringLiteral("mirel.ini")); }

    // Both password variables are removed first, so none inherited from the test's own environment
    // reaches a run; an empty argument leaves that variable unset, while the cipher key is always
    // given.
    QProcessEnvironment environment(const QString& dbPassword, const QString& userPassword) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("MIREL_DB_PASSWORD"));
        env.remove(QStringLiteral("MIREL_USER_PASSWORD"));
        if (!dbPassword.isEmpty())
            env.insert(QStringLiteral("MIREL_DB_PASSWORD"), dbPassword);
        if (!userPassword.isEmpty())
            env.insert(QStringLiteral("MIREL_USER_PASSWORD"), userPassword);
        env.insert(QStringLiteral("MIREL_CIPHER_KEY"), kCipherKey);
        return env;
    }

    // The core database is the same name with "_core" appended, e.g. "mirel_sec_nosuch" gives
    // "mirel_sec_nosuch_core"; the password is never among these options.
    QStringList connection(const QString& database) const {
        const db::ConnectOptions o = ServerOptions();
        return {QStringLiteral("--host"),     o.host,   QStringLiteral("--port"),          QString::number(o.port),
                QStringLiteral("--db-user"),  dbUser_,  QStringLiteral("--database"),      database,
                QStringLiteral("--core-database"), database + QStringLiteral("_core")};
    }

    // Every place a secret must not reach, by name.
    QList<std::pair<QString, QString>> places() {
        // Files that do not exist yet simply contribute empty text.
        QList<std::pair<QString, QString>> all{
            {QStringLiteral("mirel.ini"), readText(ini())},
            {QStringLiteral("Mirel.err"), readText(dir_.filePath(QStringLiteral("Mirel.err")))},
            {QStringLiteral("DalimaOnline.err"), readText(dir_.filePath(QStringLiteral("DalimaOnline.err")))},
            {QStringLiteral("command line"), commandLine_},
        };
        // Each log row is joined with '|' and rows with newlines, from both databases, so a secret
        // in any column of either log is found.
        for (TestDb* t : {work_.get(), failing_.get()}) {
            all.append({t->name() + QStringLiteral(".user_log"),
                        t->column(QStringLiteral("SELECT CONCAT_WS('|',user,kd_menu,ket,AppVer) FROM user_log")).join('\n')});
            all.append({t->name() + QStringLiteral(".rakit_logbin"),
                        t->column(QStringLiteral("SELECT CONCAT_WS('|',waktu,source_bin,AppVer,error_msg) FROM rakit_logbin"))
                            .join('\n')});
        }
        // The text before the first ':' is the data tag, e.g. "save-connection: saved ..." is
        // named "output of save-connection".
        for (const QString& o : outputs_)
            all.append({QStringLiteral("output of ") + o.section(QLatin1Char(':'), 0, 0), o});
        return all;
    }

private slots:
    // Each database gets office 001 because the add-user runs pass --office 001.
    void initTestCase() {
        work_ = std::make_unique<TestDb>(QStringLiteral("clisec"));
        failing_ = std::make_unique<TestDb>(QStringLiteral("clisecf"));
        for (TestDb* t : {work_.get(), failing_.get()})
            t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, nama_kantor) VALUES "
                                   "('001','001','KANTOR PUSAT')"));
        // The server names the duplicate value: here, the new password's digest.
        failing_->exec(QStringLiteral("ALTER TABLE user_password ADD UNIQUE KEY uq_secret (password)"));
        // This seeded row already holds the MD5 of kUserPassword, so the later add-user run on
        // this database, given that same password, breaks uq_secret.
        failing_->exec(QStringLiteral("INSERT INTO user_password (user, password, tgl_expired) VALUES ('lama','%1','2099-12-31')")
                           .arg(HashMD5(kUserPassword)));
        // A server account of this test alone, with a password no other text holds.
        dbUser_ = QStringLiteral("mirel_sec%1").arg(QCoreApplication::applicationPid());
        // The account is made for both host forms, since the server matches an account by the host
        // the client comes from; OR REPLACE resets any account of the same name left on the
        // server.
        for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
            work_->exec(QStringLiteral("CREATE OR REPLACE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(dbUser_, host, kDbPassword));
            work_->exec(QStringLiteral("GRANT ALL ON *.* TO '%1'@'%2'").arg(dbUser_, host));
        }
    }
    // The accounts are dropped through work_ before it is reset, since that needs its connection.
    void cleanupTestCase() {
        for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")})
            work_->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(dbUser_, host));
        failing_.reset();
        work_.reset();
    }

    // In order: each run leaves what the next one uses.
    void runs_data() {
        QTest::addColumn<QString>("database"); // "work", "failing", "missing"; empty: the saved entry alone
        QTest::addColumn<QString>("dbPassword");
        QTest::addColumn<QString>("userPassword");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected"); // in stdout or stderr

        // The saved name comes back upper-cased, as the first numbered connection entry.
        QTest::newRow("save-connection") << "work" << kDbPassword << "" << QStringList{"save-connection", "--name", "rahasia"}
                                         << 0 << "saved RAHASIA as KONEKSI_01";
        // An empty database column passes no connection options and no password in the
        // environment, so this run can connect only with what save-connection stored in the
        // settings file.
        QTest::newRow("init-db from the saved entry") << "" << "" << "" << QStringList{"init-db"} << 0 << "schema version";
        QTest::newRow("add-user") << "work" << kDbPassword << kUserPassword
                                  << QStringList{"add-user", "--user", "siti", "--level", "2", "--office", "001"} << 0
                                  << "user siti (level 2, office 001) stored";
        // The new password comes from MIREL_USER_PASSWORD, as for add-user.
        QTest::newRow("set-password") << "work" << kDbPassword << kNewPassword << QStringList{"set-password", "siti"} << 0
                                      << "password of user siti set";
        // The server refuses this password, which still passes the wrong password through the
        // program, so it too must be absent everywhere.
        QTest::newRow("wrong database password") << "work" << kWrongPassword << kNewPassword
                                                 << QStringList{"set-password", "siti"} << 1 << "Access denied";
        // A name no TestDb creates; failuresAreRecordedMasked later finds it in Mirel.err.
        QTest::newRow("unknown database") << "missing" << kDbPassword << kNewPassword << QStringList{"set-password", "siti"}
                                          << 1 << "Unknown database";
        // The insert of the user's digest hits uq_secret; the expected message shows the duplicate
        // value replaced by '***'.
        QTest::newRow("failing statement") << "failing" << kDbPassword << kUserPassword
                                           << QStringList{"add-user", "--user", "budi", "--level", "2", "--office", "001"}
                                           << 1 << "could not create user budi: Duplicate entry '***'";
    }
    void runs() {
        QFETCH(QString, database);
        QFETCH(QString, dbPassword);
        QFETCH(QString, userPassword);
        QFETCH(QStringList, command);
        QFETCH(int, code);
        QFETCH(QString, expected);
        // Any other tag, "missing" among them, maps to a database name that does not exist.
        const QString name = database == u"work"      ? work_->name()
                             : database == u"failing" ? failing_->name()
                                                      : QStringLiteral("mirel_sec_nosuch");
        // With an empty database column the connection options are left out entirely, so the
        // computed name is not used.
        const QStringList args = QStringList{QStringLiteral("--ini"), ini()} +
                                 (database.isEmpty() ? QStringList{} : connection(name)) + command;
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"), args, environment(dbPassword, userPassword));
        // The output is stored before the checks, so a row that fails its checks is still searched
        // by secretIsNowhere.
        outputs_ << QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(": ") + r.out + r.err;
        QVERIFY2(r.code == code, qPrintable(r.out + r.err));
        QVERIFY2((r.out + r.err).contains(expected), qPrintable(r.out + r.err));
    }

    // The connection drops under a working session: "Connection Lost" is
    // written and the session reconnects with the same password.
    void lostConnection() {
        // FolderAplikasi ends in '/' and points into dir_, so the error file written on the lost
        // connection lands where places() reads it.
        Session s;
        s.NamaDatabase = work_->name();
        s.FolderAplikasi = dir_.path() + QLatin1Char('/');
        ScriptedPrompter prompter;
        DataModule dm(s, prompter);
        db::ConnectOptions o = ServerOptions();
        o.user = dbUser_;
        o.password = kDbPassword;
        o.database = work_->name();
        // Connects with the test's own account and password, the one secret the reconnect must
        // reuse.
        dm.connect(o);
        db::Result r = dm.con().query(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(r.next());
        const QString connectionId = r.text(0);
        r = db::Result();
        // Killed from work_'s separate connection while dm's connection is idle.
        work_->exec(QStringLiteral("KILL CONNECTION ") + connectionId);
        try {
            // The first statement after the kill must throw, and the error must report a lost
            // connection rather than any other failure.
            dm.con().exec(QStringLiteral("DO 1"));
            QFAIL("the killed connection answered");
        } catch (const db::DbError& e) {
            QVERIFY2(e.connectionLost(), qPrintable(e.message()));
        }
        dm.con().exec(QStringLiteral("DO 1")); // reconnected with the same password
        // The file must begin with the message; its full text is also searched for secrets by
        // secretIsNowhere.
        const QString lost = readText(dir_.filePath(QStringLiteral("DalimaOnline.err")));
        QVERIFY2(lost.startsWith(QStringLiteral("Connection Lost")), qPrintable(lost));
    }

    // What a process list shows of a run waiting for its server: the options,
    // never a password; and the program starts no other process.
    void processListHoldsNoSecret() {
        // The server accepts but never answers, so the program stays blocked in its connection and
        // its /proc entries can be read while it lives.
        SilentServer server;
        QVERIFY(server.port != 0);
        QProcess p;
        p.setProcessEnvironment(environment(kDbPassword, kUserPassword));
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/mirel-cli"),
                {QStringLiteral("--ini"), ini(), QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                 QStringLiteral("--port"), QString::number(server.port), QStringLiteral("--db-user"), dbUser_,
                 QStringLiteral("--database"), work_->name(), QStringLiteral("add-user"), QStringLiteral("--user"),
                 QStringLiteral("rudi"), QStringLiteral("--level"), QStringLiteral("2"), QStringLiteral("--office"),
                 QStringLiteral("001")});
        QVERIFY(p.waitForStarted());
        // Once the connection is accepted, the program has parsed its arguments and is waiting, so
        // its command line is final.
        QVERIFY(server.accepted());
        const QString proc = QStringLiteral("/proc/%1/").arg(p.processId());
        // /proc separates the arguments with NUL bytes; replacing them with spaces makes the
        // options searchable as one line.
        commandLine_ = readText(proc + QStringLiteral("cmdline")).replace(QChar(0), QLatin1Char(' '));
        // Lists the process ids of the children of the program's main thread; empty text means it
        // started none.
        const QString children = readText(proc + QStringLiteral("task/%1/children").arg(p.processId()));
        // The program is killed because the server would never answer it.
        p.kill();
        p.waitForFinished();
        QVERIFY2(commandLine_.contains(QStringLiteral("add-user --user rudi")), qPrintable(commandLine_));
        QVERIFY2(children.trimmed().isEmpty(), qPrintable(children));
    }

    // The failures did reach the error files and the log, masked.
    void failuresAreRecordedMasked() {
        // Depends on the earlier runs: the unknown database and the duplicate entry must both have
        // been written to Mirel.err.
        const QString errors = readText(dir_.filePath(QStringLiteral("Mirel.err")));
        QVERIFY2(errors.contains(QStringLiteral("Unknown database 'mirel_sec_nosuch'")), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("Duplicate entry '***' for key 'uq_secret'")), qPrintable(errors));
        const QStringList logged =
            failing_->column(QStringLiteral("SELECT CONCAT_WS('|',source_bin,error_msg) FROM rakit_logbin"));
        // Exactly one row: only the failing add-user statement reached this database's log.
        QCOMPARE(logged.size(), 1);
        // The logged statement keeps the user name, but the digest it inserted is replaced by
        // '***'.
        QVERIFY2(logged[0].contains(QStringLiteral("INSERT INTO ")) && logged[0].contains(QStringLiteral("'budi','***',")) &&
                     logged[0].endsWith(QStringLiteral("|Duplicate entry '***' for key 'uq_secret'")),
                 qPrintable(logged[0]));
        // The stored digests are the design: the users' own rows hold them.
        QCOMPARE(work_->value(QStringLiteral("SELECT password FROM user WHERE user='siti'")), HashMD5(kNewPassword));
    }

    void secretIsNowhere_data() {
        QTest::addColumn<QString>("secret");
        QTest::newRow("database password") << kDbPassword;
        QTest::newRow("wrong database password") << kWrongPassword;
        QTest::newRow("cipher key") << kCipherKey;
        QTest::newRow("new user's password") << kUserPassword;
        QTest::newRow("password set") << kNewPassword;
    }
    // Each secret is searched for in six forms across every place, so an encoded or hashed copy
    // counts as a leak too.
    void secretIsNowhere() {
        QFETCH(QString, secret);
        const QByteArray bytes = secret.toUtf8();
        const QList<std::pair<const char*, QString>> forms{
            {"plain", secret},
            {"trimmed", secret.trimmed()},
            {"base64", QString::fromLatin1(bytes.toBase64())},
            {"hex", QString::fromLatin1(bytes.toHex())},
            {"MD5", HashMD5(secret)},
            {"SHA-256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
        };
        const auto all = places();
        QVERIFY(!all.isEmpty());
        for (const auto& [place, text] : all)
            for (const auto& [form, value] : forms) {
                // Hex and the digests may be written in either letter case, so they match
                // case-insensitively; plain text and base64 must match exactly, since case changes
                // a base64 string's meaning.
                const Qt::CaseSensitivity cs = qstrcmp(form, "base64") == 0 || qstrcmp(form, "plain") == 0 ||
                                                       qstrcmp(form, "trimmed") == 0
                                                   ? Qt::CaseSensitive
                                                   : Qt::CaseInsensitive;
                // On a match the message names the secret, the form and the place, and prints the
                // whole text of that place.
                QVERIFY2(!text.contains(value, cs), qPrintable(QStringLiteral("%1 (%2) in %3:\n%4")
                                                                   .arg(QString::fromUtf8(QTest::currentDataTag()),
                                                                        QLatin1String(form), place, text)));
            }
    }
};

MIREL_TEST(CliSecretsTest)
#include "tst_cli_secrets.moc"
