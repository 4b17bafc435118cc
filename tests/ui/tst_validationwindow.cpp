// "Validasi" in the main window: the month's checks run, the findings window
// groups them by form and filters them, a double click opens the form's list
// on the row and its entry window; Export All asks first when the month has
// errors and logs the answer.
#include "ChildWidget.h"
#include "ModalSteps.h"
#include "core/common/SqlRunner.h"
#include "core/base/SystemInfo.h"
#include "core/forms/FormCatalog.h"
#include "support/CleanRow.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/common/SkinStyle.h"
#include "core/app/Skins.h"
#include "ui/forms/EntryWindow.h"
#include "ui/forms/RecordListWindow.h"
#include "ui/workspace/MainWindow.h"
#include "ui/workspace/ValidationWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace mirel;
using namespace mirel::test;

// Drives the validation flow against one TestDb shared by every test; each test case reads the two
// 0600 rows that initTestCase seeds.
class ValidationWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    IdleClock idle;

    // Looks up a child widget of the given type by object name, so callers can pass plain string
    // literals.
    template <class W>
    static W* child(QWidget& w, const char* name) {
        return test::child<W>(&w, QString::fromLatin1(name));
    }
    // Finding rows under the form groups of the tree.
    static int findingRows(ui::ValidationWindow& w) {
        // Top-level rows of the findings tree are form groups and their children are findings, so
        // the sum of the child counts gives the visible findings; with the filter on warnings, the
        // seeded data leaves 1.
        auto* model = child<QTreeView>(w, "tv_temuan")->model();
        int n = 0;
        for (int g = 0; g < model->rowCount(); ++g)
            n += model->rowCount(model->index(g, 0));
        return n;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("vw"));
        AddAdminAndStaff(*t);
        // The report date 2024-12-31 sets the period that validation checks and becomes the
        // 20241231 part of the exported file name.
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL','2024-12-31')"));
        // Two loans of the head office: one with an unknown code, one with a date no one meant.
        InsertCleanRow(*t, "0016", {{"id_pihak_lawan", "C1"}, {"nomor_identitas", "3171012345678901"}});
        // Both loans point at CIF C1, which the 0016 row above provides, so only the two edits
        // below produce findings.
        for (const char* account : {"R1", "R2"})
            InsertCleanRow(*t, "0600", {{"sandi_kantor", "001"}, {"no_cif", "C1"}, {"no_rekening", account},
                                        {"baki_debet", "100"}, {"baki_debet_neto", "100"}});
        // An unknown usage code on R2 is the month's single error, so the errors-only filter lists
        // R2 first.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET jenis_penggunaan = 'ZZ' WHERE no_rekening = 'R2'"));
        // The 1850 start date on R1 gives the single warning, which makes the group title read 1
        // error and 1 warning.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET jangka_waktu_mulai = '1850-01-01' WHERE no_rekening = 'R1'"));
    }
    void cleanupTestCase() { t.reset(); }
    // Resets the login and the prompter's recorded prompts, answers and inputs so that answers
    // queued by one test never reach the next.
    void init() {
        t->session().UserLogin = QStringLiteral("admin");
        t->prompter().shown.clear();
        t->prompter().answers.clear();
        t->prompter().inputs.clear();
        idle.touch();
    }

    void findingsWindowOpensTheRow() {
        // The lambdas handed to each ModalSteps receive that window type when it opens; reading
        // values inside them and then calling reject lets the click below return.
        ui::MainWindow main(t->dm(), idle);
        main.show();
        QString entryAccount, selectedAccount;
        int groups = 0, all = 0, warnings = 0, rules = 0;
        QString group, firstKey;
        ModalSteps<ui::EntryWindow> entry({[&](ui::EntryWindow* e) {
            entryAccount = e->values().value(QStringLiteral("no_rekening"));
            e->reject();
        }});
        ModalSteps<ui::RecordListWindow> list({[&](ui::RecordListWindow* l) {
            const int row = l->grid()->currentIndex().row();
            selectedAccount = l->list().model().rowValues(row).value(QStringLiteral("no_rekening"));
            l->reject();
        }});
        ModalSteps<ui::ValidationWindow> steps({[&](ui::ValidationWindow* w) {
            auto* tree = child<QTreeView>(*w, "tv_temuan");
            groups = tree->model()->rowCount();
            group = tree->model()->index(0, 0).data().toString();
            all = findingRows(*w);
            rules = child<QTableWidget>(*w, "tb_aturan")->rowCount();
            // Index 2 of cb_jenis filters the tree to warnings only.
            child<QComboBox>(*w, "cb_jenis")->setCurrentIndex(2); // warnings only
            warnings = findingRows(*w);
            child<QComboBox>(*w, "cb_jenis")->setCurrentIndex(1); // errors only
            // Column 2 of the first finding under the first group, which findingAt maps back to
            // its Finding; a null result leaves firstKey empty and fails the R2 check.
            const QModelIndex first = tree->model()->index(0, 2, tree->model()->index(0, 0));
            const validation::Finding* finding = w->findingAt(first);
            firstKey = finding ? finding->rowKey : QString();
            if (firstKey == QLatin1String("R2")) // checked below, once every window is closed
                emit tree->doubleClicked(first);
            w->reject();
        }});
        // The whole sequence of modal windows runs inside this click, so every step has finished
        // by the time it returns.
        child<QPushButton>(main, "bt_validasi")->click();
        QCOMPARE(steps.done(), 1);
        QCOMPARE(firstKey, QStringLiteral("R2"));
        QCOMPARE(groups, 1);
        QCOMPARE(group, QStringLiteral("Form 0600 (1 kesalahan, 1 peringatan)"));
        QCOMPARE(all, 2);
        QCOMPARE(warnings, 1);
        // One row per rule that fired: the unknown code and the old date.
        QCOMPARE(rules, 2);
        QCOMPARE(selectedAccount, QStringLiteral("R2"));
        QCOMPARE(entryAccount, QStringLiteral("R2"));
        // After every window has closed, the sGaugeJenisLaporan widget must not be left visible.
        QVERIFY(!child<QWidget>(main, "sGaugeJenisLaporan")->isVisible());
    }

    // The month's errors are put to the user before any file is written; No writes nothing.
    void exportAllAsksWhenTheMonthHasErrors() {
        ui::MainWindow main(t->dm(), idle);
        main.show();
        // The folder is removed when the test ends, so files from the run below do not outlive it.
        QTemporaryDir dir;
        // The error question is answered No.
        t->prompter().answers = {false};
        child<QPushButton>(main, "bt_export_all")->click();
        QVERIFY2(t->prompter().texts().value(0).startsWith(QStringLiteral("Validasi menemukan 1 kesalahan")),
                 qPrintable(t->prompter().texts().join(QLatin1Char('|'))));
        // After a No, no further prompt follows, and in particular no folder is asked for.
        QCOMPARE(t->prompter().texts().size(), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        // The newest log entry under the validation menu records the cancelled export along with
        // the error count.
        QCOMPARE(t->value(QStringLiteral("SELECT ket FROM user_log WHERE kd_menu = 'fr_MIRELMenuValidasi' ORDER BY waktu "
                                         "DESC LIMIT 1")),
                 QStringLiteral("Export All dengan 1 kesalahan validasi: dibatalkan"));

        t->prompter().shown.clear();
        // The answers are Yes to each question the prompter is asked, and the temporary folder is
        // the input that gets typed.
        t->prompter().answers = {true, true};
        t->prompter().inputs = {dir.path()};
        child<QPushButton>(main, "bt_export_all")->click();
        // The name combines form 0600 with the report date 20241231 seeded in initTestCase.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241231--01.txt"))));
        // A count of exactly 1 shows the continued export was logged once, separately from the
        // earlier cancelled entry.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM user_log WHERE ket = 'Export All dengan 1 kesalahan "
                                         "validasi: dilanjutkan'")),
                 QStringLiteral("1"));
    }

    void screenshot() {
        ui::ApplySkin(SkinSetting{.name = DefaultSkinName(), .active = true});
        // The result is built by hand rather than from the database, so the picture shows a fixed
        // mix of forms and severities.
        validation::ValidationResult r;
        // For i = 0..5, i < 4 gives four errors and two warnings, and i % 3 + 1 spreads them over
        // offices 001 to 003; for example i = 0 gives the row key 00130000040.
        for (int i = 0; i < 6; ++i)
            r.findings << validation::Finding{i < 4 ? validation::Severity::Error : validation::Severity::Warning,
                                              QStringLiteral("0600"), QStringLiteral("00%1").arg(i % 3 + 1),
                                              QStringLiteral("00%1300000%2").arg(i % 3 + 1).arg(40 + i),
                                              i < 2 ? QStringLiteral("jenis_penggunaan") : QStringLiteral("no_identitas"),
                                              i < 2 ? QStringLiteral("kode") : QStringLiteral("angka"),
                                              i < 2 ? QStringLiteral("Jenis Penggunaan: kode \"90\" tidak ada di mirel_ref_jenis_penggunaan")
                                                    : QStringLiteral("No. Identitas harus berisi angka saja")};
        // Reconciliation-style findings carry an empty row key and field.
        r.findings << validation::Finding{validation::Severity::Error, QStringLiteral("0600"), QStringLiteral("002"), {}, {},
                                          QStringLiteral("rekonsiliasi"),
                                          QStringLiteral("#PYAD: Nominatif 314,641,988.54, Neraca 314,622,142.37, selisih 19,846.17")}
                   << validation::Finding{validation::Severity::Error, QStringLiteral("1100"), QStringLiteral("001"),
                                          QStringLiteral("00110000023"), QStringLiteral("lokasi_nasabah"),
                                          QStringLiteral("wajib"), QStringLiteral("Sandi Kab./Kota Lokasi Kreditur wajib diisi")}
                   << validation::Finding{validation::Severity::Error, QStringLiteral("0200"), QStringLiteral("003"), {}, {},
                                          QStringLiteral("laba-rugi"),
                                          QStringLiteral("Laba rugi tahun berjalan Form 0200 vs Form 0100: 0.00 <> 4423557914.77")};
        // The window is built directly with the report date and an empty last argument, without
        // going through MainWindow.
        ui::ValidationWindow w(t->dm(), r, QDate(2024, 12, 31), {});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Screenshots go to a screenshots folder one level above the test binary's directory,
        // created if missing.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w.grab().save(folder + QStringLiteral("/validation_findings.png")));
        // Switches the skin back off so later tests run unstyled.
        ui::ApplySkin(SkinSetting{.name = QString(), .active = false});
    }
};

MIREL_TEST(ValidationWindowTest)
#include "tst_validationwindow.moc"
