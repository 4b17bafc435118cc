// The main reporting window on real widgets: period, form buttons by month,
// workflow buttons by right, report kind, Ganti Bulan, Setting menu, closing.
#include "ModalSteps.h"
#include "core/app/Skins.h"
#include "core/base/Cipher.h"
#include "core/base/SqlText.h"
#include "ui/common/SkinStyle.h"
#include "core/common/SqlRunner.h"
#include "core/base/SystemInfo.h"
#include "core/common/UserAccess.h"
#include "core/data/IniFile.h"
#include "core/report/FormLock.h"
#include "support/FolderContents.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/forms/RecordListWindow.h"
#include "ui/workspace/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace mirel;
using namespace mirel::test;

// One TestDb and one IdleClock are shared by every window the tests build; init clears the tables
// and session fields each test touches.
class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Passed to every MainWindow; init touches it so a slow run never counts as idle.
    IdleClock idle;

    // REPLACE keeps a single TGL_MIREL row; the date is spliced into the SQL text as is, and every
    // caller passes a yyyy-MM-dd literal.
    void setPeriod(const QString& date) {
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL','") + date +
                QStringLiteral("')"));
    }
    QString storedPeriod() { return t->value(QStringLiteral("SELECT tanggal FROM sistem WHERE jenis='TGL_MIREL'")); }
    // Only the session's user name changes; rights are read from the trust table by the code under
    // test.
    void loginAs(const QString& user) { t->session().UserLogin = user; }
    template <class W>
    static W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }
    // Form buttons are named bt_form plus the four-digit form code, as in bt_form0600.
    static bool enabled(QWidget& w, const QString& code) {
        return w.findChild<QPushButton*>(QStringLiteral("bt_form") + code)->isEnabled();
    }

private slots:
    // The users are added once; init's table list leaves them in place.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("mw"));
        AddAdminAndStaff(*t);
    }
    void cleanupTestCase() { t.reset(); }
    // One database for the class (building one takes seconds); each test starts
    // from the users alone.
    void init() {
        // Each table a test writes is emptied, so rights, period, parameters, locks and archive
        // rows start blank.
        for (const char* table : {"trust", "sistem", "parameter", "daftar_dblock", "mirel_backup_log", "menu",
                                  "user_log"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // Removing the ini file makes the skin settings start from nothing in settingMenu.
        QFile::remove(t->session().FileIni);
        // Cleared so the tests can see the window set MenuAktif itself.
        t->session().MenuAktif.clear();
        t->session().TanggalSistem = QDate(2024, 1, 31);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
        t->prompter().inputs.clear();
        loginAs(QStringLiteral("admin"));
        idle.touch(); // a slow run must never reach the screen lock
    }

    void startUpShowsTheStoredMonth() {
        // A stored month of June 2017 is shown and written back as December 2018, so the window
        // raises an older stored month to 2018-12-31.
        setPeriod(QStringLiteral("2017-06-30"));
        SetParameter(t->dm(), QStringLiteral("MIREL_KODE_LJK"), QStringLiteral("600123"));
        ui::MainWindow w(t->dm(), idle);
        auto* period = child<QDateEdit>(w, "per_tgl");
        QCOMPARE(period->date(), QDate(2018, 12, 31));
        QCOMPARE(period->displayFormat(), QStringLiteral("MMMM yyyy"));
        // The picker shows Indonesian month names: December 2018 reads "Desember 2018".
        QCOMPARE(period->text(), QStringLiteral("Desember 2018"));
        QCOMPARE(storedPeriod(), QStringLiteral("2018-12-31"));
        // The sector code is fixed; the institution code comes from the MIREL_KODE_LJK parameter
        // and cannot be typed over.
        QCOMPARE(child<QLineEdit>(w, "kode_sektor_ljk")->text(), QStringLiteral("010201"));
        QCOMPARE(child<QLineEdit>(w, "kode_ljk")->text(), QStringLiteral("600123"));
        QVERIFY(child<QLineEdit>(w, "kode_ljk")->isReadOnly());
        QCOMPARE(t->session().MenuAktif, QStringLiteral("fr_MIRELMenu"));
        QCOMPARE(w.objectName(), QStringLiteral("fr_MIREL"));
        QCOMPARE(w.idleTimer()->objectName(), QStringLiteral("Timer1"));
        // The idle timer checks every 3000 ms and is running as soon as the window is built.
        QCOMPARE(w.idleTimer()->interval(), 3000);
        QVERIFY(w.idleTimer()->isActive());
        QVERIFY(t->prompter().shown.isEmpty());
    }

    void formButtonsByMonth_data() {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("f0008");
        QTest::addColumn<bool>("f0017");
        QTest::newRow("January") << "2024-01-31" << false << false;
        QTest::newRow("March") << "2024-03-31" << true << false;
        QTest::newRow("June") << "2024-06-30" << true << false;
        QTest::newRow("November") << "2024-11-30" << false << false;
        QTest::newRow("December") << "2024-12-31" << true << true;
    }
    // In these rows form 0008 is enabled in the months that end a quarter, forms 0017 and 0018
    // only in December, 0300 never and 0600 always.
    void formButtonsByMonth() {
        QFETCH(QString, period);
        QFETCH(bool, f0008);
        QFETCH(bool, f0017);
        setPeriod(period);
        ui::MainWindow w(t->dm(), idle);
        w.show();
        QCOMPARE(enabled(w, QStringLiteral("0008")), f0008);
        QCOMPARE(enabled(w, QStringLiteral("0017")), f0017);
        QCOMPARE(enabled(w, QStringLiteral("0018")), f0017);
        QVERIFY(!enabled(w, QStringLiteral("0300")));
        QVERIFY(enabled(w, QStringLiteral("0600")));
        // The expected caption ends with a space, which is part of the text.
        QCOMPARE(child<QPushButton>(w, "bt_form0005")->text(),
                 QStringLiteral("Form 0005 - Data Pihak Terkait BPR Selain Pemilik, Direksi, Komisaris, dan Pejabat "
                                "Eksekutif "));
        // Moving the picker to another month follows at once.
        child<QDateEdit>(w, "per_tgl")->setDate(QDate(2025, 9, 1));
        // Any day picked stands for its month: 2025-09-01 becomes a period ending 2025-09-30, and
        // September enables 0008.
        QCOMPARE(w.reportChoice().period.lastDay(), QDate(2025, 9, 30));
        QVERIFY(enabled(w, QStringLiteral("0008")));
        QVERIFY(!enabled(w, QStringLiteral("0017")));
    }

    void workflowButtonsFollowTheRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("trust");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"bt_export_all", "bt_save_point", "bt_import_text_all", "bt_export_excel",
                              "bt_update_status", "bt_restore_point", "bt_restore_data", "bt_ganti_bulan",
                              "bt_validasi"};
        QTest::newRow("administrator") << "admin" << "" << all;
        QTest::newRow("staff without rights") << "staf" << "" << QStringList();
        QTest::newRow("staff allowed Export All") << "staf" << "fr_MIRELMenuProses" << QStringList{"bt_export_all"};
    }
    // The administrator sees all nine workflow buttons, staff without rights none, and a trust row
    // for fr_MIRELMenuProses shows Export All alone.
    void workflowButtonsFollowTheRights() {
        QFETCH(QString, user);
        QFETCH(QString, trust);
        QFETCH(QStringList, shown);
        // The trust row is added only when the data row names one; init deletes it again before
        // the next test.
        if (!trust.isEmpty())
            t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','") + trust + QStringLiteral("')"));
        loginAs(user);
        ui::MainWindow w(t->dm(), idle);
        QStringList seen;
        // Workflow buttons are picked out by their "role" property; Setting and Close are left out
        // because every user sees them.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->property("role") == QStringLiteral("actionButton") && !b->isHidden() &&
                b->objectName() != QLatin1String("bt_setting") && b->objectName() != QLatin1String("bt_close"))
                seen << b->objectName();
        // Both lists are sorted so layout order does not matter.
        seen.sort();
        shown.sort();
        QCOMPARE(seen, shown);
        QVERIFY(!child<QPushButton>(w, "bt_setting")->isHidden());
        QVERIFY(!child<QPushButton>(w, "bt_close")->isHidden());
        // Save Point starts disabled for every user, before any export has run.
        QVERIFY(!child<QPushButton>(w, "bt_save_point")->isEnabled());
        QVERIFY(t->prompter().shown.isEmpty());
        QVERIFY(child<QPushButton>(w, "bt_export_all")->toolTip().startsWith(QStringLiteral(":: PERHATIAN ::\n")));
    }

    void reportKindAndArchiveCode() {
        setPeriod(QStringLiteral("2024-01-31"));
        ui::MainWindow w(t->dm(), idle);
        auto* kind = child<QComboBox>(w, "cb_jenis_laporan");
        QCOMPARE(kind->count(), 4);
        QCOMPARE(kind->currentIndex(), 0);
        QVERIFY(child<QLineEdit>(w, "no_surat")->isHidden());
        // Only kind index 2 shows the letter number field and its label.
        kind->setCurrentIndex(2);
        QVERIFY(!child<QLineEdit>(w, "no_surat")->isHidden());
        QVERIFY(!child<QLabel>(w, "lb_no_surat")->isHidden());
        QCOMPARE(child<QLineEdit>(w, "no_surat")->maxLength(), 25);
        // The header has no escape: the field takes no separator.
        QTest::keyClicks(child<QLineEdit>(w, "no_surat"), QStringLiteral("S-1|OJK"));
        QCOMPARE(child<QLineEdit>(w, "no_surat")->text(), QStringLiteral("S-1OJK"));
        kind->setCurrentIndex(3);
        QVERIFY(child<QLineEdit>(w, "no_surat")->isHidden());
        kind->setCurrentIndex(1);
        child<QCheckBox>(w, "flg_koreksi")->setChecked(true);
        child<QSpinBox>(w, "koreksi_ke")->setValue(2);
        // With kind index 1 and correction 2 in January 2024 the archive code is "2_K_2012024",
        // and the read-only field shows the same text.
        QCOMPARE(ArchiveCode(w.reportChoice()), QStringLiteral("2_K_2012024"));
        QCOMPARE(child<QLineEdit>(w, "kode_arsip")->text(), QStringLiteral("2_K_2012024"));
        // A move to February changes only the month digits, giving "2_K_2022024".
        child<QDateEdit>(w, "per_tgl")->setDate(QDate(2024, 2, 1));
        QCOMPARE(child<QLineEdit>(w, "kode_arsip")->text(), QStringLiteral("2_K_2022024"));
    }

    void gantiBulan() {
        setPeriod(QStringLiteral("2024-11-30"));
        ui::MainWindow w(t->dm(), idle);
        w.show();
        auto* button = child<QPushButton>(w, "bt_ganti_bulan");
        t->prompter().answers = {true};
        // No archive row exists for November 2024, so the change is refused with a warning before
        // any question and the stored period stays.
        button->click();
        QCOMPARE(t->prompter().shown.size(), 1);
        QVERIFY(t->prompter().texts().first().startsWith(
            QStringLiteral("Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=November Tahun=2024")));
        QCOMPARE(storedPeriod(), QStringLiteral("2024-11-30"));

        // An archive row for November 2024 lets the month change go ahead: one question, then the
        // done notice.
        t->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES ('1_112024','2024-11-30')"));
        t->prompter().shown.clear();
        button->click(); // the earlier answer was never asked for
        QCOMPARE(t->prompter().texts(),
                 (QStringList{"Jalankan Proses Ganti Bulan Data manjadi Desember-2024 ?",
                              "Proses Ganti Bulan sudah dijalankan..."}));
        QCOMPARE(storedPeriod(), QStringLiteral("2024-12-31"));
        // The picker and the stored period both move to 2024-12-31.
        QCOMPARE(child<QDateEdit>(w, "per_tgl")->date(), QDate(2024, 12, 31));
        QVERIFY(enabled(w, QStringLiteral("0017"))); // the window shows December now
    }

    // Export All runs the core export: a failed run leaves Export All and the
    // kind usable; a complete one enables Save Point and fixes the kind.
    void exportAllButtonStates() {
        setPeriod(QStringLiteral("2024-12-31"));
        ui::MainWindow w(t->dm(), idle);
        w.show();
        auto* exportAll = child<QPushButton>(w, "bt_export_all");
        auto* savePoint = child<QPushButton>(w, "bt_save_point");
        auto* kind = child<QComboBox>(w, "cb_jenis_laporan");
        QTemporaryDir dir;
        // A form row pointing at mirel_f9999 makes the run fail, and the last message names that
        // table.
        t->exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) "
                               "VALUES ('9999', 'Tidak ada', 'mirel_f9999')"));
        t->prompter().answers = {true};
        // The answer confirms the run and the input supplies the output folder.
        t->prompter().inputs = {dir.path()};
        exportAll->click();
        // The bad form row is removed before any check, so a failing check cannot leave it behind
        // for the second run or later tests.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form='9999'"));
        QVERIFY2(t->prompter().texts().last().contains(QStringLiteral("mirel_f9999")), qPrintable(t->prompter().texts().last()));
        QVERIFY(exportAll->isEnabled());
        QVERIFY(kind->isEnabled());
        QVERIFY(!savePoint->isEnabled());

        t->prompter().shown.clear();
        t->prompter().answers = {true};
        t->prompter().inputs = {dir.path()};
        exportAll->click();
        QCOMPARE(t->prompter().texts().last(),
                 QStringLiteral("Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"));
        QVERIFY(exportAll->isEnabled());
        QVERIFY(!kind->isEnabled());
        QVERIFY(savePoint->isEnabled());
        QVERIFY(!child<QProgressBar>(w, "sGaugeJenisLaporan")->isVisible());
        // A complete run writes the month's file for form 0600, named by form, period and part
        // number.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241231--01.txt"))));
    }

    // Export All Excel holds nothing and changes no state: the workbooks are a
    // copy for review, one per form, and the gauges go away at the end.
    void exportAllExcelWritesWorkbooks() {
        setPeriod(QStringLiteral("2024-12-31"));
        ui::MainWindow w(t->dm(), idle);
        w.show();
        auto* savePoint = child<QPushButton>(w, "bt_save_point");
        auto* kind = child<QComboBox>(w, "cb_jenis_laporan");
        // Save Point is read before the run so the check can show the Excel export left it as it
        // was.
        const bool saveWasEnabled = savePoint->isEnabled();
        QTemporaryDir dir;
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        t->prompter().inputs = {dir.path()};
        child<QPushButton>(w, "bt_export_excel")->click();
        QCOMPARE(t->prompter().texts().first(),
                 QStringLiteral("Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?"));
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Proses telah selesai...!"));
        // The workbook takes the same name as the text export, with the xls extension.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241231--01.xls"))));
        QVERIFY(kind->isEnabled());
        QCOMPARE(savePoint->isEnabled(), saveWasEnabled);
        QVERIFY(!child<QProgressBar>(w, "sGaugeJenisLaporan")->isVisible());
    }

    // Import All: an archived month is refused with its notice and nothing
    // changes; a folder of the month's files leaves the states Export All leaves.
    void importAllButtonStates() {
        setPeriod(QStringLiteral("2024-12-31"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241231--01.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds a header line and no data line for form 0600.
        file.write("H01|||2024-12-31|LBBPRK|0600|0|\r\n");
        file.close();
        // A row already in mirel_f0600 lets the test see whether the import replaced the table.
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A-1', 10)"));
        ui::MainWindow w(t->dm(), idle);
        w.show();
        auto* importAll = child<QPushButton>(w, "bt_import_text_all");
        auto* savePoint = child<QPushButton>(w, "bt_save_point");
        auto* kind = child<QComboBox>(w, "cb_jenis_laporan");

        // The archive row uses the window's own archive code, so the month counts as archived.
        t->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES (%1, '2024-12-31')")
                    .arg(QuoteSql(ArchiveCode(w.reportChoice()))));
        importAll->click();
        QCOMPARE(t->prompter().texts(),
                 QStringList{QStringLiteral("Maaf, Status Kirim Data Pelaporan Bulan=Desember Tahun=2024 sudah ada...! "
                                            "(Kode Arsip : %1)")
                                 .arg(ArchiveCode(w.reportChoice()))});
        // The refused import left the row in place.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("1"));
        QVERIFY(kind->isEnabled());
        QVERIFY(!savePoint->isEnabled());

        t->exec(QStringLiteral("DELETE FROM mirel_backup_log"));
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        t->prompter().inputs = {dir.path()};
        importAll->click();
        QCOMPARE(t->prompter().texts().last(),
                 QStringLiteral("Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan arsip laporan"));
        // The import replaces the table with the file's contents; the file held a header only, so
        // the count falls from 1 to 0.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("0"));
        QVERIFY(child<QPushButton>(w, "bt_export_all")->isEnabled());
        QVERIFY(!kind->isEnabled());
        QVERIFY(savePoint->isEnabled());
    }

    // Another workstation holds a form: Export All and Import All name the
    // holder, change no row and no file, and stay usable.
    void workflowRefusedWhileAFormIsHeld_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Export All") << "bt_export_all";
        QTest::newRow("Import All") << "bt_import_text_all";
    }
    void workflowRefusedWhileAFormIsHeld() {
        QFETCH(QString, button);
        setPeriod(QStringLiteral("2024-12-31"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('H-1', 10)"));
        // The guard deletes the row however the test ends, since a failed check returns early.
        const auto cleanup = qScopeGuard([this] { t->exec(QStringLiteral("DELETE FROM mirel_f0600")); });
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241231--01.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("H01|||2024-12-31|LBBPRK|0600|0|\r\n");
        file.close();
        const auto files = FolderContents(dir.path());

        // A second session and data module connected to the same database act as the other
        // workstation, with user "kedua".
        Session otherSession = t->session();
        otherSession.UserLogin = QStringLiteral("kedua");
        ScriptedPrompter otherPrompter;
        DataModule other(otherSession, otherPrompter);
        db::ConnectOptions o = ServerOptions();
        o.database = t->name();
        other.connect(o);
        FormLocks held(other, {QStringLiteral("0600")}, ReportMonth(QDate(2024, 12, 31)), QStringLiteral("Import"));
        // tryTake must succeed so that form 0600 for December 2024 is held under "Import" before
        // the window runs.
        QVERIFY(held.tryTake());

        ui::MainWindow w(t->dm(), idle);
        w.show();
        t->prompter().answers = {true, true};
        t->prompter().inputs = {dir.path()};
        child<QPushButton>(w, qPrintable(button))->click();
        QCOMPARE(t->prompter().shown.last().kind, Prompter::Kind::Warning);
        QVERIFY2(t->prompter().texts().last().startsWith(
                     QStringLiteral("Form 0600 bulan Desember 2024 sedang diproses (Import) oleh kedua di ")),
                 qPrintable(t->prompter().texts().last()));
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(no_rekening) FROM mirel_f0600")), QStringLiteral("H-1"));
        // The folder listing is the same before and after, so the refused run wrote no file.
        QCOMPARE(FolderContents(dir.path()), files);
        QVERIFY(child<QPushButton>(w, qPrintable(button))->isEnabled());
        QVERIFY(child<QComboBox>(w, "cb_jenis_laporan")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "bt_save_point")->isEnabled());
    }

    void formButtonChecksTheRight() {
        // The staff user has no trust rows yet, so the first click is refused.
        loginAs(QStringLiteral("staf"));
        setPeriod(QStringLiteral("2024-01-31"));
        ui::MainWindow w(t->dm(), idle);
        w.show();
        child<QPushButton>(w, "bt_form0600")->click();
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Anda tidak berhak menggunakan menu ini !")});

        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_FormMirel0600')"));
        QString title;
        ModalSteps<ui::RecordListWindow> steps({[&](ui::RecordListWindow* f) {
            title = f->windowTitle();
            QCOMPARE(f->objectName(), QStringLiteral("fr_FormMirel0600"));
            QCOMPARE(f->list().reportDate(), QDate(2024, 1, 31));
            f->findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
        }});
        // With the right granted, the form opens modally for the window's report date; MenuAktif
        // names it, and the first refusal stays the only prompt.
        child<QPushButton>(w, "bt_form0600")->click();
        QCOMPARE(steps.done(), 1);
        QCOMPARE(title, QStringLiteral("Form 0600 - Daftar Rekening Kredit Yang Diberikan"));
        QCOMPARE(t->session().MenuAktif, QStringLiteral("fr_FormMirel0600"));
        QCOMPARE(t->prompter().shown.size(), 1);
    }

    void groupsCollapse() {
        ui::MainWindow w(t->dm(), idle);
        w.show();
        auto* first = child<QPushButton>(w, "bt_form0000");
        auto* header = child<QToolButton>(w, "bt_group1");
        QCOMPARE(header->text(), QStringLiteral("Form Laporan Bulanan 0000 s/d 0018"));
        QCOMPARE(child<QToolButton>(w, "bt_group2")->text(), QStringLiteral("Form Laporan Bulanan 0100 s/d 1900"));
        QVERIFY(first->isVisible());
        // The header folds only its own group: the buttons under bt_group2 stay visible.
        header->click();
        QVERIFY(!first->isVisible());
        QVERIFY(child<QPushButton>(w, "bt_form0100")->isVisible());
        header->click();
        QVERIFY(first->isVisible());
    }

    void settingMenu() {
        ui::MainWindow w(t->dm(), idle);
        auto item = [&](const char* name) {
            QAction* a = w.settingMenu()->findChild<QAction*>(QString::fromLatin1(name));
            if (!a)
                qFatal("no menu item %s", name);
            return a;
        };
        QCOMPARE(item("mn_max_record")->text(), QStringLiteral("Setting Max. Record Per File"));
        // The input answers the prompt for the number, and the value is stored in the parameter
        // table.
        t->prompter().inputs = {QStringLiteral("750")};
        item("mn_max_record")->trigger();
        QCOMPARE(t->value(QStringLiteral("SELECT value FROM parameter WHERE id='MIREL_JUMLAH_REC_PERFILE'")),
                 QStringLiteral("750"));

        const QString ini = t->session().FileIni;
        // Choosing a skin writes its name and an active flag to the ini file and applies a Fusion
        // style with its palette.
        item("mn_skin_6")->trigger();
        QCOMPARE(ReadIniText(ini, "Configuration", "Skin"), QStringLiteral("UnderWater (internal)"));
        QCOMPARE(ReadIniText(ini, "Configuration", "SkinAktif"), QStringLiteral("1"));
        QCOMPARE(qApp->style()->name().toLower(), QStringLiteral("fusion"));
        QCOMPARE(qApp->palette().color(QPalette::Highlight), QColor(QStringLiteral("#1f8a99")));
        // Turning the skin off writes 0 and gives back a palette without the skin's highlight.
        item("mn_skin_off")->trigger();
        QCOMPARE(ReadIniText(ini, "Configuration", "SkinAktif"), QStringLiteral("0"));
        QVERIFY(qApp->palette().color(QPalette::Highlight) != QColor(QStringLiteral("#1f8a99")));

        // The window was built for the administrator; the refusal after the switch shows the right
        // is checked when the item runs.
        loginAs(QStringLiteral("staf"));
        item("mn_akses_menu")->trigger();
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Anda tidak berhak menggunakan menu ini !"));
    }

    void closeQuestionReleasesTheSession() {
        // The login session is registered first, so daftar_dblock holds one row for it.
        QVERIFY(!RegisterLoginSession(t->dm(), LoginSessionKey(QStringLiteral("admin"))));
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM daftar_dblock WHERE key_name='LOGIN_MIREL_ADMIN'");
        ui::MainWindow w(t->dm(), idle);
        w.show();
        // No answer is queued, so the question gets No: the window stays and the row remains.
        child<QPushButton>(w, "bt_close")->click(); // No is the default answer
        QVERIFY(w.isVisible());
        QCOMPARE(t->value(rows), QStringLiteral("1"));
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Keluar dan kembali ke menu utama ?")});

        t->prompter().answers = {true};
        // Closing through the frame asks the same question; Yes releases the row and the dialog
        // ends Rejected.
        w.close(); // the frame's close button asks too
        QVERIFY(!w.isVisible());
        QCOMPARE(t->value(rows), QStringLiteral("0"));
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void screenshot() {
        // The skin is applied so the images match what a user sees; the last line turns it off
        // again.
        ApplySkinForScreenshot();
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_MIRELMenuProses')"));
        setPeriod(QStringLiteral("2024-03-31"));
        SetParameter(t->dm(), QStringLiteral("MIREL_KODE_LJK"), QStringLiteral("600123"));
        t->session().TanggalSistem = QDate(2024, 4, 2);
        ui::MainWindow w(t->dm(), idle);
        w.setWindowTitle(QStringLiteral("MIREL :: Aplikasi Mirel Ver.1.0.0 - BPR Contoh (mirel2)"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        child<QToolButton>(w, "bt_group2")->click(); // one group folded, as a user would
        // The images go to a screenshots folder beside the test binary's folder, which is created
        // if missing.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w.grab().save(folder + QStringLiteral("/main_window.png")));
        child<QToolButton>(w, "bt_group2")->click();
        // Kind index 2 shows the letter number field for the second image.
        child<QComboBox>(w, "cb_jenis_laporan")->setCurrentIndex(2);
        QVERIFY(w.grab().save(folder + QStringLiteral("/main_window_open.png")));
        ui::ApplySkin(SkinSetting{.name = QString(), .active = false});
    }

private:
    // Declared outside the private slots section, so QTest does not run it as a test.
    void ApplySkinForScreenshot() { ui::ApplySkin(SkinSetting{.name = DefaultSkinName(), .active = true}); }
};

MIREL_TEST(MainWindowTest)
#include "tst_mainwindow.moc"
