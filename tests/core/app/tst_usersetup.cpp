// Creating and resetting a user from the command line.
#include "app/UserSetup.h"
#include "common/Cipher.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

class UserSetupTest : public QObject {
    Q_OBJECT

private slots:
    void addsAndResets() {
        TestDb t(QStringLiteral("usr"));
        t.exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, nama_kantor) VALUES "
                              "('02','01','CABANG')"));
        NewUser u{.user = QStringLiteral("Admin"), .level = 1, .office = QStringLiteral("01"),
                  .password = QStringLiteral("demo-2024"), .validUntil = QDate(2099, 12, 31)};
        QCOMPARE(AddUser(t.dm(), u), QString());
        t.exec(QStringLiteral("UPDATE user SET flg_block='Y'"));
        u.office = QStringLiteral("02");
        u.password = QStringLiteral("baru");
        QCOMPARE(AddUser(t.dm(), u), QString());
        QCOMPARE(t.value(QStringLiteral("SELECT CONCAT(user,'|',user_id,'|',level,'|',kd_cabang,'|',flg_block,'|',"
                                        "password) FROM user")),
                 QStringLiteral("admin|ADMIN|1|02|N|") + HashMD5(QStringLiteral("baru")));
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(tgl_expired) FROM user_password WHERE user='admin'")),
                 QStringLiteral("2099-12-31"));
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(kode_kantor,':',nama_kantor) ORDER BY kode_kantor) "
                                        "FROM app_kode_kantor")),
                 QStringLiteral("01:KANTOR PUSAT,02:CABANG"));
        u.level = 0;
        QVERIFY(!AddUser(t.dm(), u).isEmpty());
    }
};

MIREL_TEST(UserSetupTest)
#include "tst_usersetup.moc"
