// The screen lock's password check, its due time and the time-out setting.
#include "support/WorkspaceFixture.h"
#include "core/common/ScreenLock.h"
#include "core/common/ScreenTimeOut.h"
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Every test shares one database, built once in initTestCase and dropped in cleanupTestCase. Rows
// of a data-driven test therefore run against the same users and the same prompter, so each row
// clears what the rows before it left.
class ScreenLockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("lck"));
        // Beside the usual workspace users, two rows whose passwords must not unlock a staff
        // member's screen: a blocked administrator and a staff member of equal level.
        AddWorkspaceUsers(*t);
        // A blocked administrator and a second staff member.
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level, password, flg_block) VALUES "
                               "('lama','A2',1,'") + HashMD5(QStringLiteral("dulu")) + QStringLiteral("','Y'), "
                               "('staf2','S2',2,'") + HashMD5(QStringLiteral("lain")) + QStringLiteral("','N')"));
    }
    void cleanupTestCase() { t.reset(); }

    // The row names say whose password each text is. Only the session user's own password, with
    // its blanks trimmed, or an active administrator's unlocks. The quote row must stay Locked, so
    // the typed text cannot widen the lookup to other rows.
    void password_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("own password") << "staf123" << true;
        QTest::newRow("own password with blanks") << "  staf123 " << true;
        QTest::newRow("an administrator's") << "rahasia" << true;
        QTest::newRow("wrong") << "salah" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("another staff member's") << "lain" << false;
        QTest::newRow("a blocked administrator's") << "dulu" << false;
        QTest::newRow("quote in the password") << "x' OR '1'='1" << false;
    }
    void password() {
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        // Without this, warnings from earlier rows would pile up and texts() would not match.
        t->prompter().shown.clear();
        QCOMPARE(CheckMyPassword(t->dm(), typed), unlocks ? LockStatus::Unlocked : LockStatus::Locked);
        // A refusal shows exactly one message and a success shows none.
        QCOMPARE(t->prompter().texts(), unlocks ? QStringList() : QStringList{QStringLiteral("Password salah !")});
        if (!unlocks)
            QCOMPARE(t->prompter().shown.first().kind, Prompter::Kind::Warning);
    }

    // The check is strictly greater than the time-out, counted in seconds. For 3 minutes, 180 s is
    // not due and 181 s is; for 240 minutes (14400 s), 14399 s is not due.
    void lockDue_data() {
        QTest::addColumn<int>("idle");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("due");
        QTest::newRow("exactly the time-out") << 180 << 3 << false;
        QTest::newRow("one second more") << 181 << 3 << true;
        QTest::newRow("long time-out") << 14399 << 240 << false;
    }
    void lockDue() {
        QFETCH(int, idle);
        QFETCH(int, minutes);
        QFETCH(bool, due);
        QCOMPARE(IsScreenLockDue(idle, minutes), due);
    }

    // The bounds 1 and 240 are saved. 241 is refused with a message, and 0 is refused without one.
    void timeOutSetting_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the maximum") << 240 << true << QStringList();
        QTest::newRow("the minimum") << 1 << true << QStringList();
        QTest::newRow("above the maximum") << 241 << false << QStringList{"Maksimal Time Out (Menit) 240"};
        QTest::newRow("zero") << 0 << false << QStringList();
    }
    void timeOutSetting() {
        QFETCH(int, minutes);
        QFETCH(bool, saved);
        QFETCH(QStringList, messages);
        const QString ini = t->folder() + QStringLiteral("/timeout.ini");
        // Each row starts without the file, so a value saved by an earlier row cannot answer the
        // read after a refused save.
        QFile::remove(ini);
        t->prompter().shown.clear();
        QCOMPARE(SaveScreenTimeOut(t->prompter(), ini, minutes), saved);
        QCOMPARE(t->prompter().texts(), messages);
        // A refused save writes nothing, so reading falls back to 3 minutes.
        QCOMPARE(ReadScreenTimeOut(ini), saved ? minutes : 3);
    }
};

MIREL_TEST(ScreenLockTest)
#include "tst_screenlock.moc"
