// The program settings window driven like a user: the fields it opens with, colour
// boxes, the ColorGridRow keys, Save and Cancel with the close question, and the
// connection entries' New, Edit and Delete against the test server.
#include "LoginFixture.h"
#include "core/base/SystemInfo.h"
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"
#include "ui/app/ConnectionSettingWindow.h"
#include "ui/app/ProgramSettingWindow.h"
#include "ui/common/ColourBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// A fresh TestDb is built for every test, since each test writes the ini file or its connection
// entries.
class ProgramSettingWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // The session's ini file, which holds the Configuration settings and the KONEKSI_nn entries.
    QString ini() const { return t->session().FileIni; }
    // Save writes update.ini in the test folder, and Cancel must not create it.
    QString updateIni() const { return QDir(t->folder()).filePath(QStringLiteral("update.ini")); }

    // PUSAT onto the test server, CABANG and KAS onto other databases.
    void storeThree() {
        // Entry index 0 becomes section KONEKSI_01, index 1 KONEKSI_02 and index 2 KONEKSI_03, the
        // sections deleteMovesTheLaterEntriesUp reads.
        WriteConnectionEntry(
            ini(), 0, ServerEntry(QStringLiteral("PUSAT"), t->name(), QStringLiteral("core_a")), false);
        ConnectionEntry b =
            ServerEntry(QStringLiteral("CABANG"), QStringLiteral("mirel_b"), QStringLiteral("core_b"));
        // CABANG gets its own host and is marked online, while KAS gets only a VPN host.
        b.host = QStringLiteral("10.0.0.2");
        b.online = QStringLiteral("Y");
        WriteConnectionEntry(ini(), 1, b, false);
        ConnectionEntry c =
            ServerEntry(QStringLiteral("KAS"), QStringLiteral("mirel_c"), QStringLiteral("core_c"));
        c.hostVPN = QStringLiteral("VPN-C");
        WriteConnectionEntry(ini(), 2, c, false);
    }

private slots:
    void init() { t = std::make_unique<TestDb>(QStringLiteral("pswin")); }
    void cleanup() { t.reset(); }

    void opensWithTheStoredValues() {
        storeThree();
        // Only these keys are stored; every other field shows its default.
        WriteSettings(ini(), {{config::WebHost, QStringLiteral("update.bpr.co.id")},
                              {config::ServerPusat, QStringLiteral("10.9.9.9")},
                              {config::ColorGridOddBg, QStringLiteral("12639424")},
                              {config::ColorGridRow, QStringLiteral("3")}});
        ui::ProgramSettingWindow w(t->dm());
        QCOMPARE(w.objectName(), QStringLiteral("fr_ProgramSetting"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Program Setting"));
        // The stored colour number selects the named entry the test expects. ColorGridSelectedBg
        // and ColorGridMinFront are never written, so they show defaults.
        QCOMPARE(w.colourBox(QStringLiteral("ColorGridOddBg"))->colourNumber(), qint64(12639424));
        QCOMPARE(w.colourBox(QStringLiteral("ColorGridOddBg"))->currentText(), QStringLiteral("Money Green"));
        QCOMPARE(w.colourBox(QStringLiteral("ColorGridSelectedBg"))->currentText(), QStringLiteral("Blue"));
        QCOMPARE(w.colourBox(QStringLiteral("ColorGridMinFront"))->colourNumber(), qint64(32768));
        QCOMPARE(w.field(QStringLiteral("ColorGridRow"))->text(), QStringLiteral("3"));
        QCOMPARE(w.field(QStringLiteral("nm_domain"))->text(), QStringLiteral("update.bpr.co.id"));
        QCOMPARE(w.field(QStringLiteral("nm_file_setup"))->text(), QStringLiteral("DalimaOnlineSetup.zip"));
        QCOMPARE(w.field(QStringLiteral("nm_ip_sms"))->text(), QStringLiteral("10.9.9.9"));
        QCOMPARE(w.field(QStringLiteral("nm_versi"))->text(), GetAppVersion());
        QVERIFY(w.field(QStringLiteral("nm_versi"))->isReadOnly());
        // cb_backup_db lists the three stored entries, and the con_ fields show the selected one,
        // the first to start with.
        QCOMPARE(w.connectionList()->objectName(), QStringLiteral("cb_backup_db"));
        QCOMPARE(w.connectionList()->count(), 3);
        QCOMPARE(w.field(QStringLiteral("con_db"))->text(), t->name());
        QCOMPARE(w.field(QStringLiteral("con_db_report"))->text(), QStringLiteral("core_a"));
        w.connectionList()->setCurrentIndex(2);
        QCOMPARE(w.field(QStringLiteral("con_ip_vpn"))->text(), QStringLiteral("VPN-C"));
        // The main window's connection fields are read-only; changes go through the entry window.
        QVERIFY(w.field(QStringLiteral("con_host"))->isReadOnly());
        // Status 0 means nothing has changed yet.
        QCOMPARE(w.status(), 0);
        // The window is exposed before the grab so the screenshot has painted pixels.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.connectionList()->setCurrentIndex(0);
        w.grab().save(ScreenshotDir() + QStringLiteral("/program-setting.png"));
    }

    void saveWritesColoursAndUpdateIniWhichLaterWindowsUse() {
        ui::ProgramSettingWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A named colour picked with the keys, another through "Custom...".
        ui::ColourBox* front = w.colourBox(QStringLiteral("ColorGridOddFront"));
        // With nothing stored, the odd-row front colour starts at Black. Down moves to the next
        // named colour, Maroon, and marks the window changed with status 1.
        QCOMPARE(front->currentText(), QStringLiteral("Black"));
        QTest::keyClick(front, Qt::Key_Down);
        QCOMPARE(front->currentText(), QStringLiteral("Maroon"));
        QCOMPARE(w.status(), 1);
        // Answers the colour dialog that End opens through the "Custom..." entry, choosing 0x12,
        // 0x34, 0x56.
        WhenModal<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(QColor(0x12, 0x34, 0x56));
            d->accept();
        });
        QTest::keyClick(w.colourBox(QStringLiteral("ColorGridMaxFront")), Qt::Key_End);
        // The stored number holds the bytes in reverse order, so red 12, green 34, blue 56 becomes
        // 0x563412, and the box names it #123456.
        QCOMPARE(w.colourBox(QStringLiteral("ColorGridMaxFront"))->colourNumber(), qint64(0x563412));
        QCOMPARE(w.colourBox(QStringLiteral("ColorGridMaxFront"))->currentText(), QStringLiteral("#123456"));

        // The key filter lets "-4.5" through; Save refuses it and keeps the window.
        QLineEdit* every = w.field(QStringLiteral("ColorGridRow"));
        every->selectAll();
        QTest::keyClicks(every, QStringLiteral("x-4.5.-a"));
        // The key filter dropped x, the second dot, the second minus and a, leaving -4.5.
        QCOMPARE(every->text(), QStringLiteral("-4.5"));
        // Save refuses a non-integer row count, keeps the window open and writes nothing, so
        // ColorGridOddFront is still absent from the ini.
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(t->prompter().texts(),
                 QStringList{QStringLiteral("Setiap ... Baris harus diisi bilangan bulat...!")});
        QCOMPARE(ReadIniText(ini(), QStringLiteral("Configuration"), QStringLiteral("ColorGridOddFront")),
                 QString());

        // Selecting everything and typing replaces the text with 3.
        every->selectAll();
        QTest::keyClicks(every, QStringLiteral("3"));
        w.field(QStringLiteral("nm_file_setup"))->clear();
        QTest::keyClicks(w.field(QStringLiteral("nm_file_setup")), QStringLiteral("MirelSetup.zip"));
        // nm_ip_sms starts empty here, so typing gives exactly 10.1.1.1.
        QTest::keyClicks(w.field(QStringLiteral("nm_ip_sms")), QStringLiteral("10.1.1.1"));
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        // A successful Save sets status 2 and closes the window.
        QCOMPARE(w.status(), 2);
        QVERIFY(!w.isVisible());

        auto stored = [this](const char* key) {
            return ReadIniText(ini(), QStringLiteral("Configuration"), QString::fromLatin1(key));
        };
        // Maroon is stored as 128. ColorGridOddBg was never touched yet is written with its
        // default too.
        QCOMPARE(stored("ColorGridOddFront"), QStringLiteral("128"));
        QCOMPARE(stored("ColorGridMaxFront"), QString::number(0x563412));
        QCOMPARE(stored("ColorGridOddBg"), QStringLiteral("15780518"));
        QCOMPARE(stored("ColorGridRow"), QStringLiteral("3"));
        QCOMPARE(stored("FileSetup"), QStringLiteral("MirelSetup.zip"));
        QCOMPARE(stored("ServerPusat"), QStringLiteral("10.1.1.1"));
        // update.ini gets the setup file name under key 1 and the application version under
        // Version.
        QCOMPARE(ReadIniText(updateIni(), QStringLiteral("RakitBPR"), QStringLiteral("1")),
                 QStringLiteral("MirelSetup.zip"));
        QCOMPARE(ReadIniText(updateIni(), QStringLiteral("RakitBPR"), QStringLiteral("Version")),
                 GetAppVersion());
        // The session's values are updated along with the file.
        QCOMPARE(t->session().ColorGridOddFront, qint64(128));
        QCOMPARE(t->session().ColorGridRow, 3);

        // A window opened afterwards shows the saved colours.
        ui::ProgramSettingWindow again(t->dm());
        // A second window reads the saved values back.
        QCOMPARE(again.colourBox(QStringLiteral("ColorGridOddFront"))->currentText(),
                 QStringLiteral("Maroon"));
        QCOMPARE(again.colourBox(QStringLiteral("ColorGridMaxFront"))->colourNumber(), qint64(0x563412));
        QCOMPARE(again.field(QStringLiteral("ColorGridRow"))->text(), QStringLiteral("3"));
    }

    void cancelAsksOnlyAboutChanges() {
        {
            // An unchanged window closes on Cancel without asking anything.
            ui::ProgramSettingWindow w(t->dm());
            w.show();
            QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
            QVERIFY(!w.isVisible());
            QVERIFY(t->prompter().shown.isEmpty());
        }
        ui::ProgramSettingWindow w(t->dm());
        w.show();
        // Typing marks a change, so Cancel asks, and with no answer queued the window stays open.
        QTest::keyClicks(w.field(QStringLiteral("nm_domain")), QStringLiteral("web"));
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Batalkan perubahan data ?")});
        // With Yes queued, Escape in a field closes the window the same way. Status stays 1,
        // WebHost is not written and update.ini is not created.
        t->prompter().answers = {true};
        QTest::keyClick(w.field(QStringLiteral("nm_domain")), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.status(), 1);
        QCOMPARE(ReadIniText(ini(), QStringLiteral("Configuration"), QStringLiteral("WebHost")), QString());
        QVERIFY(!QFile::exists(updateIni()));
    }

    void newTestsTheServerAndEditKeepsTheSecrets() {
        ui::ProgramSettingWindow w(t->dm());
        w.show();
        // An empty ini still lists one placeholder entry, KONEKSI_01 Empty.
        QCOMPARE(w.connectionList()->currentText(), QStringLiteral("KONEKSI_01 Empty"));
        const db::ConnectOptions server = ServerOptions();
        // What the entry window proposed, checked once it is closed.
        QStringList proposed;
        // The entry window's proposed values are recorded first. They are then replaced with the
        // test server's details so Save can connect.
        WhenModal<ui::ConnectionSettingWindow>([&](ui::ConnectionSettingWindow* e) {
            for (const char* name :
                 {"con_name", "db_host", "db_port", "db_name_slik", "db_name_core", "db_host_id"})
                proposed << e->field(QString::fromLatin1(name))->text();
            proposed << (e->findChild<QCheckBox*>(QStringLiteral("chk_online"))->isChecked() ? "Y" : "N");
            e->field(QStringLiteral("con_name"))->clear();
            QTest::keyClicks(e->field(QStringLiteral("con_name")), QStringLiteral("pusat"));
            e->field(QStringLiteral("db_host"))->setText(server.host);
            e->field(QStringLiteral("db_port"))->setText(QString::number(server.port));
            e->field(QStringLiteral("db_name_slik"))->setText(t->name());
            e->field(QStringLiteral("db_name_core"))->setText(QStringLiteral("core"));
            e->field(QStringLiteral("db_username"))->setText(server.user);
            e->field(QStringLiteral("db_password"))->setText(server.password);
            // Saving the entry tests the connection, and the success notice is the only prompt.
            QTest::mouseClick(e->saveButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w.newButton(), Qt::LeftButton);
        // The name typed as pusat is stored as PUSAT.
        QCOMPARE(proposed,
                 (QStringList{"new connection", "localhost", "3306", "sarwa_online", "", "HO", "N"}));
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Koneksi berhasil...!")});
        // The new entry follows the placeholder at index 1, section KONEKSI_02, and becomes
        // current.
        QCOMPARE(w.connectionList()->count(), 2);
        QCOMPARE(w.connectionList()->currentIndex(), 1);
        QCOMPARE(w.field(QStringLiteral("con_db"))->text(), t->name());
        const ConnectionEntry written = ReadConnectionEntry(ini(), 1);
        QCOMPARE(written.name, QStringLiteral("PUSAT"));
        QCOMPARE(written.userName, server.user);
        QCOMPARE(written.password, server.password);
        QCOMPARE(w.status(), 0); // entries are stored at once, nothing for Save

        // The stored user and password texts are kept to show that Edit leaves them as they were.
        const QString storedUser =
            ReadIniText(ini(), QStringLiteral("KONEKSI_02"), QStringLiteral("UserName"));
        const QString storedPassword =
            ReadIniText(ini(), QStringLiteral("KONEKSI_02"), QStringLiteral("Password"));
        QString shownSecrets = QStringLiteral("?");
        WhenModal<ui::ConnectionSettingWindow>([&](ui::ConnectionSettingWindow* e) {
            // Edit shows the secret fields empty.
            shownSecrets = e->field(QStringLiteral("db_username"))->text() +
                           e->field(QStringLiteral("db_password"))->text();
            e->field(QStringLiteral("db_host_id"))->setText(QStringLiteral("KP"));
            QTest::mouseClick(e->saveButton(), Qt::LeftButton); // tests with the stored secrets
        });
        QTest::mouseClick(w.editButton(), Qt::LeftButton);
        QCOMPARE(shownSecrets, QString());
        QCOMPARE(w.connectionList()->currentIndex(), 1);
        QCOMPARE(w.field(QStringLiteral("con_host_id"))->text(), QStringLiteral("KP"));
        // With the secret fields left empty, the stored texts stay unchanged.
        QCOMPARE(ReadIniText(ini(), QStringLiteral("KONEKSI_02"), QStringLiteral("UserName")), storedUser);
        QCOMPARE(ReadIniText(ini(), QStringLiteral("KONEKSI_02"), QStringLiteral("Password")),
                 storedPassword);
        // One success notice for New and one for Edit.
        QCOMPARE(t->prompter().texts().size(), 2);
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Koneksi berhasil...!"));
    }

    void deleteMovesTheLaterEntriesUp() {
        storeThree();
        // KAS's secret as stored; it moves without being decrypted again.
        const QString kasUser = ReadIniText(ini(), QStringLiteral("KONEKSI_03"), QStringLiteral("UserName"));
        ui::ProgramSettingWindow w(t->dm());
        w.show();
        // Deleting CABANG at index 1 moves KAS up to index 1, and the selection goes to PUSAT.
        w.connectionList()->setCurrentIndex(1);
        t->prompter().answers = {true};
        QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Yakin menghapus koneksi CABANG ?")});
        QCOMPARE(w.connectionList()->count(), 2);
        QCOMPARE(w.connectionList()->currentText(), QStringLiteral("PUSAT"));
        QCOMPARE(w.connectionList()->itemText(1), QStringLiteral("KAS"));
        QCOMPARE(w.field(QStringLiteral("con_db_report"))->text(), QStringLiteral("core_a"));

        // The first deleted too: KAS is KONEKSI_01 with its core database and VPN host.
        t->prompter().answers = {true};
        // Deleting PUSAT too leaves KAS alone as KONEKSI_01.
        w.connectionList()->setCurrentIndex(0);
        QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
        QCOMPARE(w.connectionList()->currentText(), QStringLiteral("KAS"));
        QCOMPARE(w.field(QStringLiteral("con_db_report"))->text(), QStringLiteral("core_c"));
        QCOMPARE(w.field(QStringLiteral("con_ip_vpn"))->text(), QStringLiteral("VPN-C"));
        QCOMPARE(IniSectionNames(ini()).filter(QStringLiteral("KONEKSI_")),
                 QStringList{QStringLiteral("KONEKSI_01")});
        // KAS's user text moved unchanged.
        QCOMPARE(ReadIniText(ini(), QStringLiteral("KONEKSI_01"), QStringLiteral("UserName")), kasUser);

        t->prompter().answers = {true};
        // Deleting the last entry leaves the placeholder, whose host shows the default localhost.
        QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
        QCOMPARE(w.connectionList()->count(), 1);
        QCOMPARE(w.connectionList()->currentText(), QStringLiteral("KONEKSI_01 Empty"));
        QCOMPARE(w.field(QStringLiteral("con_host"))->text(), QStringLiteral("localhost"));
        // Status stays 0 because deletes are stored at once.
        QCOMPARE(w.status(), 0);
    }
};

MIREL_TEST(ProgramSettingWindowTest)
#include "tst_programsettingwindow.moc"
