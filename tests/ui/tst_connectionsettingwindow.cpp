// The connection-entry window: typing, status, close question, Save and Test.
#include "LoginFixture.h"
#include "ui/app/ConnectionListWindow.h"
#include "ui/app/ConnectionSettingWindow.h"
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class ConnectionSettingWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    void fill(ui::ConnectionSettingWindow& w, const QString& port) {
        const db::ConnectOptions s = ServerOptions();
        QTest::keyClicks(w.field(QStringLiteral("con_name")), QStringLiteral("cabang"));
        QTest::keyClicks(w.field(QStringLiteral("db_host")), s.host);
        w.field(QStringLiteral("db_port"))->clear();
        QTest::keyClicks(w.field(QStringLiteral("db_port")), port);
        QTest::keyClicks(w.field(QStringLiteral("db_name_slik")), t->name().toUpper());
        QTest::keyClicks(w.field(QStringLiteral("db_name_core")), QStringLiteral("sarwa_online"));
        QTest::keyClicks(w.field(QStringLiteral("db_username")), s.user);
        QTest::keyClicks(w.field(QStringLiteral("db_password")), s.password);
    }

private slots:
    void init() { t = std::make_unique<TestDb>(QStringLiteral("cwin")); }
    void cleanup() { t.reset(); }

    void typingFollowsTheFieldRules() {
        ui::ConnectionSettingWindow w(t->dm(), 0);
        w.setForm(NewConnectionForm());
        QCOMPARE(w.status(), 0);
        fill(w, QStringLiteral("33a06"));
        QCOMPARE(w.field(QStringLiteral("con_name"))->text(), QStringLiteral("CABANG"));
        QCOMPARE(w.field(QStringLiteral("db_name_slik"))->text(), t->name());
        QCOMPARE(w.field(QStringLiteral("db_port"))->text(), QStringLiteral("3306"));
        QCOMPARE(w.field(QStringLiteral("db_port"))->toolTip(), QStringLiteral("Port Database Server"));
        QCOMPARE(w.status(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab().save(ScreenshotDir() + QStringLiteral("/connection-setting.png"));
    }

    void changedWindowAsksBeforeClosing() {
        ui::ConnectionSettingWindow w(t->dm(), 0);
        w.setForm(NewConnectionForm());
        w.show();
        QTest::keyClicks(w.field(QStringLiteral("con_name")), QStringLiteral("x"));
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Batalkan perubahan data ?")});
        t->prompter().answers = {true};
        QTest::keyClick(w.field(QStringLiteral("con_name")), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.status(), 1);
    }

    void saveNeedsEveryFieldAndAWorkingServer_data() {
        QTest::addColumn<bool>("blankHostId");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<int>("status");
        QTest::newRow("blank host id") << true << false << 1;
        QTest::newRow("closed port") << false << true << 1;
        QTest::newRow("test server") << false << false << 2;
    }
    void saveNeedsEveryFieldAndAWorkingServer() {
        QFETCH(bool, blankHostId);
        QFETCH(bool, closedPort);
        QFETCH(int, status);
        ui::ConnectionSettingWindow w(t->dm(), 0);
        w.setForm(NewConnectionForm());
        w.show();
        fill(w, closedPort ? QStringLiteral("1") : QString::number(ServerOptions().port));
        if (blankHostId)
            w.field(QStringLiteral("db_host_id"))->clear();
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        QCOMPARE(w.status(), status);
        QCOMPARE(w.isVisible(), status != 2);
        const QString text = t->prompter().texts().value(0);
        if (blankHostId)
            QCOMPARE(text, QStringLiteral("Semua field harap di isi dengan benar...!"));
        else if (closedPort)
            QVERIFY(text.startsWith(QStringLiteral("Koneksi gagal, harap periksa kembali...!")));
        else
            QCOMPARE(text, QStringLiteral("Koneksi berhasil...!"));
    }

    void theSettingsListWritesASavedEntry() {
        ui::ConnectionListWindow list(t->dm());
        QCOMPARE(list.list()->item(0)->text(), QStringLiteral("KONEKSI_01 Empty"));
        WhenModal<ui::ConnectionSettingWindow>([this](ui::ConnectionSettingWindow* w) {
            fill(*w, QString::number(ServerOptions().port));
            w->findChild<QCheckBox*>(QStringLiteral("chk_test_koneksi"))->setChecked(false);
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        });
        list.editEntry(0, true);
        QCOMPARE(list.list()->item(0)->text(), QStringLiteral("CABANG"));
        const ConnectionEntry e = ReadConnectionEntry(t->session().FileIni, 0);
        QCOMPARE(e.databaseName, t->name());
        QCOMPARE(e.userName, ServerOptions().user);
        QCOMPARE(e.online, QStringLiteral("Y"));
        QVERIFY(ReadIniText(t->session().FileIni, QStringLiteral("KONEKSI_01"), QStringLiteral("Password")) !=
                ServerOptions().password);
    }
};

MIREL_TEST(ConnectionSettingWindowTest)
#include "tst_connectionsettingwindow.moc"
