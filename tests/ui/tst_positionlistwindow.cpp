// The position list window on real widgets, on Form 0100's small statement:
// opening on the user's branch, buttons per form, typing into the grid with
// Enter / Down / Escape, F2 and Setting through the lookup windows, View Konsol,
// the totals panel, Update Konsol and Import TXT.
#include "ModalSteps.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionListModel.h"
#include "ui/forms/PositionListWindow.h"
#include "ui/lookup/AddMemoWindow.h"
#include "ui/lookup/DaftarPerkiraanWindow.h"
#include "support/PositionFixture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;
using mirel::ui::PositionListWindow;

namespace {

constexpr int kAmountColumn = 3; // code, caption, mapping, amount
constexpr int kMappingColumn = 2;

template <class W>
W* child(QWidget& w, const char* name) {
    // Looks up a child widget of type W by object name anywhere under w. A missing name aborts the
    // whole run through qFatal instead of failing one check, so a renamed widget shows up at once.
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Scans the grid from row 0 for the row whose column 0 text equals the position code, and the
// first match wins. Callers never get -1 because qFatal ends the run when nothing matches, and
// qFatal does not return.
int rowOfLine(QTableView* grid, const QString& line) {
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString() == line)
            return r;
    qFatal("no line %s", qPrintable(line));
}

} // namespace

// One TestDb serves the whole class. initTestCase builds it and loads the ledger once, and init
// resets lines, amounts, branch and prompter before every test so one test's writes cannot reach
// the next.
class PositionListWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // FindForm's result is dereferenced unchecked, so code must name a form in the catalog. The
    // window is shown so isVisible checks on its children reflect the layout each form chooses.
    std::unique_ptr<PositionListWindow> open(const char* code = "0100") {
        auto w = std::make_unique<PositionListWindow>(t->dm(), *forms::FindForm(QString::fromLatin1(code)),
                                                      QDate(2024, 12, 31));
        if (!w->openList())
            qFatal("openList failed");
        w->show();
        return w;
    }
    // Reads an amount straight from mirel_f0100. Stored amounts come back with six decimals, e.g.
    // 1250.500000, which is why the expected values are written that way.
    QString amount(const char* branch, const QString& line) {
        return t->value(QStringLiteral("SELECT jumlah FROM mirel_f0100 WHERE sandi_kantor='%1' AND sandi_pos='%2'")
                            .arg(QLatin1String(branch), line));
    }
    // The account mapping of a line lives in the form's reference table, and typing, F2 and
    // Setting all store it there.
    QString mapping(const QString& line) {
        return t->value(QStringLiteral("SELECT kode_perk FROM mirel_ref_pos_form0100 WHERE sandi='%1'").arg(line));
    }
    // Starts typing into a cell and returns the editor.
    static QLineEdit* startEdit(QTableView* grid, int row, int column) {
        const QModelIndex index = grid->model()->index(row, column);
        // Making the cell current first means the later currentIndex check compares against the
        // same row the editor opened on.
        grid->setCurrentIndex(index);
        grid->edit(index);
        // The editor is normally the focus widget; when it is not, the QLineEdit under the
        // viewport is taken instead.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            editor = grid->viewport()->findChild<QLineEdit*>();
        if (!editor)
            qFatal("no editor");
        return editor;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("posw"));
        LoadPositionLedger(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // Reloading the lines undoes any mapping written by the previous test.
        LoadPositionLines(*t);
        // An empty amount table lets opensOnTheUsersBranch count the rows that openList inserts.
        t->exec(QStringLiteral("DELETE FROM mirel_f0100"));
        // The session's branch decides which branch the window opens on; 002 matches the "002 -
        // CABANG A" entry the tests expect.
        t->session().KodeCabangUser = QStringLiteral("002");
        // Clearing both lists makes texts() hold only this test's questions. With no answer queued
        // a question is answered No, which releasingKonsolShowsTheChosenBranchAgain relies on.
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    void opensOnTheUsersBranch() {
        auto w = open();
        QCOMPARE(w->objectName(), QStringLiteral("fr_FormMirel0100"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Form 0100 - Laporan Posisi Keuangan"));
        auto* box = child<QComboBox>(*w, "cb_kantor");
        // Two branches in the box, with the session's 002 selected.
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->currentText(), QStringLiteral("002 - CABANG A"));
        // Opening the list inserts the branch's rows into the empty table: 8 stored rows, while
        // the grid shows 9.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0100 WHERE sandi_kantor='002'"), QStringLiteral("8"));
        auto* grid = child<QTableView>(*w, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 9);
        QCOMPARE(grid->model()->headerData(kAmountColumn, Qt::Horizontal).toString(), QStringLiteral("Jumlah"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Aset"));
        // Row 1 is a heading and comes back bold through FontRole; row 2 is a detail line and does
        // not.
        QVERIFY(grid->model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold()); // heading
        QVERIFY(!grid->model()->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
        // An empty amount is shown with two decimals as 0.00.
        QCOMPARE(grid->model()->index(2, kAmountColumn).data().toString(), QStringLiteral("0.00"));
        // Both progress bars stay hidden until an import runs.
        QVERIFY(!child<QProgressBar>(*w, "sGauge1")->isVisible());
        QVERIFY(!child<QProgressBar>(*w, "sGaugeCabang")->isVisible());
    }

    void buttonsFollowTheForm_data() {
        // Each row holds a form code, the visible buttons in the order findChildren returns them,
        // and whether the branch box shows. QCOMPARE checks the lists element by element, so the
        // order matters.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("branches");
        QTest::newRow("0100") << "0100"
                              << QStringList{"bt_import", "bt_setting", "bt_import_all", "bt_konsol", "bt_import_item",
                                             "bt_import_text", "bt_close"}
                              << true;
        QTest::newRow("0101") << "0101"
                              << QStringList{"bt_import", "bt_setting", "bt_import_all", "bt_konsol",
                                             "bt_update_konsol", "bt_close"}
                              << true;
        // Form 0900 adds bt_adj_pyad, which accruedInterestCheck presses.
        QTest::newRow("0900 with its PYAD check")
            << "0900" << QStringList{"bt_import", "bt_setting", "bt_import_all", "bt_konsol", "bt_close", "bt_adj_pyad"}
            << true;
        // Form 0014 has no branch box and shows bt_refresh, with no import-all or konsol button.
        QTest::newRow("0014 whole bank") << "0014" << QStringList{"bt_import", "bt_setting", "bt_refresh", "bt_close"}
                                         << false;
    }
    void buttonsFollowTheForm() {
        QFETCH(QString, code);
        QFETCH(QStringList, buttons);
        QFETCH(bool, branches);
        auto w = open(code.toLatin1().constData());
        QStringList shown;
        // Only visible buttons are collected. Hidden ones are still children of the window, which
        // the next loop checks.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible())
                shown << b->objectName();
        QCOMPARE(shown, buttons);
        // Add, edit and delete exist on every form listed here but never show.
        for (const char* hidden : {"bt_tambah", "bt_edit", "bt_delete"})
            QVERIFY(!child<QPushButton>(*w, hidden)->isVisible());
        QCOMPARE(child<QComboBox>(*w, "cb_kantor")->isVisible(), branches);
    }

    // Enter or Down saves a typed amount on a detail line (the cursor stays);
    // a heading refuses it; Escape drops it.
    void typingIntoTheGrid_data() {
        // line is the position edited and stored is its expected amount afterwards. aset is the
        // heading 1000000000's amount, which stays 0.000000 in every row, so a saved detail does
        // not roll into the heading's stored row.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("aset");
        // The typed 1,250.50 with a thousands separator is stored as 1250.500000, whether Enter or
        // Down commits it.
        QTest::newRow("detail, Enter") << "1200000000" << int(Qt::Key_Return) << "1250.500000" << "1250.500000";
        QTest::newRow("detail, Down") << "1200000000" << int(Qt::Key_Down) << "1250.500000" << "1250.500000";
        QTest::newRow("detail, Escape") << "1200000000" << int(Qt::Key_Escape) << "0.000000" << "0.000000";
        // Heading and total lines refuse the value, so nothing is stored for them.
        QTest::newRow("heading, Enter") << "1000000000" << int(Qt::Key_Return) << "0.000000" << "0.000000";
        QTest::newRow("total, Enter") << "2000000000" << int(Qt::Key_Return) << "0.000000" << "0.000000";
    }
    void typingIntoTheGrid() {
        QFETCH(QString, line);
        QFETCH(int, key);
        QFETCH(QString, stored);
        QFETCH(QString, aset);
        auto w = open();
        auto* grid = child<QTableView>(*w, "DBGrid1");
        const int row = rowOfLine(grid, line);
        QLineEdit* editor = startEdit(grid, row, kAmountColumn);
        // setText puts the text in at once, without typing it key by key.
        editor->setText(QStringLiteral("1,250.50"));
        QTest::keyClick(editor, Qt::Key(key));
        // Lets queued commit and close work run before the database is read.
        QCoreApplication::processEvents();
        QCOMPARE(amount("002", line), stored);
        QCOMPARE(amount("002", QStringLiteral("1000000000")), aset);
        // The current row never moves, even after Down.
        QCOMPARE(grid->currentIndex().row(), row);
        QVERIFY(w->isVisible()); // Escape ended the edit, not the window
        const QString shown = grid->model()->index(row, kAmountColumn).data().toString();
        // A refused or dropped edit shows 0.00, while a saved one shows the grouped 1,250.50.
        QCOMPARE(shown, stored == QLatin1String("0.000000") ? QStringLiteral("0.00") : QStringLiteral("1,250.50"));
    }

    void typedMappingLandsInTheLineTable() {
        auto w = open();
        auto* grid = child<QTableView>(*w, "DBGrid1");
        QLineEdit* editor = startEdit(grid, rowOfLine(grid, QStringLiteral("1204000000")), kMappingColumn);
        // The typed mapping is stored exactly as typed, semicolons included.
        editor->setText(QStringLiteral("10201;10202"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(mapping(QStringLiteral("1204000000")), QStringLiteral("10201;10202"));
    }

    void f2AppendsThePickedAccount() {
        auto w = open();
        auto* grid = child<QTableView>(*w, "DBGrid1");
        // Only the current index is set: F2 pressed on the grid itself, not in an editor, opens
        // the account picker.
        grid->setCurrentIndex(grid->model()->index(rowOfLine(grid, QStringLiteral("1200000000")), kMappingColumn));
        // The step drives the picker: it searches for 10201 and picks the result.
        ModalSteps<ui::DaftarPerkiraanWindow> steps({[](ui::DaftarPerkiraanWindow* picker) {
            picker->searchField()->setText(QStringLiteral("10201"));
            picker->search();
            picker->pick();
        }});
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(steps.finished());
        // The line already mapped to 102 gets the pick appended after a semicolon, giving
        // 102;10201, in both the table and the grid.
        QCOMPARE(mapping(QStringLiteral("1200000000")), QStringLiteral("102;10201"));
        QCOMPARE(grid->model()->index(rowOfLine(grid, QStringLiteral("1200000000")), kMappingColumn).data().toString(),
                 QStringLiteral("102;10201"));
    }

    void settingStoresTheMemoText() {
        auto w = open();
        auto* grid = child<QTableView>(*w, "DBGrid1");
        // Setting acts on the current line, here the total 2000000000.
        grid->setCurrentIndex(grid->model()->index(rowOfLine(grid, QStringLiteral("2000000000")), 1));
        QString shownText;
        ModalSteps<ui::AddMemoWindow> steps({[&](ui::AddMemoWindow* memo) {
            shownText = memo->textField()->text();
            memo->textField()->setText(QStringLiteral("2;3"));
            memo->confirm();
        }});
        child<QPushButton>(*w, "bt_setting")->click();
        QVERIFY(steps.finished());
        // The memo opens with empty text for this line, and what it confirms, 2;3, becomes the
        // line's mapping.
        QCOMPARE(shownText, QString());
        QCOMPARE(mapping(QStringLiteral("2000000000")), QStringLiteral("2;3"));
    }

    void importShowsTheBranchResult() {
        auto w = open();
        // One Yes answers the import question; the finish notice follows, so texts() ends with two
        // entries.
        t->prompter().answers = {true};
        child<QPushButton>(*w, "bt_import")->click();
        QCOMPARE(t->prompter().texts(), QStringList({"Proses Import Data dari Database Core Cabang 002 - CABANG A ?",
                                                     "Proses Import Cabang 002 - CABANG A Selesai..."}));
        auto* grid = child<QTableView>(*w, "DBGrid1");
        QCOMPARE(grid->model()->index(rowOfLine(grid, QStringLiteral("1200000000")), kAmountColumn).data().toString(),
                 QStringLiteral("800.50"));
        // After the import the cursor is back on row 0, the grid is enabled again and the gauge is
        // hidden.
        QCOMPARE(grid->currentIndex().row(), 0);
        QVERIFY(grid->isEnabled());
        QVERIFY(!child<QProgressBar>(*w, "sGauge1")->isVisible());
    }

    // The totals panel under the grid: the difference is bold unless it is 0.
    void totalsPanelEmphasisesADifference_data() {
        QTest::addColumn<QString>("interOffice");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<bool>("bold");
        QTest::newRow("balanced") << "0" << "0.00" << false;
        QTest::newRow("off by 1,250.50") << "1250.5" << "1,250.50" << true;
    }
    void totalsPanelEmphasisesADifference() {
        QFETCH(QString, interOffice);
        QFETCH(QString, difference);
        QFETCH(bool, bold);
        // The 300 on 1200000000 and on 3105020000 balance each other, so the difference equals the
        // amount put on 1204000000. It is 0.00 for 0 and 1,250.50 for 1250.5.
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 VALUES ('D01','002','1204000000',%1), "
                               "('D01','002','1200000000',300), ('D01','002','3105020000',300)")
                    .arg(interOffice));
        auto w = open();
        QStringList captions;
        // Captions are gathered from every label, so the check needs no label names.
        for (QLabel* l : w->findChildren<QLabel*>())
            captions << l->text();
        for (const char* caption : {"Total Aktiva", "Total Pasiva", "Selisih", "Laba Rugi Tahun Berjalan (F0200)"})
            QVERIFY2(captions.contains(QLatin1String(caption)), caption);
        // lb_total_2 holds the difference and is bold only when it is not zero.
        QLabel* selisih = child<QLabel>(*w, "lb_total_2");
        QCOMPARE(selisih->text(), difference);
        QCOMPARE(selisih->font().bold(), bold);
    }

    // Form 0900: "#PYAD" beside the totals, the difference in its label, and
    // the small button's correction of one loan.
    void accruedInterestCheck() {
        t->exec(QStringLiteral("DELETE FROM mirel_f0900"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (sandi_kantor, no_rekening, baki_debet, pyad) VALUES "
                               "('002','L1',10,100.25), ('002','L2',10,1200.50), ('001','L3',10,9)"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0900 (sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('002','1299010200',1300.38)"));
        auto w = open("0900");
        auto* text = child<QLabel>(*w, "lb_selisih_pyad");
        QCOMPARE(text->text(), QStringLiteral("Selisih PYAD : 0.37"));
        QStringList captions;
        for (QLabel* l : w->findChildren<QLabel*>())
            captions << l->text();
        QVERIFY(captions.contains(QStringLiteral("#PYAD")));
        // The branch's pyad total appears as 1,300.75 beside #PYAD.
        QVERIFY(captions.contains(QStringLiteral("1,300.75")));

        auto* adjust = child<QPushButton>(*w, "bt_adj_pyad");
        // Answering No leaves L2's pyad untouched.
        t->prompter().answers = {false};
        adjust->click();
        QCOMPARE(t->value("SELECT pyad FROM mirel_f0600 WHERE no_rekening='L2'"), QStringLiteral("1200.500000"));
        // With Yes the 0.37 is taken off L2, so 1200.50 - 0.37 = 1200.13, and the label then reads
        // 0.00.
        t->prompter().answers = {true};
        adjust->click();
        // Both clicks asked the same question, hence the same text twice.
        QCOMPARE(t->prompter().texts(),
                 QStringList(2, QStringLiteral("Lakukan Adjustment PYAD pada Nominatif Kredit (002 - CABANG A) ?")));
        QCOMPARE(t->value("SELECT pyad FROM mirel_f0600 WHERE no_rekening='L2'"), QStringLiteral("1200.130000"));
        QCOMPARE(text->text(), QStringLiteral("Selisih PYAD : 0.00"));
        QVERIFY(adjust->isEnabled());
    }

    void updateKonsolAsksAndRebuilds() {
        t->exec(QStringLiteral("DELETE FROM mirel_f0101"));
        auto w = open("0101");
        QPushButton* update = child<QPushButton>(*w, "bt_update_konsol");
        t->exec(QStringLiteral("UPDATE mirel_f0101 SET jumlah=5 WHERE sandi_pos='6201010100'"));
        // A No leaves the consolidated branch 000 without rows.
        t->prompter().answers = {false};
        update->click();
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0101 WHERE sandi_kantor='000'"), QStringLiteral("0"));
        t->prompter().answers = {true};
        update->click();
        // One question per click, then the finish notice after the Yes.
        QCOMPARE(t->prompter().texts(), QStringList({"Proses Update Saldo khusus konsol dan subtotal per cabang....?",
                                                     "Proses Update Saldo khusus konsol dan subtotal per cabang....?",
                                                     "Proses selesai..."}));
        // The 5 reaches branch 000, and the list still shows 002 afterwards.
        QCOMPARE(t->value("SELECT jumlah FROM mirel_f0101 WHERE sandi_kantor='000' AND sandi_pos='6201010100'"),
                 QStringLiteral("5.000000"));
        QCOMPARE(w->list().shownBranch(), QStringLiteral("002"));
        QVERIFY(update->isEnabled());
    }

    void releasingKonsolShowsTheChosenBranchAgain() {
        auto w = open();
        auto* box = child<QComboBox>(*w, "cb_kantor");
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // window switch to the first entry, 001.
        box->setCurrentIndex(0);
        emit box->activated(0);
        auto* konsol = child<QPushButton>(*w, "bt_konsol");
        konsol->click(); // "Generate ulang summary console ?" answered No
        QCOMPARE(t->prompter().texts(), QStringList({"Generate ulang summary console ?"}));
        // Konsol switches the list to branch 000. It locks the branch box, import, import-all and
        // setting, leaves bt_import_item enabled and makes amounts read-only.
        QCOMPARE(w->list().shownBranch(), QStringLiteral("000"));
        QVERIFY(!box->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "bt_import")->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "bt_import_all")->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "bt_setting")->isEnabled());
        QVERIFY(child<QPushButton>(*w, "bt_import_item")->isEnabled());
        auto* grid = child<QTableView>(*w, "DBGrid1");
        QVERIFY(!(grid->model()->index(2, kAmountColumn).flags() & Qt::ItemIsEditable));

        // A second click returns to the branch chosen before, 001, rather than the session's 002,
        // and amounts become editable again.
        konsol->click();
        QCOMPARE(w->list().shownBranch(), QStringLiteral("001"));
        QCOMPARE(box->currentText(), QStringLiteral("001 - PUSAT"));
        QVERIFY(box->isEnabled());
        QVERIFY(grid->model()->index(2, kAmountColumn).flags() & Qt::ItemIsEditable);
    }

    // Import TXT: the chosen file replaces the form's rows and the grid shows
    // them; a bad file leaves the rows and lists its bad lines.
    void importText_data() {
        // detail is the line after the header, stored and shown are the expected table and grid
        // values, and error is the expected mm_error text, empty on success.
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        // The grouped 1,250,000.00 parses and replaces the 7 stored beforehand.
        QTest::newRow("imported") << QByteArray("D01|002|1200000000|1,250,000.00\r\n") << "1250000.000000"
                                  << "1,250,000" << QString();
        QTest::newRow("bad amount") << QByteArray("D01|002|1200000000|12,5\r\n") << "7.000000" << "7"
                                    << "f0100.txt:2: field 4 (jumlah): bukan angka: \"12,5\"";
    }
    void importText() {
        QFETCH(QByteArray, detail);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        // The existing row lets the test tell a replaced amount from a refused import.
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('D01', '002', '1200000000', 7)"));
        // QTemporaryDir removes the file when it goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f0100.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An H01 header line comes before the detail, and lines end in CR LF.
        f.write("H01|010201|600999|2024-12-31|LBBPRK|0100|0|\r\n" + detail);
        f.close();
        auto w = open();
        t->prompter().answers = {true};
        // One Yes answers the import question, and the queued input gives the file path the window
        // asks for.
        t->prompter().inputs = {path};
        child<QPushButton>(*w, "bt_import_text")->click();
        QCOMPARE(amount("002", QStringLiteral("1200000000")), stored);
        auto* errors = child<QPlainTextEdit>(*w, "mm_error");
        // mm_error is visible only when there is an error text.
        QCOMPARE(errors->isVisible(), !error.isEmpty());
        QCOMPARE(errors->toPlainText(), error);
        auto* grid = child<QTableView>(*w, "DBGrid1");
        const QString cell =
            grid->model()->index(rowOfLine(grid, QStringLiteral("1200000000")), kAmountColumn).data().toString();
        // startsWith allows decimals after 1,250,000 or 7.
        QVERIFY2(cell.startsWith(shown), qPrintable(cell));
    }
};

MIREL_TEST(PositionListWindowTest)
#include "tst_positionlistwindow.moc"
