// Creating a user from the command line: a new user or a refusal, never a
// change to another user's row or to the core-banking offices.
#include "core/app/UserSetup.h"
#include "core/base/Cipher.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

namespace {

// The administrator as a core-banking system numbers its users.
void addBank(TestDb& t) {
    // Two offices; admin's user_id is 001 like the first office code, so a new user named 001
    // collides with that user id.
    t.exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) VALUES "
                          "('001','001','001','KANTOR PUSAT'),('002','002','002','CABANG BOGOR')"));
    t.exec(QStringLiteral("INSERT INTO user (user, password, user_id, nama, level, kd_cabang, flg_block) VALUES "
                          "('admin','") + HashMD5(QStringLiteral("lama")) +
           QStringLiteral("','001','Administrator',1,'001','N')"));
    t.exec(QStringLiteral("INSERT INTO user_password (user, password, tgl_expired) VALUES ('admin','") +
           HashMD5(QStringLiteral("lama")) + QStringLiteral("','2030-01-31')"));
}

// All three tables as one '/'-joined string; equal before and after means a refused AddUser wrote
// nothing, offices included.
QString everyRow(TestDb& t) {
    return t.value(QStringLiteral(
               "SELECT GROUP_CONCAT(CONCAT_WS('|',user,password,user_id,nama,level,kd_cabang,flg_block) ORDER BY user) "
               "FROM user")) +
           QLatin1Char('/') +
           t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',user,password,tgl_expired) ORDER BY id) "
                                  "FROM user_password")) +
           QLatin1Char('/') +
           t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',kode_kantor,kode_cabang,sandi_cabang,nama_kantor) "
                                  "ORDER BY kode_kantor) FROM app_kode_kantor"));
}

// A valid new user by default: level 2, office 002, a password and a far-future expiry; cases
// change one field at a time.
NewUser newUser(const QString& name, const QString& office = QStringLiteral("002")) {
    return NewUser{.user = name, .level = 2, .office = office, .password = QStringLiteral("baru-2024"),
                   .validUntil = QDate(2099, 12, 31)};
}

} // namespace

// Lets NewUser be a QTest data column.
Q_DECLARE_METATYPE(mirel::NewUser)

class UserSetupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t_;

private slots:
    void initTestCase() { t_ = std::make_unique<TestDb>(QStringLiteral("usr")); }
    void cleanupTestCase() { t_.reset(); }
    // Every case starts from the same bank.
    void init() {
        // rakit_logbin is emptied too, so failureGivesTheServersReason counts only its own logged
        // error.
        for (const char* table : {"user", "user_password", "app_kode_kantor", "rakit_logbin"})
            t_->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // The database outlives each case, so the CHECK constraint added by
        // failureGivesTheServersReason is dropped here; IF EXISTS makes this a no-op when it is
        // absent.
        t_->exec(QStringLiteral("ALTER TABLE user_password DROP CONSTRAINT IF EXISTS ck_future"));
        addBank(*t_);
    }

    void createsTheUserAndItsValidity() {
        TestDb& t = *t_;
        // The padded mixed-case name is stored trimmed: lower-case as user and nama, upper-case as
        // user_id, with flg_block N, as the expected row shows.
        NewUser u = newUser(QStringLiteral("  Budi "));
        u.level = 1;
        QCOMPARE(AddUser(t.dm(), u), QString());
        QCOMPARE(t.value(QStringLiteral("SELECT CONCAT_WS('|',user,user_id,nama,level,kd_cabang,flg_block,password) "
                                        "FROM user WHERE user='budi'")),
                 QStringLiteral("budi|BUDI|budi|1|002|N|") + HashMD5(QStringLiteral("baru-2024")));
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(password,'|',tgl_expired)) FROM user_password "
                                        "WHERE user='budi'")),
                 HashMD5(QStringLiteral("baru-2024")) + QStringLiteral("|2099-12-31"));
        // Still two offices: AddUser never adds one.
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM app_kode_kantor")), QStringLiteral("2"));
    }

    // A name or user id that is taken is refused whole: no row of anyone changes.
    void refusesWhatWouldTakeOverAnotherUser_data() {
        QTest::addColumn<NewUser>("user");
        QTest::addColumn<QString>("error");
        QTest::newRow("the same name") << newUser(QStringLiteral("admin"))
                                       << QStringLiteral("user admin exists; use set-password");
        // Names are compared case-insensitively, so ADMIN is the existing admin.
        QTest::newRow("the name in upper case") << newUser(QStringLiteral("ADMIN"))
                                                << QStringLiteral("user admin exists; use set-password");
        // A name equal to another user's user_id is refused, and the message names the user who
        // holds that id.
        QTest::newRow("another user's id") << newUser(QStringLiteral("001"))
                                           << QStringLiteral("user id 001 exists (user admin); use set-password");
        // The refusal lists every known office with its name.
        QTest::newRow("unknown office") << newUser(QStringLiteral("siti"), QStringLiteral("01"))
                                        << QStringLiteral("office 01 is not in app_kode_kantor; known offices: "
                                                          "001 (KANTOR PUSAT), 002 (CABANG BOGOR)");
        // A level of 0 is refused.
        QTest::newRow("no level") << NewUser{.user = QStringLiteral("siti"), .level = 0, .office = QStringLiteral("001"),
                                             .password = QStringLiteral("x")}
                                  << QStringLiteral("the level is a number");
        QTest::newRow("blank password") << NewUser{.user = QStringLiteral("siti"), .office = QStringLiteral("001"),
                                                   .password = QStringLiteral("  ")}
                                        << QStringLiteral("the password is empty");
    }
    void refusesWhatWouldTakeOverAnotherUser() {
        QFETCH(NewUser, user);
        QFETCH(QString, error);
        TestDb& t = *t_;
        const QString before = everyRow(t);
        const QString text = AddUser(t.dm(), user);
        // Only the prefix is fixed, so a message may go on after it.
        QVERIFY2(text.startsWith(error), qPrintable(text));
        QCOMPARE(everyRow(t), before);
    }

    // The offices are the core-banking system's: an empty office table is named as such.
    void neverMakesUpAnOffice() {
        TestDb& t = *t_;
        // With no office at all, the message says the table is empty in place of a list; both
        // counts show nothing was inserted.
        t.exec(QStringLiteral("DELETE FROM app_kode_kantor"));
        t.exec(QStringLiteral("DELETE FROM user"));
        QCOMPARE(AddUser(t.dm(), newUser(QStringLiteral("siti"), QStringLiteral("01"))),
                 QStringLiteral("office 01 is not in app_kode_kantor, which holds no office"));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM app_kode_kantor")), QStringLiteral("0"));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM user")), QStringLiteral("0"));
    }

    // A failure names the server's reason and leaves nothing behind; the failed
    // statement stays in the error log, written after the rollback.
    void failureGivesTheServersReason() {
        TestDb& t = *t_;
        // The constraint rejects the new user's far-future expiry, so the validity insert fails.
        t.exec(QStringLiteral("ALTER TABLE user_password ADD CONSTRAINT ck_future CHECK (tgl_expired < '2050-01-01')"));
        const QString text = AddUser(t.dm(), newUser(QStringLiteral("siti")));
        // The message starts with the user name and carries the server's own text, which names the
        // constraint.
        QVERIFY2(text.startsWith(QStringLiteral("could not create user siti: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ck_future")), qPrintable(text));
        // The error log's table is not part of the reason given.
        QVERIFY(!text.contains(QStringLiteral("rakit_logbin")));
        // No user row survives the failure, while the logged error naming the constraint does,
        // having been written after the rollback.
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM user WHERE user='siti'")), QStringLiteral("0"));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin WHERE error_msg LIKE '%ck_future%'")),
                 QStringLiteral("1"));
    }
};

MIREL_TEST(UserSetupTest)
#include "tst_usersetup.moc"
