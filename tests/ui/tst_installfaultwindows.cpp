// The main window over damaged installation data: a form whose table is gone
// or a registry row naming a missing table gives one warning naming the
// table, the window stays usable, and the other forms still open.
#include "ModalSteps.h"
#include "core/base/SystemInfo.h"
#include "core/common/SqlRunner.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "core/data/IniFile.h"
#include "ui/app/LoginWindow.h"
#include "ui/forms/RecordListWindow.h"
#include "ui/workspace/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class InstallFaultWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Idle clock handed to each main window built by the tests.
    IdleClock idle;

    // Stops the whole run with the missing name rather than dereferencing a null button when a
    // control is renamed.
    QPushButton* button(QWidget& w, const QString& name) {
        auto* b = w.findChild<QPushButton*>(name);
        if (!b)
            qFatal("no button %s", qPrintable(name));
        return b;
    }

private slots:
    // Shared setup: an admin and a staff user, admin logged in, the system date in both the
    // session and the sistem table, and the LJK code parameter. REPLACE keeps a rerun from adding
    // a second date row.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("uiinst"));
        AddAdminAndStaff(*t);
        t->session().UserLogin = QStringLiteral("admin");
        t->session().TanggalSistem = QDate(2024, 12, 31);
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        SetParameter(t->dm(), QStringLiteral("MIREL_KODE_LJK"), QStringLiteral("600999"));
    }
    void cleanupTestCase() { t.reset(); }

    // Each press shows one warning naming the table and opens nothing.
    void missingTableIsNamed_data() {
        // breakIt damages the installation and mendIt repairs it. press is the button's object
        // name. named is the expected warning, in which "DB" is later swapped for the test
        // database's name.
        QTest::addColumn<QStringList>("breakIt");
        QTest::addColumn<QStringList>("mendIt");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("named");
        // Renaming the form's table away leaves the form pointing at a table that no longer
        // exists; mendIt renames it back.
        QTest::newRow("the form's own table") << QStringList{"RENAME TABLE mirel_f0600 TO simpan_f0600"}
                                              << QStringList{"RENAME TABLE simpan_f0600 TO mirel_f0600"}
                                              << "bt_form0600" << "Tabel DB.mirel_f0600 tidak ditemukan";
        // A registry row naming a table that was never created. Export All walks the registry and
        // must stop on it.
        QTest::newRow("a registry row, Export All")
            << QStringList{"INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) "
                           "VALUES ('0650', 'Tidak ada', 'mirel_f0650')"}
            << QStringList{"DELETE FROM mirel_ref_kode_form WHERE kode_form='0650'"} << "bt_export_all"
            << "Tabel mirel_f0650 untuk Form 0650 (mirel_ref_kode_form) tidak ditemukan di database DB";
    }
    void missingTableIsNamed() {
        QFETCH(QStringList, breakIt);
        QFETCH(QStringList, mendIt);
        QFETCH(QString, press);
        QFETCH(QString, named);
        ui::MainWindow w(t->dm(), idle);
        w.show();
        t->prompter().shown.clear();
        QTemporaryDir out;
        // Four yes answers and an output folder let Export All pass any confirmation or folder
        // prompt. The folder must still be empty at the end.
        t->prompter().answers = {true, true, true, true};
        t->prompter().inputs = {out.path()};
        // The damage is done after the window is built, so the fault is met on the button press,
        // not during construction.
        for (const QString& sql : breakIt)
            t->exec(sql);
        int opened = 0;
        {
            // The step counts and rejects any list window that opens. The enclosing block keeps
            // these steps to this one press.
            ModalSteps<ui::RecordListWindow> steps({[&](ui::RecordListWindow* f) {
                ++opened;
                f->reject();
            }});
            button(w, press)->click();
        }
        // Repairs right after the press, before any check, so a failing comparison, which returns
        // from the function, cannot leave the tables broken for the next data row.
        for (const QString& sql : mendIt)
            t->exec(sql);
        QCOMPARE(opened, 0);
        QVERIFY(!t->prompter().shown.isEmpty());
        QCOMPARE(t->prompter().shown.last().kind, Prompter::Kind::Warning);
        // Substitutes the real database name into a copy of the expected text, then checks that
        // the last warning contains it.
        QVERIFY2(t->prompter().shown.last().text.contains(QString(named).replace(QStringLiteral("DB"), t->name())),
                 qPrintable(t->prompter().shown.last().text));
        QVERIFY(w.isVisible());
        // Nothing was exported into the chosen folder.
        QVERIFY(QDir(out.path()).isEmpty());

        // The others still open.
        t->prompter().shown.clear();
        // After the repair, Form 0600 must open exactly one list window. opened was 0 before, so
        // the count becomes 1.
        ModalSteps<ui::RecordListWindow> steps({[&](ui::RecordListWindow* f) {
            ++opened;
            f->reject();
        }});
        button(w, QStringLiteral("bt_form0600"))->click();
        QCOMPARE(opened, 1);
    }

    // The login window over a damaged settings file opens, lists the entries
    // it can read, and leaves the other settings readable.
    void loginOverDamagedSettings_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Empty expected entry means the first item in the connection list is not checked.
        QTest::addColumn<QString>("entry"); // the first entry listed
        QTest::addColumn<QString>("skin");
        // A readable settings file: a Configuration section with a skin and one connection entry.
        const QByteArray good("[Configuration]\r\nSkin=Biru\r\n[KONEKSI_01]\r\nName=PUSAT\r\n");
        QByteArray wide("\xFF\xFE");
        // Builds a UTF-16 little-endian copy of the good file behind its byte-order mark by
        // following each ASCII byte with a zero byte.
        for (const char c : good)
            wide += QByteArray(1, c) + QByteArray(1, '\0');
        QTest::newRow("empty") << QByteArray() << QString() << QString();
        // Dropping the last four bytes cuts "PUSAT\r\n" to "PUS". The entry still lists, and the
        // skin above it still reads.
        QTest::newRow("truncated mid-line") << good.left(good.size() - 4) << "PUS" << "Biru";
        // The length is given explicitly because the bytes include zeros, which would otherwise
        // end the array at the first one.
        QTest::newRow("binary garbage") << QByteArray("\x00\xFF[KONEKSI_01\x00]\r\n\x80=\x01", 20) << QString()
                                        << QString();
        // A non-ASCII byte in the entry name must come back read as Latin-1.
        QTest::newRow("Latin-1 bytes") << QByteArray("[Configuration]\r\nSkin=Biru\r\n[KONEKSI_01]\r\nName=CABANG "
                                                     "\xC7\r\n")
                                       << QString::fromLatin1("CABANG \xC7") << "Biru";
        QTest::newRow("UTF-16 with BOM") << wide << "PUSAT" << "Biru";
    }
    void loginOverDamagedSettings() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, entry);
        QFETCH(QString, skin);
        QTemporaryDir dir;
        Session session;
        // Settings file and application folder inside a temporary directory; the folder keeps a
        // trailing slash.
        session.FileIni = dir.filePath(QStringLiteral("mirel.ini"));
        session.FolderAplikasi = dir.path() + QLatin1Char('/');
        {
            // The file is closed at the end of this block, before the window reads it.
            QFile f(session.FileIni);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        ScriptedPrompter prompter;
        // Data module over a scripted prompter, so no real dialog blocks the run.
        DataModule dm(session, prompter);
        {
            // The window is destroyed before the settings are read again, so the final check sees
            // the file as the window left it.
            ui::LoginWindow w(dm);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            auto* entries = w.findChild<QComboBox*>(QStringLiteral("cb_db"));
            QVERIFY(entries);
            if (!entry.isEmpty())
                QCOMPARE(entries->itemText(0), entry);
            w.reject();
        }
        // After the login window, Skin must still read back as the case expects: empty for
        // unreadable files.
        QCOMPARE(ReadIniText(session.FileIni, QStringLiteral("Configuration"), QStringLiteral("Skin")), skin);
    }
};

MIREL_TEST(InstallFaultWindowsTest)
#include "tst_installfaultwindows.moc"
