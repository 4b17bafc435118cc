// The update check on the login window: "Check Update" opens the chosen
// connection and starts TimerUpdater, whose check shows its balloons; a program
// older than the database's release runs the check once at login; the
// "Proses" gauge window of a transfer.
#include "LoginFixture.h"
#include "support/TestRegistry.h"
#include "ui/app/LoginWindow.h"
#include "ui/app/SystemDateWindow.h"
#include "ui/app/UpdateRunner.h"
#include "ui/common/FormTemplate.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mirel;
using namespace mirel::test;

namespace {
// Balloon text of the update check when no update server is set; two tests expect it.
const QString kNoServer = QStringLiteral("Tidak connect ke internet...!");
}

class UpdateRunnerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("uupd"));
        SeedLogin(*t);
    }
    void cleanup() { t.reset(); }

    // No update server is set: the timer's check says so in a balloon.
    void checkUpdateStartsTheTimer() {
        // world gives the window its own data module, session and prompter over the test database.
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.checkUpdateButton()->isEnabled());
        // The click first opens the chosen connection, as the session and data module checks below
        // show, then starts TimerUpdater at 3000 ms.
        QTest::mouseClick(w.checkUpdateButton(), Qt::LeftButton);
        auto* timer = w.findChild<QTimer*>(QStringLiteral("TimerUpdater"));
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        QCOMPARE(world.session.UserLogin, QStringLiteral("x"));
        QCOMPARE(world.session.NamaDatabase, t->name());
        QVERIFY(world.dm.isConnected());
        // The check runs off the timer, so the test waits up to 15 seconds for its balloon;
        // afterwards the timer is stopped, so the check runs once.
        QTRY_COMPARE_WITH_TIMEOUT(w.updater()->balloons().shown(), QStringList{kNoServer}, 15000);
        QVERIFY(!timer->isActive());
        // The result goes to a balloon, not a message box, and the login window stays open.
        QVERIFY(world.prompter.texts().isEmpty());
        QVERIFY(w.isVisible());
    }

    void checkUpdateWithoutTheDatabase() {
        // A wrong password in the first connection entry makes the connect fail, so the click
        // shows the database message and leaves TimerUpdater stopped.
        ConnectionEntry e = ReadConnectionEntry(t->session().FileIni, 0);
        e.password = QStringLiteral("not-the-password");
        QVERIFY(WriteConnectionEntry(t->session().FileIni, 0, e, false));
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QTest::mouseClick(w.checkUpdateButton(), Qt::LeftButton);
        QCOMPARE(world.prompter.texts(),
                 QStringList{QStringLiteral("Maaf, tidak dapat terhubung ke database !")});
        QVERIFY(!w.findChild<QTimer*>(QStringLiteral("TimerUpdater"))->isActive());
    }

    void tooOldProgramRunsTheCheckOnce() {
        // A release number above any program version makes login ask for an update instead of
        // logging in.
        t->exec(QStringLiteral("INSERT INTO parameter VALUES ('LAST_VERSION_MIREL','99.0.0.0')"));
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.userEdit()->clear();
        QTest::keyClicks(w.userEdit(), QStringLiteral("budi"));
        QTest::keyClicks(w.passwordEdit(), QStringLiteral("rahasia"));
        // Registered before the login click, because that click opens the system date window as a
        // modal dialog; 15 March 2024 is a Friday, an allowed date.
        WhenModal<ui::SystemDateWindow>([](ui::SystemDateWindow* d) {
            d->tgl()->setDate(QDate(2024, 3, 15));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w.loginButton(), Qt::LeftButton);
        // The version check keeps the user on the login window, shows the update message and runs
        // the update check once, which then stops its timer.
        QCOMPARE(w.outcome(), LoginOutcome::Stay);
        QCOMPARE(world.prompter.texts(),
                 QStringList{QStringLiteral("Harap Update System ke Versi 99.0.0.0...!")});
        QCOMPARE(w.updater()->balloons().shown(), QStringList{kNoServer});
        QVERIFY(!w.updater()->timer()->isActive());
        QVERIFY(w.isVisible());
    }

    void gaugeWindowOfATransfer() {
        WindowWorld world(*t);
        // start shows a window that stays on top, titled with the given text, with a bar from 0 to
        // the given maximum. step moves the bar, here from 0 to 40. finish removes the window,
        // after which window() is null.
        ui::UpdateGauge gauge(world.dm);
        gauge.start(QStringLiteral("Proses"), 100);
        ui::FormTemplate* window = gauge.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Proses"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* bar = window->findChild<QProgressBar*>();
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
        gauge.step(40);
        QCOMPARE(bar->value(), 40);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->grab().save(ScreenshotDir() + QStringLiteral("/update-gauge.png"));
        gauge.finish();
        QVERIFY(!gauge.window());
    }
};

MIREL_TEST(UpdateRunnerTest)
#include "tst_updaterunner.moc"
