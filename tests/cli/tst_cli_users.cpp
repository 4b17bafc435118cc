// Users and rights from the command line: the same engine and refusals as the
// user administrator, one line per change, exit 1 and nothing changed on a
// refusal, 2 on a bad command line.
#include "CliRun.h"
#include "core/base/Cipher.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Every test function gets a fresh database from init and loses it in cleanup, so grants, blocks
// and passwords never carry from one test to the next; only the temporary directory holding the
// settings file path lives as long as the object.
class CliUsersTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The database of the test function now running: init rebuilds it and cleanup releases it.
    std::unique_ptr<TestDb> t;

    // Runs the command-line program with the settings file inside the temporary directory and this
    // test's database; the result carries the exit code, standard output and standard error.
    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }
    QStringList trust() {
        // BINARY ordering compares bytes, so upper-case holders sort before lower-case ones:
        // "Teller:…" comes before "ani:…", which the expected lists rely on.
        return t->column(QStringLiteral("SELECT CONCAT(`user`,':',kd_menu) FROM trust ORDER BY BINARY `user`, kd_menu"));
    }

private slots:
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("cliusr"));
        // Four users, one per case: admin at level 1 is refused as an administrator, ani belongs
        // to group Teller, blok has flg_block 'Y', and o'neil has a quote in the name (doubled
        // inside the SQL literal).
        t->exec(QStringLiteral(
            "INSERT INTO user (user, user_id, level, kd_cabang, group_menu, flg_block, tgl_expired) VALUES "
            "('admin','A1',1,'001','','N','2099-12-31'), ('ani','U1',2,'001','Teller','N','2099-12-31'),"
            "('blok','U4',2,'002','','Y','2099-12-31'), ('o''neil','U5',2,'001','','N','2099-12-31')"));
        // Makes Teller a known group, so grant and revoke accept it as a holder.
        t->exec(QStringLiteral("INSERT INTO group_menu VALUES ('001','Teller',1)"));
        // Menus can be named by code or by nm_menu: "Proses" and "Form 0600" below resolve to
        // these codes.
        t->exec(QStringLiteral("INSERT INTO menu (kd_menu, nm_menu, public) VALUES "
                               "('fr_MIRELMenuProses','Proses',0), ('fr_FormMirel0600','Form 0600',0)"));
    }
    void cleanup() { t.reset(); }

    // A grant to a group is also written to its member ani. copy-rights gives o'neil rows of his
    // own, so revoking Proses from Teller later removes it from Teller and ani but not from
    // o'neil.
    void grantRevokeAndCopy() {
        CliRun r = cli({"grant", "Teller", "fr_MIRELMenuProses", "Form 0600"});
        QCOMPARE(r.code, 0);
        // One line per menu, in code order (fr_FormMirel0600 before fr_MIRELMenuProses) whatever
        // order the arguments came in.
        QCOMPARE(r.out, QStringLiteral("grant Teller fr_FormMirel0600\ngrant Teller fr_MIRELMenuProses\n"));
        QCOMPARE(trust(), (QStringList{"Teller:fr_FormMirel0600", "Teller:fr_MIRELMenuProses",
                                       "ani:fr_FormMirel0600", "ani:fr_MIRELMenuProses"}));
        r = cli({"copy-rights", "--from", "ani", "--to", "o'neil"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("rights of ani copied to o'neil\n"));
        r = cli({"revoke", "Teller", "Proses"});
        QCOMPARE(r.code, 0);
        QCOMPARE(trust(), (QStringList{"Teller:fr_FormMirel0600", "ani:fr_FormMirel0600", "o'neil:fr_FormMirel0600",
                                       "o'neil:fr_MIRELMenuProses"}));
    }

    // Exit 1 is a refusal by the engine; exit 2 is a bad command line. The message only has to
    // appear somewhere in standard error. The "unknown menu" row pairs a valid menu with an
    // unknown one, so the valid grant must not be written either.
    void refusalsChangeNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown menu") << QStringList{"grant", "ani", "Proses", "fr_Nothing"} << 1
                                      << "unknown menu fr_Nothing";
        QTest::newRow("blocked user") << QStringList{"grant", "blok", "Proses"} << 1
                                      << "Maaf, User blok sudah diblokir/expired...!";
        QTest::newRow("administrator") << QStringList{"grant", "admin", "Proses"} << 1 << "admin is an administrator";
        QTest::newRow("no such holder") << QStringList{"revoke", "nobody", "Proses"} << 1 << "no user or group nobody";
        QTest::newRow("copy to oneself") << QStringList{"copy-rights", "--from", "ani", "--to", "ani"} << 1
                                         << "Anda tidak dapat menduplikasi dari user anda sendiri...!";
        QTest::newRow("copy from nobody") << QStringList{"copy-rights", "--from", "x", "--to", "ani"} << 1
                                          << "no user or group x";
        QTest::newRow("no menu") << QStringList{"grant", "ani"} << 2 << "grant needs MENU...";
        QTest::newRow("copy without --to") << QStringList{"copy-rights", "--from", "ani"} << 2 << "copy-rights needs";
        QTest::newRow("block nobody") << QStringList{"block", "nobody"} << 1 << "no user nobody";
        QTest::newRow("block without user") << QStringList{"block"} << 2 << "block needs USER";
    }
    void refusalsChangeNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        // One existing right, so any change a refused command makes would show up in trust().
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_FormMirel0600')"));
        const CliRun r = cli(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(trust(), QStringList{QStringLiteral("ani:fr_FormMirel0600")});
        // Block flags in user order admin, ani, blok, o'neil; a refused block or unblock would
        // change one of them.
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(flg_block ORDER BY user) FROM user")),
                 QStringLiteral("N,N,Y,N"));
    }

    void usersBlockAndPassword() {
        CliRun r = cli({"block", "o'neil"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("user o'neil blocked\n"));
        // Unblocks blok so the listing below shows it active while o'neil shows blocked.
        QCOMPARE(cli({"unblock", "blok"}).code, 0);
        r = cli({"users"});
        QCOMPARE(r.code, 0);
        // Groups are listed before users, users in name order; "-" stands for no group.
        QCOMPARE(r.out, QStringLiteral("group Teller\n"
                                       "user admin level 1 office 001 group - active expires 2099-12-31\n"
                                       "user ani level 2 office 001 group Teller active expires 2099-12-31\n"
                                       "user blok level 2 office 002 group - active expires 2099-12-31\n"
                                       "user o'neil level 2 office 001 group - blocked expires 2099-12-31\n"));

        // Runs the program directly so the environment can carry the new password in
        // MIREL_USER_PASSWORD beside the connection password set by WithPassword.
        QProcessEnvironment env = WithPassword();
        env.insert(QStringLiteral("MIREL_USER_PASSWORD"), QStringLiteral("Rahasia 1"));
        r = RunProgram(QStringLiteral("mirel-cli"),
                       QStringList{"--ini", dir.filePath(QStringLiteral("mirel.ini"))} + ServerArgs() +
                           QStringList{"--database", t->name(), "set-password", "ani"},
                       env);
        QCOMPARE(r.code, 0);
        QCOMPARE(t->value(QStringLiteral("SELECT password FROM user WHERE user='ani'")),
                 HashMD5(QStringLiteral("Rahasia 1"))); // lower-case hex MD5: the core's logins read it
    }
};

MIREL_TEST(CliUsersTest)
#include "tst_cli_users.moc"
