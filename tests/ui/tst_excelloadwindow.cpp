// "Buka File Excel" in Form 0007's list window driven as a user would: a
// cancelled dialog does nothing, a bad sheet fills the error list and leaves
// the rows, a good one replaces them and the grid follows; the file box shows
// the chosen workbook.
#include "ChildWidget.h"
#include "core/forms/FormCatalog.h"
#include "ui/forms/RecordListWindow.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

const char* const kGood = R"([("Sheet1", [
    ["D01", "C-001", "100", "600001", "0391", "01", "2", D(2024,1,15), D(2026,1,15), 7.5, "1", 1000000, "203", 0, 800000, 0, 0, 800000],
    ["D01", "C-002", "100", "600002", "0391", "01", "2", "03/01/2024", None, 8, "1", 500000, "203", 0, 250000, 0, 0, 250000],
    ["D01", "C-003", "100", "600003", "0391", "01", "2", "03/02/2024", None, 8, "1", 500000, "203", 0, 100, 0, 0, 100],
])])";

const char* const kBad = R"([("Sheet1", [
    ["D01", "C-001", "100", "600001", "0391", "01", "2", D(2024,1,15), None, 7.5, "1", 1000000, "203", 0, "8OO", 0, 0, 0],
])])";

} // namespace

class ExcelLoadWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    QTemporaryDir dir;

    QString workbook(const QString& name, WorkbookKind kind, const char* sheets) {
        return FixtureWorkbook(dir, name, kind, QString::fromUtf8(sheets));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("xlsw"));
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'x')"));
        t->session().UserLogin = QStringLiteral("admin");
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) "
                               "VALUES ('LAMA', '600000', '2020-01-01')"));
    }
    void cleanupTestCase() { t.reset(); }

    void openExcelReplacesTheRows() {
        ui::RecordListWindow w(t->dm(), *forms::FindForm(QStringLiteral("0007")), QDate(2024, 11, 30));
        w.openList();
        w.show();
        auto* open = child<QPushButton>(&w, QStringLiteral("bt_open"));
        auto* fileBox = child<QLineEdit>(&w, QStringLiteral("nama_file"));
        auto* errors = child<QPlainTextEdit>(&w, QStringLiteral("mm_error"));
        QVERIFY(fileBox->isReadOnly());
        QCOMPARE(w.grid()->model()->rowCount(), 1);

        // The dialog cancelled: no question, nothing shown.
        t->prompter().shown.clear();
        open->click();
        QCOMPARE(t->prompter().texts(), QStringList{"Buka File Excel"});
        QVERIFY(fileBox->text().isEmpty());

        // A bad amount: the place in the error list, the rows as they were.
        const QString bad = workbook(QStringLiteral("salah.xls"), WorkbookKind::Xls, kBad);
        t->prompter().shown.clear();
        t->prompter().inputs = {bad};
        t->prompter().answers = {true};
        open->click();
        QCOMPARE(fileBox->text(), bad);
        QVERIFY(errors->isVisible());
        QCOMPARE(errors->toPlainText(),
                 QStringLiteral("salah.xls, sheet \"Sheet1\", baris 1, kolom O (baki_debet): bukan angka: \"8OO\""));
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(no_cif) FROM mirel_f0007")), QStringLiteral("LAMA"));
        QCOMPARE(w.grid()->model()->rowCount(), 1);

        // A good sheet: the rows replaced, the list read again, the gauge gone.
        const QString good = workbook(QStringLiteral("pinjaman.xlsx"), WorkbookKind::Xlsx, kGood);
        t->prompter().shown.clear();
        t->prompter().inputs = {good};
        t->prompter().answers = {true};
        open->click();
        QCOMPARE(fileBox->text(), good);
        QCOMPARE(t->prompter().texts(),
                 (QStringList{"Buka File Excel", "Jalankan Proses Import ?", "Proses Import Selesai..."}));
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(no_cif ORDER BY no_cif) FROM mirel_f0007")),
                 QStringLiteral("C-001,C-002,C-003"));
        QVERIFY(!child<QProgressBar>(&w, QStringLiteral("sGauge1"))->isVisible());
        QVERIFY(open->isEnabled());
        QVERIFY(w.grid()->updatesEnabled());
    }
};

MIREL_TEST(ExcelLoadWindowTest)
#include "tst_excelloadwindow.moc"
