// The archive list window (search and its keys, choosing, closing) and the
// main window's Save Point, Update Status, Restore Data and Restore Point
// buttons with their states, on the real engine.
#include "ChildWidget.h"
#include "ModalSteps.h"
#include "core/app/Skins.h"
#include "core/base/SystemInfo.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "support/TestRegistry.h"
#include "support/WorkspaceFixture.h"
#include "ui/common/SkinStyle.h"
#include "ui/workspace/DaftarBackupWindow.h"
#include "ui/workspace/MainWindow.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// One TestDb serves the whole class. It is made in initTestCase, and init resets it before each
// test.
class ArchiveWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Passed to every MainWindow; init touches it before each test.
    IdleClock idle;

    // Four archive rows across three periods. '2_K_1022024' shares February with '1_022024', but
    // it was created by A1.
    void logArchives() {
        t->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan, created_by, last_created) "
                               "VALUES ('1_012024','2024-01-31','S1','2024-02-03 10:00:00'),"
                               "('1_022024','2024-02-29','S1','2024-03-04 09:30:00'),"
                               "('2_K_1022024','2024-02-29','A1','2024-03-20 14:05:00'),"
                               "('1_032024','2024-03-31','A1','2024-04-02 08:15:00')"));
    }
    // Column 0 of every row the model holds at the moment, so it follows the search filter.
    static QStringList codes(ui::DaftarBackupWindow& w) {
        QStringList out;
        for (int r = 0; r < w.grid()->model()->rowCount(); ++r)
            out << w.grid()->model()->index(r, 0).data().toString();
        return out;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("arcw"));
        AddWorkspaceUsers(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        ResetWorkspaceState(*t);
        idle.touch();
    }

    void listSearchAndKeys() {
        logArchives();
        ui::DaftarBackupWindow w(t->dm());
        w.show();
        QCOMPARE(w.objectName(), QStringLiteral("fr_DaftarBackupMIREL"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Daftar Backup MIREL"));
        // The expected order is the codes' text order, which puts '2_K_1022024' last even though
        // its report date is February.
        QCOMPARE(codes(w), (QStringList{"1_012024", "1_022024", "1_032024", "2_K_1022024"}));
        QStringList titles;
        for (int c = 0; c < w.grid()->model()->columnCount(); ++c)
            titles << w.grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Kode Arsip", "Tanggal  Laporan", "Create by", "Last Created", "Last Update"}));
        auto* search = child<QPushButton>(&w, QStringLiteral("bt_search"));
        auto* pilih = child<QPushButton>(&w, QStringLiteral("bt_pilih"));
        QVERIFY(search->isDefault());

        // Typed into the grid: appended to the box, which narrows the list at once.
        w.grid()->setFocus();
        // Keys typed into the grid land in the search box. "022" keeps only the two codes that
        // contain it, and Pilih becomes the default button.
        QTest::keyClicks(w.grid(), QStringLiteral("022"));
        QCOMPARE(w.searchField()->text(), QStringLiteral("022"));
        QCOMPARE(codes(w), (QStringList{"1_022024", "2_K_1022024"}));
        QVERIFY(pilih->isDefault());
        w.grid()->setFocus();
        QTest::keyClick(w.grid(), Qt::Key_Backspace);
        QCOMPARE(w.searchField()->text(), QStringLiteral("02"));
        // Padded with spaces, the text still matches '2_K_1022024' alone, so the search is
        // expected to ignore the padding.
        w.searchField()->setText(QStringLiteral("  K_1 "));
        QCOMPARE(codes(w), QStringList{QStringLiteral("2_K_1022024")});
        w.searchField()->clear();
        QCOMPARE(codes(w).size(), 4);
        QVERIFY(search->isDefault());

        // Up and Down move and make Pilih the default; Ctrl+Delete does nothing.
        w.grid()->setFocus();
        // Down moves from row 0 to row 1, so Pilih then chooses '1_022024' with period 2024-02-29.
        QTest::keyClick(w.grid(), Qt::Key_Down);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(pilih->isDefault());
        QCOMPARE(codes(w).size(), 4);
        pilih->click();
        // Status 2 marks a choice; the tests below expect 0 when the window closes without one.
        QCOMPARE(w.status(), 2);
        QCOMPARE(w.chosen()->code, QStringLiteral("1_022024"));
        QCOMPARE(w.chosen()->period, QDate(2024, 2, 29));
    }

    void closedOrEmptyChoosesNothing() {
        {
            ui::DaftarBackupWindow w(t->dm());
            w.show();
            // Pilih with no rows to choose from must leave status 0.
            child<QPushButton>(&w, QStringLiteral("bt_pilih"))->click(); // an empty list
            QCOMPARE(w.status(), 0);
        }
        logArchives();
        ui::DaftarBackupWindow w(t->dm());
        w.show();
        child<QPushButton>(&w, QStringLiteral("bt_close"))->click();
        QCOMPARE(w.status(), 0);
        QVERIFY(!w.chosen());
    }

    void doubleClickChooses() {
        logArchives();
        ui::DaftarBackupWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Row 2 is '1_032024' in the unfiltered order. The single click selects it first, and the
        // double click then chooses it.
        const QRect cell = w.grid()->visualRect(w.grid()->model()->index(2, 0));
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w.status(), 2);
        QCOMPARE(w.chosen()->code, QStringLiteral("1_032024"));
    }

    // Export All → Save Point → Update Status → Restore Data → Ganti Bulan from the buttons.
    void buttonsRunTheMonth() {
        // This test alone runs the session as admin; init switches it back to staf.
        t->session().UserLogin = QStringLiteral("admin");
        // With November 2024 as the stored period, the archive made below is expected under code
        // '1_112024'.
        SetStoredPeriod(*t, QStringLiteral("2024-11-30"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) VALUES "
                               "('0600','Form 0600','mirel_f0600'),('0700','Form 0700','mirel_f0700')"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('nov-1', 10)"));
        ui::MainWindow w(t->dm(), idle);
        w.show();
        auto* savePoint = child<QPushButton>(&w, QStringLiteral("bt_save_point"));
        auto* updateStatus = child<QPushButton>(&w, QStringLiteral("bt_update_status"));
        auto* restoreData = child<QPushButton>(&w, QStringLiteral("bt_restore_data"));
        QTemporaryDir dir;
        t->prompter().answers = {true, true}; // the bare loan row fails the month's checks: go on
        // The single input answers the folder prompt of Export All.
        t->prompter().inputs = {dir.path()};
        child<QPushButton>(&w, QStringLiteral("bt_export_all"))->click();
        // Only the start of the first message is checked, since the count of findings in it can
        // vary.
        QVERIFY(t->prompter().texts().value(0).startsWith(QStringLiteral("Validasi menemukan ")));
        QVERIFY(savePoint->isEnabled());

        t->prompter().shown.clear();
        t->prompter().answers = {true};
        savePoint->click();
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Data Hasil Export sudah berhasil diarsipkan..."));
        QVERIFY(!savePoint->isEnabled());
        QVERIFY(updateStatus->isEnabled());
        t->prompter().answers = {true};
        updateStatus->click();
        QVERIFY(!updateStatus->isEnabled());
        // Update Status must have copied November's one row into the archive table under
        // '1_112024'.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600_arsip WHERE kode_arsip='1_112024'")),
                 QStringLiteral("1"));

        // December's rows, then November back through the archive list.
        t->prompter().answers = {true};
        child<QPushButton>(&w, QStringLiteral("bt_ganti_bulan"))->click();
        QCOMPARE(child<QDateEdit>(&w, QStringLiteral("per_tgl"))->date(), QDate(2024, 12, 31));
        // Renaming the row marks December's data, so the checks can tell whether a restore brought
        // November back.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET no_rekening='dec-1'"));
        {
            t->prompter().shown.clear();
            // Answering No stops the restore before any list opens, which is why no ModalSteps
            // exists yet.
            t->prompter().answers = {false};
            restoreData->click();
            QVERIFY(restoreData->isEnabled()); // answered No
            ModalSteps<ui::DaftarBackupWindow> steps({[](ui::DaftarBackupWindow* list) {
                child<QPushButton>(list, QStringLiteral("bt_close"))->click();
            }});
            t->prompter().answers = {true};
            restoreData->click();
            // finished() shows that the list did open and the close step ran on it.
            QVERIFY(steps.finished());
            QVERIFY(restoreData->isEnabled()); // the list closed: nothing happened
            QCOMPARE(t->value(QStringLiteral("SELECT no_rekening FROM mirel_f0600")), QStringLiteral("dec-1"));
        }
        // Filtering on "112024" leaves November's archive as the one row for Pilih to choose.
        ModalSteps<ui::DaftarBackupWindow> steps({[](ui::DaftarBackupWindow* list) {
            list->searchField()->setText(QStringLiteral("112024"));
            child<QPushButton>(list, QStringLiteral("bt_pilih"))->click();
        }});
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        restoreData->click();
        QVERIFY(steps.finished());
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Restore Data Hasil Pengiriman berhasil..."));
        QVERIFY(restoreData->isEnabled());
        QVERIFY(child<QPushButton>(&w, QStringLiteral("bt_restore_point"))->isEnabled());
        // The restore must bring back November's row, the date box and the stored period together.
        QCOMPARE(t->value(QStringLiteral("SELECT no_rekening FROM mirel_f0600")), QStringLiteral("nov-1"));
        QCOMPARE(child<QDateEdit>(&w, QStringLiteral("per_tgl"))->date(), QDate(2024, 11, 30)); // start-up ran again
        QCOMPARE(StoredPeriod(*t), QStringLiteral("2024-11-30"));
    }

    void screenshot() {
        // The default skin is set only for the picture and removed at the end, so later tests run
        // unskinned.
        ui::ApplySkin(SkinSetting{.name = DefaultSkinName(), .active = true});
        logArchives();
        ui::DaftarBackupWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grid()->setFocus();
        QTest::keyClick(w.grid(), Qt::Key_Down);
        // The screenshots go one level above the test executable's folder.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w.grab().save(folder + QStringLiteral("/daftar_backup.png")));
        ui::ApplySkin(SkinSetting{.name = QString(), .active = false});
    }
};

// Adds the class to the shared main, where "-class ArchiveWindowsTest" runs it alone.
MIREL_TEST(ArchiveWindowsTest)
#include "tst_archivewindows.moc"
