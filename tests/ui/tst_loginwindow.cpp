// The login window driven like a user: typing, keys, the date window, refusals.
#include "LoginFixture.h"
#include "ui/app/ConnectionSettingWindow.h"
#include "ui/app/ProgramSettingWindow.h"
#include "ui/app/LoginWindow.h"
#include "ui/app/SystemDateWindow.h"
#include "core/base/SystemInfo.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class LoginWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Clears both fields first so the new text replaces whatever an earlier attempt left rather
    // than appending to it; an empty argument types nothing and leaves that field empty, which is
    // how a case leaves the password blank.
    void type(ui::LoginWindow& w, const QString& user, const QString& password) {
        w.userEdit()->clear();
        w.passwordEdit()->clear();
        QTest::keyClicks(w.userEdit(), user);
        QTest::keyClicks(w.passwordEdit(), password);
    }

private slots:
    void init() {
        // Each case gets a fresh database seeded by SeedLogin, so the block flag that the
        // wrong-password case sets on budi never reaches the cases that log in as budi.
        t = std::make_unique<TestDb>(QStringLiteral("lwin"));
        SeedLogin(*t);
    }
    // Drops the database after every case, before the next init builds a new one.
    void cleanup() { t.reset(); }

    void fieldsAndCaption() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        // The constructor alone fills the object name, the caption, the single seeded connection
        // PUSAT, the server field from ServerOptions and the version label, so these are checked
        // before the window is shown.
        QCOMPARE(w.objectName(), QStringLiteral("fr_LoginBPR"));
        QCOMPARE(w.windowTitle(), QApplication::applicationName() + QStringLiteral(" Ver.") + GetAppVersion());
        QCOMPARE(w.connectionList()->count(), 1);
        QCOMPARE(w.connectionList()->currentText(), QStringLiteral("PUSAT"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("log_server"))->text(), ServerOptions().host);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Version"))->text(), QStringLiteral("Versi ") + GetAppVersion());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Once shown, focus starts on the password field, not on the user field.
        QCOMPARE(QApplication::focusWidget(), w.passwordEdit());
        QTest::keyClicks(w.userEdit(), QStringLiteral("X"));
        // Typing an upper-case X leaves the text ending in a lower-case x, so the user field
        // lowers what it receives.
        QVERIFY(w.userEdit()->text().endsWith(QLatin1Char('x')));
        // The screenshot is only saved under ScreenshotDir; nothing compares it.
        w.grab().save(ScreenshotDir() + QStringLiteral("/login.png"));
    }

    void keysToggleSettingAndTitlePanel() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The setting button starts hidden. Ctrl+F6 toggles it, and the second press is sent to
        // the button itself, so the toggle also works from there. Ctrl+F3 toggles the title panel
        // the same way.
        QVERIFY(!w.configButton()->isVisible());
        QTest::keyClick(w.passwordEdit(), Qt::Key_F6, Qt::ControlModifier);
        QVERIFY(w.configButton()->isVisible());
        QTest::keyClick(w.configButton(), Qt::Key_F6, Qt::ControlModifier);
        QVERIFY(!w.configButton()->isVisible());
        QTest::keyClick(w.passwordEdit(), Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(w.titlePanel()->isVisible());
        QTest::keyClick(w.passwordEdit(), Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(!w.titlePanel()->isVisible());
    }

    void loginIsTheDefaultButtonOnlyWithAllFieldsFilled() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        type(w, QStringLiteral("budi"), QString());
        // With the password still empty, the login button must not be the default, so Return
        // cannot log in.
        QVERIFY(!w.loginButton()->isDefault());
        // Enter moves on instead of logging in.
        w.userEdit()->setFocus();
        QTest::keyClick(w.userEdit(), Qt::Key_Return);
        // Return in the user field moves focus to the password field, and the empty prompter shows
        // that no message was raised.
        QCOMPARE(QApplication::focusWidget(), w.passwordEdit());
        QVERIFY(world.prompter.shown.isEmpty());
        QTest::keyClicks(w.passwordEdit(), QStringLiteral("r"));
        // One character in the password is enough to make the login button the default.
        QVERIFY(w.loginButton()->isDefault());
    }

    void enterLogsInThroughTheDateWindow() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        type(w, QStringLiteral("budi"), QStringLiteral("rahasia"));
        QString caption;
        // WhenModal is set up before the Return key because the date window blocks while it runs.
        // The callback records the caption, picks 15 March 2024 and presses OK.
        WhenModal<ui::SystemDateWindow>([&](ui::SystemDateWindow* d) {
            caption = d->windowTitle();
            d->tgl()->setDate(QDate(2024, 3, 15));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::keyClick(w.passwordEdit(), Qt::Key_Return);
        QCOMPARE(caption, QStringLiteral("Tanggal System"));
        // After OK, the outcome is LoggedIn and the dialog is Accepted. The password field is
        // cleared, the session takes the chosen date and the bank name, and no prompt was shown.
        QCOMPARE(w.outcome(), LoginOutcome::LoggedIn);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.passwordEdit()->text().isEmpty());
        QCOMPARE(world.session.TanggalSistem, QDate(2024, 3, 15));
        QCOMPARE(world.session.NamaBank, QStringLiteral("BPR Sejahtera"));
        QCOMPARE(world.prompter.texts(), QStringList());
    }

    void closingTheDateWindowEndsTheRun() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        type(w, QStringLiteral("budi"), QStringLiteral("rahasia"));
        // Closing the date window instead of pressing OK ends the run: the outcome is EndProgram
        // and the login window hides.
        WhenModal<ui::SystemDateWindow>([](ui::SystemDateWindow* d) { d->close(); });
        QTest::mouseClick(w.loginButton(), Qt::LeftButton);
        QCOMPARE(w.outcome(), LoginOutcome::EndProgram);
        QVERIFY(!w.isVisible());
    }

    void wrongPasswordsClearTheFieldsThenEndTheRun() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first two wrong passwords keep the outcome at Stay, empty both fields and put focus
        // on the password field. The third ends the run and sets flg_block to Y for budi in the
        // user table.
        for (int i = 1; i <= 2; ++i) {
            type(w, QStringLiteral("budi"), QStringLiteral("salah"));
            QTest::mouseClick(w.loginButton(), Qt::LeftButton);
            QCOMPARE(w.outcome(), LoginOutcome::Stay);
            QVERIFY(w.userEdit()->text().isEmpty() && w.passwordEdit()->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), w.passwordEdit());
        }
        type(w, QStringLiteral("budi"), QStringLiteral("salah"));
        QTest::mouseClick(w.loginButton(), Qt::LeftButton);
        QCOMPARE(w.outcome(), LoginOutcome::EndProgram);
        QVERIFY(!w.isVisible());
        QCOMPARE(t->value(QStringLiteral("SELECT flg_block FROM user WHERE user='budi'")), QStringLiteral("Y"));
    }

    void settingEditsTheConnectionEntries() {
        WindowWorld world(*t);
        ui::LoginWindow w(world.dm);
        w.show();
        // Ctrl+F6 is needed first, because configButton stays hidden until it is pressed.
        QTest::keyClick(w.passwordEdit(), Qt::Key_F6, Qt::ControlModifier);
        // A new entry through the settings window, then the window cancelled: the
        // entry stays and the login lists it after the one chosen before.
        QStringList listed; // by the settings window, before and after New
        WhenModal<ui::ProgramSettingWindow>([&listed](ui::ProgramSettingWindow* settings) {
            listed << settings->connectionList()->currentText();
            // The inner handler is registered before New is clicked, so it catches the entry
            // window that New opens. It names the entry CABANG, clears chk_test_koneksi and saves.
            WhenModal<ui::ConnectionSettingWindow>([](ui::ConnectionSettingWindow* entry) {
                entry->field(QStringLiteral("con_name"))->setText(QStringLiteral("CABANG"));
                entry->field(QStringLiteral("db_name_core"))->setText(QStringLiteral("core"));
                entry->findChild<QCheckBox*>(QStringLiteral("chk_test_koneksi"))->setChecked(false);
                QTest::mouseClick(entry->saveButton(), Qt::LeftButton);
            });
            QTest::mouseClick(settings->newButton(), Qt::LeftButton);
            listed << settings->connectionList()->currentText();
            QTest::mouseClick(settings->cancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w.configButton(), Qt::LeftButton);
        // The settings list showed PUSAT before New and CABANG after it.
        QCOMPARE(listed, (QStringList{"PUSAT", "CABANG"}));
        // Cancelling the settings window keeps the new entry. The login lists two entries with
        // CABANG at index 1, while the chosen one stays PUSAT.
        QCOMPARE(w.connectionList()->count(), 2);
        QCOMPARE(w.connectionList()->itemText(1), QStringLiteral("CABANG"));
        QCOMPARE(w.connectionList()->currentText(), QStringLiteral("PUSAT"));
    }
};

MIREL_TEST(LoginWindowTest)
#include "tst_loginwindow.moc"
