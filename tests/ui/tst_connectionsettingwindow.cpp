// The connection-entry window: typing, status, close question, Save and Test.
#include "LoginFixture.h"
#include "ui/app/ConnectionSettingWindow.h"
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class ConnectionSettingWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Types over a new entry's proposals.
    void fill(ui::ConnectionSettingWindow& w, const QString& port) {
        // The server options supply the host, user and password, so only the port differs between
        // the cases that call fill.
        const db::ConnectOptions s = ServerOptions();
        // Each field is cleared first so the typed text replaces the form's proposal instead of
        // being appended to it. keyClicks sends real key events, so the window's per-field input
        // rules act on every character.
        auto retype = [&w](const char* name, const QString& text) {
            w.field(QString::fromLatin1(name))->clear();
            QTest::keyClicks(w.field(QString::fromLatin1(name)), text);
        };
        retype("con_name", QStringLiteral("cabang"));
        retype("db_host", s.host);
        retype("db_port", port);
        // The name is typed in upper case, and typingFollowsTheFieldRules then expects the field
        // to equal t->name(). This checks that the name field does not keep the case as typed.
        retype("db_name_slik", t->name().toUpper());
        retype("db_name_core", QStringLiteral("sarwa_online"));
        retype("db_username", s.user);
        retype("db_password", s.password);
    }
    // A fresh entry is built from the session's ini file. Nothing typed in one test reaches
    // another.
    ConnectionForm newForm() const { return NewConnectionForm(t->session().FileIni, 0); }

private slots:
    // Every test gets its own TestDb, and so its own prompter record, and cleanup drops it. A
    // message shown in one test is never seen by the next.
    void init() { t = std::make_unique<TestDb>(QStringLiteral("cwin")); }
    void cleanup() { t.reset(); }

    // The window starts at status 0. Typing changes it to 1 even though every field rule reshapes
    // the input.
    void typingFollowsTheFieldRules() {
        ui::ConnectionSettingWindow w(t->dm(), 0);
        w.setForm(newForm());
        QCOMPARE(w.status(), 0);
        // "33a06" is typed into the port field and comes out as "3306", because the letter is
        // dropped. "cabang" in con_name comes out as "CABANG".
        fill(w, QStringLiteral("33a06"));
        QCOMPARE(w.field(QStringLiteral("con_name"))->text(), QStringLiteral("CABANG"));
        QCOMPARE(w.field(QStringLiteral("db_name_slik"))->text(), t->name());
        QCOMPARE(w.field(QStringLiteral("db_port"))->text(), QStringLiteral("3306"));
        QCOMPARE(w.field(QStringLiteral("db_port"))->toolTip(), QStringLiteral("Port Database Server"));
        QCOMPARE(w.status(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The grab is saved only after the window is exposed, so the picture shows the typed
        // values as drawn.
        w.grab().save(ScreenshotDir() + QStringLiteral("/connection-setting.png"));
    }

    // One typed character is enough for Cancel to ask "Batalkan perubahan data ?". With no answer
    // queued yet, the window stays open.
    void changedWindowAsksBeforeClosing() {
        ui::ConnectionSettingWindow w(t->dm(), 0);
        w.setForm(newForm());
        w.show();
        QTest::keyClicks(w.field(QStringLiteral("con_name")), QStringLiteral("x"));
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Batalkan perubahan data ?")});
        // The true answer is queued before Escape, so the second close request is accepted and the
        // window hides. Status stays 1, the edited state, because nothing was saved.
        t->prompter().answers = {true};
        QTest::keyClick(w.field(QStringLiteral("con_name")), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.status(), 1);
    }

    // There are three cases. A blank host id and a refused connection both keep the window open at
    // status 1. A good server moves it to status 2 and closes it.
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
        w.setForm(newForm());
        w.show();
        // Port 1 stands for a server that refuses the connection. The other cases use the test
        // server's real port.
        fill(w, closedPort ? QStringLiteral("1") : QString::number(ServerOptions().port));
        if (blankHostId)
            w.field(QStringLiteral("db_host_id"))->clear();
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        QCOMPARE(w.status(), status);
        // Status 2 is the only outcome in which Save hides the window.
        QCOMPARE(w.isVisible(), status != 2);
        // value(0) gives an empty string when no message was shown, so the checks below fail
        // plainly instead of reading past the list.
        const QString text = t->prompter().texts().value(0);
        if (blankHostId)
            QCOMPARE(text, QStringLiteral("Semua field harap di isi dengan benar...!"));
        else if (closedPort)
            QVERIFY(text.startsWith(QStringLiteral("Koneksi gagal, harap periksa kembali...!")));
        else
            QCOMPARE(text, QStringLiteral("Koneksi berhasil...!"));
    }
};

MIREL_TEST(ConnectionSettingWindowTest)
#include "tst_connectionsettingwindow.moc"
