// The screen lock on real windows: the password check comes back until a
// password passes; the time-out window stores its minutes.
#include "ModalSteps.h"
#include "ui/common/CekMyPasswordWindow.h"
#include "core/base/Cipher.h"
#include "ui/common/ScreenTimeOutWindow.h"
#include "core/base/SystemInfo.h"
#include "core/data/IniFile.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/workspace/MainWindow.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace mirel;
using namespace mirel::test;

namespace {
using LockStep = ModalSteps<ui::CekMyPasswordWindow>::Step;

// Builds one step for the ModalSteps driver. The step runs on the lock window each time that
// window is shown: it checks that the window is still locked and that the field is masked, then
// types the password and presses Return.
LockStep typeAndOk(const QString& password) {
    return [password](ui::CekMyPasswordWindow* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Cek My Password"));
        QCOMPARE(w->status(), LockStatus::Locked);
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("ed_password"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, password);
        QTest::keyClick(edit, Qt::Key_Return); // "&Ok" is the default button
    };
}
// A step that closes the lock window with Escape, giving no password at all.
LockStep escape() {
    return [](ui::CekMyPasswordWindow* w) { QTest::keyClick(w, Qt::Key_Escape); };
}
} // namespace

class ScreenLockWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Shared with every MainWindow built here, which reads its idle seconds; init touches it
    // before each test.
    IdleClock idle;

private slots:
    // One database serves every test here. It holds an administrator (level 1) and a staff user
    // (level 2), each stored with the HashMD5 of a plain password. The session logs in as staf, so
    // staf123 is the user's own password and rahasia is an administrator's.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("slw"));
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'") +
                HashMD5(QStringLiteral("rahasia")) + QStringLiteral("'), ('staf','S1',2,'") +
                HashMD5(QStringLiteral("staf123")) + QStringLiteral("')"));
        t->session().UserLogin = QStringLiteral("staf");
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // Cleared so each test row compares only the messages it caused.
        t->prompter().shown.clear();
        idle.touch(); // a slow run must never reach the screen lock on its own
    }

    // Each row lists the tries in order and how many wrong-password messages they must give. In
    // the last row x and staf are both refused, staf being a user name and not a password, so
    // wrong is 2; an Escape adds no message.
    void lockedUntilAPasswordPasses_data() {
        QTest::addColumn<QStringList>("tries"); // "<esc>" closes the window without a password
        QTest::addColumn<int>("wrong");
        QTest::newRow("own password") << QStringList{"staf123"} << 0;
        QTest::newRow("an administrator's password") << QStringList{"rahasia"} << 0;
        QTest::newRow("wrong, closed, then own") << QStringList{"salah", "<esc>", "staf123"} << 1;
        QTest::newRow("wrong twice, then an administrator's") << QStringList{"x", "staf", "rahasia"} << 2;
    }
    void lockedUntilAPasswordPasses() {
        QFETCH(QStringList, tries);
        QFETCH(int, wrong);
        ui::MainWindow w(t->dm(), idle);
        w.show();
        QList<LockStep> steps;
        for (const QString& p : tries)
            steps << (p == QLatin1String("<esc>") ? escape() : typeAndOk(p));
        // Made before lockScreen so each step answers one showing of the lock window, in order.
        ModalSteps<ui::CekMyPasswordWindow> driver(steps);
        w.lockScreen(); // returns only once unlocked
        // One showing per try: a wrong or escaped try brings the window back, so three tries mean
        // three showings.
        QCOMPARE(driver.done(), tries.size());
        QVERIFY(driver.finished());
        QStringList expected;
        for (int i = 0; i < wrong; ++i)
            expected << QStringLiteral("Password salah !");
        // Only wrong passwords give a message; for the row salah, Escape, staf123 the list holds
        // one message.
        QCOMPARE(t->prompter().texts(), expected);
        QCOMPARE(idle.GetIdleSeconds(), 0); // passing the check counts as input
    }

    // The time-out is written to the ini before the window is built, so the new window already
    // reports 7 minutes and has its idle timer running.
    void idleTimerTakesTheTimeOut() {
        QVERIFY(WriteIniText(t->session().FileIni, QStringLiteral("Configuration"), QStringLiteral("ScreenTimeOut"),
                             QStringLiteral("7")));
        ui::MainWindow w(t->dm(), idle);
        QCOMPARE(w.screenTimeOutMinutes(), 7);
        QVERIFY(w.idleTimer()->isActive());
    }

    void timeOutWindow() {
        const QString ini = t->session().FileIni;
        // Sets 5 first so the field's start value does not depend on what earlier tests left in
        // the shared ini.
        QVERIFY(WriteIniText(ini, QStringLiteral("Configuration"), QStringLiteral("ScreenTimeOut"), QStringLiteral("5")));
        {
            ui::ScreenTimeOutWindow w(t->dm());
            QCOMPARE(w.windowTitle(), QStringLiteral("Screen Time Out"));
            QCOMPARE(w.minutesField()->value(), 5);
            QCOMPARE(w.minutesField()->maximum(), 240);
            // 240 is the spin box maximum, so saving it checks that the upper bound is stored as
            // is.
            w.minutesField()->setValue(240);
            w.findChild<QPushButton*>(QStringLiteral("bt_save"))->click();
            // Save gives status 2 and accepts the dialog; Close below gives status 0.
            QCOMPARE(w.status(), 2);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("ScreenTimeOut")), QStringLiteral("240"));
        {
            ui::ScreenTimeOutWindow w(t->dm());
            w.minutesField()->setValue(10);
            // Close discards the 10, so the ini still reads 240 afterwards.
            w.findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
            QCOMPARE(w.status(), 0);
        }
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("ScreenTimeOut")), QStringLiteral("240"));
        // Neither save nor close shows a message.
        QVERIFY(t->prompter().shown.isEmpty());
    }

    void screenshots() {
        // Pictures go to a screenshots folder beside the test binary's directory; mkpath creates
        // it if needed.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        ui::CekMyPasswordWindow lock(t->dm());
        lock.show();
        QVERIFY(lock.grab().save(folder + QStringLiteral("/cek_my_password.png")));
        ui::ScreenTimeOutWindow timeOut(t->dm());
        timeOut.show();
        QVERIFY(timeOut.grab().save(folder + QStringLiteral("/screen_time_out.png")));
    }
};

MIREL_TEST(ScreenLockWindowTest)
#include "tst_screenlockwindow.moc"
