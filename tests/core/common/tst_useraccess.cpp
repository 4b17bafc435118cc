// Rights, the user log and the login session rows.
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Each slot gets a fresh TestDb from init, and cleanup destroys it, so rows inserted in one slot
// are never seen by another.
class UserAccessTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // The table name is concatenated unquoted into "SELECT COUNT(*) FROM ", so only the fixed
    // table names used below are passed. The single result is read as an int.
    int count(const QString& table) { return t->value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

private slots:
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("acc"));
        // admin has level 1 and is treated as an administrator below. staf has level 2 and user_id
        // S1, which GetUserId and sessionLimit rely on.
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level) VALUES ('admin','A1',1), ('staf','S1',2)"));
    }
    void cleanup() { t.reset(); }

    // An administrator passes CheckMenuAccess without any trust row. The call also inserts the
    // menu row and one user_log row. With no level argument, the menu row stores level 0 and an
    // empty kd_urut, which the CONCAT result "0||0" shows.
    void administratorNeedsNoTrustRow() {
        t->session().UserLogin = QStringLiteral("admin");
        QVERIFY(IsAdminUser(t->dm(), QStringLiteral("admin")));
        QVERIFY(CheckMenuAccess(t->dm(), QStringLiteral("admin"), QStringLiteral("fr_FormMirel0600"),
                                QStringLiteral("Form 0600"), true));
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(kd_menu,'|',nm_menu,'|',level,'|',kd_urut,'|',public) FROM menu")),
                 QStringLiteral("fr_FormMirel0600|Form 0600|0||0"));
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(user,'|',kd_menu,'|',ket) FROM user_log")),
                 QStringLiteral("admin|fr_FormMirel0600|Form 0600"));
        // The last argument asks for a warning on refusal, and a granted check shows no prompt at
        // all.
        QVERIFY(t->prompter().shown.isEmpty());
    }

    void otherUsersNeedATrustRow() {
        t->session().UserLogin = QStringLiteral("staf");
        QVERIFY(!IsAdminUser(t->dm(), QStringLiteral("staf")));
        // With the last argument false a refusal is silent. With true, exactly one prompt of kind
        // Warning is shown. A refused check writes no user_log row.
        QVERIFY(!CheckMenuAccess(t->dm(), QStringLiteral("staf"), QStringLiteral("fr_X"), QStringLiteral("X"), false));
        QVERIFY(t->prompter().shown.isEmpty());
        QVERIFY(!CheckMenuAccess(t->dm(), QStringLiteral("staf"), QStringLiteral("fr_X"), QStringLiteral("X"), true));
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Anda tidak berhak menggunakan menu ini !")});
        QCOMPARE(t->prompter().shown.first().kind, Prompter::Kind::Warning);
        QCOMPARE(count(QStringLiteral("user_log")), 0);

        // The columns are the user, then the menu code. Once this row exists the same check
        // succeeds and logs one row. After three checks of fr_X, menu still holds a single row.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_X')"));
        QVERIFY(CheckMenuAccess(t->dm(), QStringLiteral("staf"), QStringLiteral("fr_X"), QStringLiteral("X"), true));
        QCOMPARE(count(QStringLiteral("user_log")), 1);
        QCOMPARE(count(QStringLiteral("menu")), 1);
        // A login name with no user row is not an administrator. GetUserId returns the user_id
        // column for a login name.
        QVERIFY(!IsAdminUser(t->dm(), QStringLiteral("nobody")));
        QCOMPARE(GetUserId(t->dm(), QStringLiteral("staf")), QStringLiteral("S1"));
    }

    // The trailing arguments are level, kd_urut and public. Level 2 stores "2|01|1". The following
    // call without a level leaves that row unchanged, and level 3 then overwrites all three fields
    // with "3|02|0".
    void onlyAPositiveLevelRewritesTheMenuRow() {
        CheckMenuAccess(t->dm(), QStringLiteral("admin"), QStringLiteral("fr_Y"), QStringLiteral("Y"), false, 2,
                        QStringLiteral("01"), 1);
        CheckMenuAccess(t->dm(), QStringLiteral("admin"), QStringLiteral("fr_Y"), QStringLiteral("Y"), false);
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(level,'|',kd_urut,'|',public) FROM menu")), QStringLiteral("2|01|1"));
        CheckMenuAccess(t->dm(), QStringLiteral("admin"), QStringLiteral("fr_Y"), QStringLiteral("Y"), false, 3,
                        QStringLiteral("02"), 0);
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(level,'|',kd_urut,'|',public) FROM menu")), QStringLiteral("3|02|0"));
    }

    // A text of spaces only is stored as NULL rather than as blanks. Passing false removes the m1
    // row and leaves m2, so GROUP_CONCAT gives just "m2".
    void userLogDeleteAndBlankText() {
        t->session().UserLogin = QStringLiteral("staf");
        QVERIFY(WriteUserLog(t->dm(), QStringLiteral("m1"), true, QStringLiteral("  ")));
        QVERIFY(WriteUserLog(t->dm(), QStringLiteral("m2"), true, QStringLiteral("b")));
        QCOMPARE(t->value(QStringLiteral("SELECT ket IS NULL FROM user_log WHERE kd_menu='m1'")), QStringLiteral("1"));
        QVERIFY(WriteUserLog(t->dm(), QStringLiteral("m1"), false, QString()));
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(kd_menu) FROM user_log")), QStringLiteral("m2"));
    }

    // Each row holds the session's UserInitial, the parameter key to store, the stored value, and
    // how many sessions that limit allows. Initial "HO" reads MAX_LIMIT_PC_HO, which defaults to
    // 5, while other initials read MAX_LIMIT_PC, which defaults to 2.
    void sessionLimit_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("limitKey");
        QTest::addColumn<QString>("limit"); // empty: the parameter's default
        QTest::addColumn<int>("allowed");
        QTest::newRow("default limit 2") << "" << "MAX_LIMIT_PC" << "" << 2;
        QTest::newRow("head office default 5") << "HO" << "MAX_LIMIT_PC_HO" << "" << 5;
        QTest::newRow("stored 3") << "KC" << "MAX_LIMIT_PC" << "3" << 3;
        QTest::newRow("blank counts as 1") << "" << "MAX_LIMIT_PC" << " " << 1;
    }
    // RegisterLoginSession returns false while a slot is free and true once the limit is reached.
    // Trace with allowed 2: calls one and two return false and add rows, and call three returns
    // true and leaves 2 rows. Release drops to 1, and one more register returns to 2. The next
    // business date counts from zero, so it adds a third row (allowed + 1).
    void sessionLimit() {
        QFETCH(QString, initial);
        QFETCH(QString, limitKey);
        QFETCH(QString, limit);
        QFETCH(int, allowed);
        // An empty limit column stores no parameter, so the parameter's default applies.
        if (!limit.isEmpty())
            SetParameter(t->dm(), limitKey, limit);
        Session& s = t->session();
        s.UserInitial = initial;
        s.UserId = QStringLiteral("S1");
        s.TanggalSistem = QDate(2024, 3, 15); // a business date that is not today's clock date
        // The login name is trimmed and upper-cased behind the prefix LOGIN_MIREL_, so " staf "
        // gives LOGIN_MIREL_STAF.
        const QString key = LoginSessionKey(QStringLiteral(" staf "));
        QCOMPARE(key, QStringLiteral("LOGIN_MIREL_STAF"));
        for (int i = 0; i < allowed; ++i)
            QVERIFY2(!RegisterLoginSession(t->dm(), key), qPrintable(QString::number(i)));
        QVERIFY(RegisterLoginSession(t->dm(), key)); // limit reached
        QCOMPARE(count(QStringLiteral("daftar_dblock")), allowed);
        QVERIFY(ReleaseLoginSession(t->dm(), key));
        QCOMPARE(count(QStringLiteral("daftar_dblock")), allowed - 1);
        QVERIFY(!RegisterLoginSession(t->dm(), key));
        // Another business date starts a new count.
        s.TanggalSistem = s.TanggalSistem.addDays(1);
        QVERIFY(!RegisterLoginSession(t->dm(), key));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM daftar_dblock WHERE key_name='LOGIN_MIREL_STAF' AND "
                                         "status='Y' AND user_id='S1' AND computer_user<>''")),
                 QString::number(allowed + 1));
    }
};

MIREL_TEST(UserAccessTest)
#include "tst_useraccess.moc"
