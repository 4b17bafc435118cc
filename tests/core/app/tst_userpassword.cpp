// Setting an existing user's password: its digest and its newest validity row,
// nothing else.
#include "core/app/UserSetup.h"
#include "core/base/Cipher.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

// One database serves the whole class; init empties both tables and adds the same two users before
// every case, so no case sees another's changes.
class UserPasswordTest : public QObject {
    Q_OBJECT

    static QString digestOf(const char* password) { return HashMD5(QString::fromLatin1(password)); }

    // Both users share one old digest; admin has an expired and a newer validity row, so a check
    // can tell which one changes.
    static void addUsers(TestDb& t) {
        t.exec(QStringLiteral("INSERT INTO user (user, password, user_id, nama, level, kd_cabang, flg_block) VALUES "
                              "('admin','%1','001','Administrator',1,'001','Y'),"
                              "('staf','%1','002','Staf',2,'002','N')")
                   .arg(digestOf("lama")));
        // Explicit ids fix the ORDER BY id order the checks compare against.
        t.exec(QStringLiteral("INSERT INTO user_password (id, user, password, tgl_expired) VALUES "
                              "(1,'admin','%1','2020-01-31'),(2,'admin','%1','2024-06-30'),(3,'staf','%1','2030-01-31')")
                   .arg(digestOf("lama")));
    }

    std::unique_ptr<TestDb> t_;

private slots:
    void initTestCase() { t_ = std::make_unique<TestDb>(QStringLiteral("pwd")); }
    void cleanupTestCase() { t_.reset(); }
    void init() {
        t_->exec(QStringLiteral("DELETE FROM user"));
        t_->exec(QStringLiteral("DELETE FROM user_password"));
        addUsers(*t_);
    }

    void setsTheDigestAndTheNewestValidity() {
        TestDb& t = *t_;
        // The upper-case name still finds admin and the padded password is trimmed before hashing,
        // as the expected digest shows.
        QCOMPARE(SetUserPassword(t.dm(), QStringLiteral("ADMIN"), QStringLiteral(" mirel-demo ")), QString());
        // Level, office and the block flag stay; only the digest is new.
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',user,password,user_id,level,kd_cabang,flg_block) "
                                        "ORDER BY user) FROM user")),
                 QStringLiteral("admin|%1|001|1|001|Y,staf|%2|002|2|002|N").arg(digestOf("mirel-demo"), digestOf("lama")));
        // Only admin's newest validity row takes the new digest and the far-future expiry used
        // when no date is passed; the older row and staf's row keep theirs.
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',id,user,password,tgl_expired) ORDER BY id) "
                                        "FROM user_password")),
                 QStringLiteral("1|admin|%1|2020-01-31,2|admin|%2|2099-12-31,3|staf|%1|2030-01-31")
                     .arg(digestOf("lama"), digestOf("mirel-demo")));
    }

    void addsAValidityRowWhenThereIsNone() {
        TestDb& t = *t_;
        // With no validity row left for staf, one is inserted with the given expiry; the count of
        // three shows no other row was added or lost.
        t.exec(QStringLiteral("DELETE FROM user_password WHERE user='staf'"));
        QCOMPARE(SetUserPassword(t.dm(), QStringLiteral("staf"), QStringLiteral("baru"), QDate(2026, 12, 31)), QString());
        QCOMPARE(t.value(QStringLiteral("SELECT CONCAT_WS('|',password,tgl_expired) FROM user_password WHERE user='staf'")),
                 digestOf("baru") + QStringLiteral("|2026-12-31"));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM user_password")), QStringLiteral("3"));
    }

    void refusesAndChangesNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown user") << "budi" << "x" << "user budi does not exist; add-user creates a user";
        // Admin's user_id given as the name is not matched: only the user name is looked up.
        QTest::newRow("another user's id") << "001" << "x" << "user 001 does not exist; add-user creates a user";
        // A single space counts as an empty password.
        QTest::newRow("blank password") << "admin" << " " << "the password is empty";
        QTest::newRow("no user") << "" << "x" << "no user name given";
    }
    void refusesAndChangesNothing() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, error);
        TestDb& t = *t_;
        // Both tables as one string, read before and after the call, so any write shows up as a
        // difference.
        const QString rows = QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(user,password)) FROM user), '/', "
                                            "(SELECT GROUP_CONCAT(CONCAT(id,user,password,tgl_expired)) FROM user_password))");
        const QString before = t.value(rows);
        QCOMPARE(SetUserPassword(t.dm(), user, password), error);
        QCOMPARE(t.value(rows), before);
    }
};

MIREL_TEST(UserPasswordTest)
#include "tst_userpassword.moc"
