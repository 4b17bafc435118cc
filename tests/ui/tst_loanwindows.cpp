// Form 0600's list and entry windows driven as a user would: the grid's
// columns, the office box and the totals per office, search with and without
// hyphens, Import's error list, the entry window's pages and defaults, the net
// balance, the bank code that debtor groups require, the type of use, the
// identity number, the account number check and the delete log; the figures
// beside the ledger and a correction.
#include "ChildWidget.h"
#include "ModalSteps.h"
#include "ui/common/WindowConventions.h"
#include "ui/forms/EntryFields.h"
#include "ui/forms/EntryWindow.h"
#include "core/forms/FormCatalog.h"
#include "ui/forms/RecordListWindow.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookReader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Catalog entry for Form 0600, dereferenced directly; the catalog must hold it.
const forms::FormDecl& form0600() { return *forms::FindForm(QStringLiteral("0600")); }

// Two branches (with a cash office under the second) and four loans: three
// with a balance, one reset to zero by an import. The stored net balances are
// left at 0 so the totals can only come from the columns.
const char* const kOffices =
    "INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) VALUES "
    "('01','01','001','Kantor Pusat'), ('02','02','002','Cabang Bogor'), ('03','02','002','Kas Bogor')";
// Net balance is baki − provisi + biaya − pendapatan − cadangan. The first loan gives 1000 − 10 +
// 5 − 2 − 3 = 990, the third 2000 − 100 = 1900.
const char* const kLoans =
    "INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, no_cif, no_identitas, jenis, jenis_debitur, "
    "jenis_penggunaan, baki_debet, provisi_belum_amortisasi, biaya_transaksi_belum_amortisasi, "
    "pendapatan_bunga_ditangguhkan, cadangan_kerugian) VALUES "
    "('001-01-0001','001','C1','3201000000000001','03','875','10',1000,10,5,2,3), "
    "('001-01-0002','001','C2','3201000000000002','03','875','10',500,0,0,0,0), "
    "('002-01-0003','002','C3','3201000000000003','03','875','20',2000,100,0,0,0), "
    "('002-01-0004','002','C4','3201000000000004','03','875','10',0,0,0,0,0)";

// Reads column 0 of every grid row, which is the account number under "No. Rekening".
QStringList accounts(QTableView* grid) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, 0).data().toString();
    return out;
}

// An amount column as typed: "750", "-50", "992000.75".
QString plain(const QString& column) {
    // The cast lets stored amounts compare in short form, without fixed trailing decimals.
    return QStringLiteral("CAST(%1 AS DOUBLE)").arg(column);
}

// Leaving a field as the user does: the edit's editingFinished.
void leave(QWidget* entry, const QString& name) { emit child<QLineEdit>(entry, name)->editingFinished(); }

} // namespace

class LoanWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Opens the list for November's report date. It starts on the consolidated entry.
    std::unique_ptr<ui::RecordListWindow> openWindow() {
        auto w = std::make_unique<ui::RecordListWindow>(t->dm(), form0600(), QDate(2024, 11, 30));
        w->openList();
        w->show();
        return w;
    }

    // Edits the first loan through the entry window; `step` runs inside it.
    void editFirst(ui::RecordListWindow& w, const std::function<void(ui::EntryWindow*)>& step) {
        ModalSteps<ui::EntryWindow> steps({[&](ui::EntryWindow* e) {
            step(e);
            // A successful save closes the window. A refused one leaves it open, so it is closed
            // here for the modal call to return.
            if (e->isVisible()) {
                e->fields()->setValues(e->values()); // leave without the close question
                e->done(0);
            }
        }});
        // Edit acts on the selected row, which is selected first.
        w.grid()->selectRow(0);
        child<QPushButton>(&w, QStringLiteral("bt_edit"))->click();
        // Exactly one entry window must have opened and run the step.
        QCOMPARE(steps.done(), 1);
    }

    // column may be any SQL expression; the default account is the first loan.
    QString loanValue(const QString& column, const QString& account = QStringLiteral("001-01-0001")) {
        return t->value(QStringLiteral("SELECT %1 FROM mirel_f0600 WHERE no_rekening='%2'").arg(column, account));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("loanw"));
        // Admin exists for the whole run, and the session logs in as admin for the delete log.
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'x')"));
    }
    void cleanupTestCase() { t.reset(); }
    // Offices, loans and the user log are reset before every test, so edits and deletes do not
    // carry over.
    void init() {
        for (const char* table : {"mirel_f0600", "app_kode_kantor", "user_log"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->exec(QString::fromLatin1(kOffices));
        // Each required code column left empty is filled with the first selectable code of its
        // table by id. Edit saves are then not refused for a missing code.
        t->exec(QString::fromLatin1(kLoans));
        // Every other required code: the first one its list offers.
        for (const forms::ColumnDecl& c : form0600().columns)
            if (c.required && *c.codeTable)
                t->exec(QStringLiteral("UPDATE mirel_f0600 SET %1=(SELECT sandi FROM %2 WHERE selectable=1 ORDER BY id "
                                       "LIMIT 1) WHERE %1=''")
                            .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.codeTable)));
        t->session().UserLogin = QStringLiteral("admin");
        // Working date that Tambah's dates default to.
        t->session().TanggalSistem = QDate(2024, 11, 15);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // Seven columns under the list's own captions, the account bold, amounts grouped.
    void gridShowsTheLoanColumns() {
        auto w = openWindow();
        QAbstractItemModel* m = w->grid()->model();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"No. Rekening", "No. CIF", "No. Identitas", "Sandi Kantor", "Jenis", "Baki Debet",
                                       "Baki Debet Netto"}));
        // Only the account column is bold.
        QVERIFY(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        // Amounts are grouped with two decimals.
        QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("1,000.00"));
        // The entry window still gets every column of the row.
        QCOMPARE(w->list().model().rowValues(0).value(QStringLiteral("cadangan_kerugian")), QStringLiteral("3"));
    }

    void officeFilter_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("totals"); // Record, Total Baki Debet, Total Baki Debet Netto
        // Consolidated: the zero-balance 002-01-0004 is left out. Baki totals 1000 + 500 + 2000 =
        // 3500 and net totals 990 + 500 + 1900 = 3390.
        QTest::newRow("consolidated") << 0 << QStringList{"001-01-0001", "001-01-0002", "002-01-0003"}
                                      << QStringList{"3", "3,500.00", "3,390.00"};
        QTest::newRow("head office") << 1 << QStringList{"001-01-0001", "001-01-0002"}
                                     << QStringList{"2", "1,500.00", "1,490.00"};
        QTest::newRow("branch") << 2 << QStringList{"002-01-0003"} << QStringList{"1", "2,000.00", "1,900.00"};
    }
    // The box lists the consolidated entry and the branches (not the cash
    // office), opens on "*"; a choice filters the list and its totals, rows
    // reset to zero never show.
    void officeFilter() {
        QFETCH(int, entry);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, totals);
        auto w = openWindow();
        auto* box = child<QComboBox>(w.get(), QStringLiteral("cb_kantor"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The cash office shares code 002 with its branch and is not listed. Entries read "code -
        // name", with 000 as the consolidated entry.
        QCOMPARE(items, (QStringList{"000 - Konsolidasi", "001 - Kantor Pusat", "002 - Cabang Bogor"}));
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(entry);
        emit box->activated(entry);
        QCOMPARE(accounts(w->grid()), shown);
        // The list's current office code equals the first three characters of the chosen entry.
        QCOMPARE(w->list().office().sandiCabang, box->currentText().left(3));
        QList<QPair<QString, QString>> expected;
        const QStringList captions{"Record", "Total Baki Debet", "Total Baki Debet Netto"};
        for (int i = 0; i < captions.size(); ++i)
            expected.append({captions[i], totals[i]});
        QCOMPARE(w->list().totals(), expected);
        // The total panel shows the net total, the third figure.
        QVERIFY(child<QLabel>(w.get(), QStringLiteral("panel_total"))->text().contains(totals[2]));
    }

    // The figures beside the ledger for the chosen office, the differing
    // nominative bold; Adj Provisi moves the head office's provision to the
    // ledger's and the figures follow.
    void reconciliationFiguresAndCorrection() {
        // Ledger provision lines are negative and shown as positive. Consolidated, 14 + 100 = 114;
        // the "000" line's −999 is left out.
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('D01','001','1104010200',-14), ('D01','002','1104010200',-100), "
                               "('D01','000','1104010200',-999)"));
        auto w = openWindow();
        auto* box = child<QComboBox>(w.get(), QStringLiteral("cb_kantor"));
        const auto shown = [&](const char* field) { return child<QLineEdit>(w.get(), QString::fromLatin1(field)); };
        // Consolidated: every office's rows and ledger lines but "000".
        QCOMPARE(shown("jml_provisi")->text(), QStringLiteral("110.00"));
        QCOMPARE(shown("jml_provisi_neraca")->text(), QStringLiteral("114.00"));
        QVERIFY(shown("jml_provisi")->font().bold());
        QVERIFY(shown("jml_biaya")->font().bold()); // 5 against nothing
        QVERIFY(!shown("jml_ppap")->font().bold());
        box->setCurrentIndex(1);
        emit box->activated(1);
        // Head office: two loans, provision 10 against the ledger's 14.
        QCOMPARE(shown("jml_rec")->text(), QStringLiteral("2"));
        QCOMPARE(shown("jml_provisi")->text(), QStringLiteral("10.00"));
        QCOMPARE(shown("jml_provisi_neraca")->text(), QStringLiteral("14.00"));

        // Yes to the adjustment; the question carries the difference 14 − 10 = 4.00.
        t->prompter().answers = {true};
        child<QPushButton>(w.get(), QStringLiteral("bt_adj_prov"))->click();
        QCOMPARE(t->prompter().texts().value(0), QStringLiteral("Jalankan Proses Adjustment Provisi (4.00) ?"));
        QCOMPARE(shown("jml_provisi")->text(), QStringLiteral("14.00"));
        QVERIFY(!shown("jml_provisi")->font().bold());
        // The whole adjustment lands on the head office's first loan. Its provision becomes 14,
        // and its stored net, left at 0, becomes −4.
        QCOMPARE(loanValue(plain(QStringLiteral("provisi_belum_amortisasi"))), QStringLiteral("14"));
        QCOMPARE(loanValue(plain(QStringLiteral("baki_debet_neto"))), QStringLiteral("-4"));

        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Screenshot saved in a folder beside the test binary's directory. mkpath creates the
        // folder when it is missing.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w->grab().save(folder + QStringLiteral("/list_0600_reconciliation.png")));
        // init does not clear the ledger table, so this test removes its own lines. That only
        // happens when every check above passed.
        t->exec(QStringLiteral("DELETE FROM mirel_f0100"));
    }

    void search_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        // In this data the found account must match both the list search and the button search.
        QTest::addColumn<QString>("found"); // "" = not found
        QTest::newRow("whole number") << 0 << "001-01-0002" << "001-01-0002";
        QTest::newRow("prefix") << 0 << "002" << "002-01-0003";
        QTest::newRow("without hyphens") << 0 << "001010002" << "001-01-0002";
        // Without hyphens only the whole number matches. A hyphenated prefix such as "002" still
        // finds its first match.
        QTest::newRow("part without hyphens") << 0 << "0010100" << "";
        // The zero-balance row is not listed, so it cannot be found.
        QTest::newRow("zero balance") << 0 << "002010004" << "";
        // The head office is chosen, so a branch account is filtered out.
        QTest::newRow("other office") << 1 << "002010003" << "";
        QTest::newRow("blank") << 0 << "  " << "";
    }
    void search() {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        auto w = openWindow();
        auto* box = child<QComboBox>(w.get(), QStringLiteral("cb_kantor"));
        box->setCurrentIndex(entry);
        emit box->activated(entry);
        // Returns the matching model row, or a negative value when there is none.
        const int row = w->list().search(typed);
        QCOMPARE(row < 0 ? QString() : w->list().model().rowValues(row).value(QStringLiteral("no_rekening")), found);
        if (found.isEmpty())
            return;
        // Starts on the last row, so the button search must move the current row onto the match.
        w->grid()->selectRow(w->grid()->model()->rowCount() - 1);
        child<QLineEdit>(w.get(), QStringLiteral("ed_search"))->setText(typed);
        child<QPushButton>(w.get(), QStringLiteral("bt_search"))->click();
        QCOMPARE(w->grid()->currentIndex().siblingAtColumn(0).data().toString(), found);
    }

    // A failed import puts its reason into the error list, hides the gauge
    // again and leaves the list as it was.
    void failedImportShowsItsError() {
        auto w = openWindow();
        auto* errors = child<QPlainTextEdit>(w.get(), QStringLiteral("mm_error"));
        auto* gauge = child<QProgressBar>(w.get(), QStringLiteral("sGauge1"));
        QVERIFY(!errors->isVisible());
        QVERIFY(!gauge->isVisible());
        // No core-banking database: whatever the import makes of it, it cannot succeed.
        t->session().NamaDatabaseCore = QStringLiteral("mirel_no_such_core");
        // Yes to the import question, so the failure comes from the import itself.
        t->prompter().answers = {true};
        auto* import = child<QPushButton>(w.get(), QStringLiteral("bt_import"));
        import->click();
        // The core name is restored before any check can return early, leaving later tests with
        // the usual core database.
        t->session().NamaDatabaseCore = t->name() + QStringLiteral("_core");
        QVERIFY(errors->isVisible());
        QVERIFY(!errors->toPlainText().trimmed().isEmpty());
        QVERIFY(!gauge->isVisible());
        // The Import button is enabled again, and all four seeded rows remain.
        QVERIFY(import->isEnabled());
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("4"));
    }

    // Import TXT: a file with a bad line lists it and changes nothing; the
    // header-only file of an empty month replaces the rows and the grid follows.
    void importTextReplacesTheRows() {
        auto w = openWindow();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f0600.txt"));
        const auto write = [&](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        const int shown = w->grid()->model()->rowCount();
        QVERIFY(shown > 0);
        // Header line of a Form 0600 text file for November's report date.
        const QByteArray header("H01|010201|600999|2024-11-30|LBBPRK|0600|0|\r\n");
        write(header + "D01|001|x\r\n");
        t->prompter().answers = {true};
        // Yes to the question, and the file path answers the file prompt.
        t->prompter().inputs = {path};
        child<QPushButton>(w.get(), QStringLiteral("bt_import_text"))->click();
        auto* errors = child<QPlainTextEdit>(w.get(), QStringLiteral("mm_error"));
        QVERIFY(errors->isVisible());
        QVERIFY2(errors->toPlainText().startsWith(QStringLiteral("f0600.txt:2: 3 field, Form 0600 memerlukan")),
                 qPrintable(errors->toPlainText()));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("4"));
        QCOMPARE(w->grid()->model()->rowCount(), shown);

        // A header with no lines replaces every row. The import reports success and the grid
        // becomes empty.
        write(header);
        t->prompter().answers = {true};
        t->prompter().inputs = {path};
        child<QPushButton>(w.get(), QStringLiteral("bt_import_text"))->click();
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Proses import berhasil..."));
        QCOMPARE(w->grid()->model()->rowCount(), 0);
    }

    // Export writes what the window shows: the chosen office's loans (not the
    // one reset to zero) under the office's name; the window stays as it was.
    void exportWritesTheShownRows() {
        auto w = openWindow();
        auto* box = child<QComboBox>(w.get(), QStringLiteral("cb_kantor"));
        // Chooses the branch, whose only listed loan is 002-01-0003.
        box->setCurrentIndex(2);
        emit box->activated(2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pinjaman.xls"));
        t->prompter().answers = {true};
        t->prompter().inputs = {path};
        child<QPushButton>(w.get(), QStringLiteral("bt_export"))->click();
        QCOMPARE(t->prompter().texts().constFirst(),
                 QStringLiteral("Yakin ingin mengexport data dalam bentuk file excel ?"));
        // The proposed file name passed to the path prompt includes the form's report name.
        QVERIFY(t->prompter().proposed.constFirst().contains(QStringLiteral("/LaporanMirel0600")));
        const QJsonObject sheet = ReadWorkbook(path)[QStringLiteral("sheets")].toArray().at(0).toObject();
        // The sheet name is the title cut to 31 characters.
        QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral(" Daftar Rekening Kredit Yang Di"));
        QCOMPARE(RowTexts(sheet, 1), QStringList{QStringLiteral("s: Daftar Rekening Kredit Yang Diberikan")});
        QCOMPARE(RowTexts(sheet, 2), QStringList{QStringLiteral("s:002 - Cabang Bogor")});
        // Five rows in all; the single loan appears in the fourth row.
        QCOMPARE(sheet[QStringLiteral("rows")].toArray().size(), 5);
        QVERIFY(RowTexts(sheet, 4).contains(QStringLiteral("s:002-01-0003")));
        // Exporting leaves the grid on the branch's one loan.
        QCOMPARE(accounts(w->grid()), QStringList{QStringLiteral("002-01-0003")});

        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w->grab().save(folder + QStringLiteral("/list_after_export.png")));
    }

    // Tambah: four pages on the first, dates at the working date, amounts 0;
    // saved with every column and "D01".
    void addStartsWithDefaults() {
        auto w = openWindow();
        QStringList pages;
        int current = -1;
        QString date, amount, caption;
        // Records the window's caption, pages, current page and defaults. It then fills the
        // required codes from the first loan, sets a new CIF, identity, account and amount 750,
        // and saves.
        ModalSteps<ui::EntryWindow> steps({[&](ui::EntryWindow* e) {
            caption = e->windowTitle();
            auto* tabs = child<QTabWidget>(e, QStringLiteral("PageControl1"));
            for (int i = 0; i < tabs->count(); ++i)
                pages << tabs->tabText(i);
            current = tabs->currentIndex();
            date = child<QDateEdit>(e, QStringLiteral("jangka_waktu_mulai"))->date().toString(Qt::ISODate);
            amount = child<QLineEdit>(e, QStringLiteral("baki_debet"))->text();
            const forms::RecordValues first = w->list().model().rowValues(0);
            for (const forms::ColumnDecl& c : form0600().columns)
                if (c.required && *c.codeTable)
                    child<QLineEdit>(e, QString::fromUtf8(c.name))->setText(first.value(QString::fromUtf8(c.name)));
            child<QLineEdit>(e, QStringLiteral("no_cif"))->setText(QStringLiteral("C9"));
            child<QLineEdit>(e, QStringLiteral("no_identitas"))->setText(QStringLiteral("3201000000000009"));
            child<QLineEdit>(e, QStringLiteral("no_rekening"))->setText(QStringLiteral("001-01-0009"));
            child<QLineEdit>(e, QStringLiteral("baki_debet"))->setText(QStringLiteral("750"));
            e->save();
        }});
        child<QPushButton>(w.get(), QStringLiteral("bt_tambah"))->click();
        // The caption contains two spaces after the dash.
        QCOMPARE(caption, QStringLiteral("Form 0600 -  Entry Daftar Rekening Kredit Yang Diberikan"));
        QCOMPARE(pages, (QStringList{"Page 1", "Page 2", "Page 3", "Page 4"}));
        QCOMPARE(current, 0);
        QCOMPARE(date, QStringLiteral("2024-11-15"));
        QCOMPARE(amount, QStringLiteral("0"));
        // No message means the save was accepted.
        QVERIFY2(t->prompter().shown.isEmpty(), qPrintable(t->prompter().texts().join('|')));
        // Both dates default to the working date. The net equals the 750 balance because every
        // other amount is 0. pyad is stored as 0.
        QCOMPARE(loanValue(QStringLiteral("CONCAT(flag_detail,' ',no_cif,' ',jangka_waktu_mulai,' ',tgl_akad_akhir,' ',"
                                          "%1,' ',%2,' ',%3)").arg(plain("baki_debet"), plain("baki_debet_neto"), plain("pyad")),
                           QStringLiteral("001-01-0009")),
                 QStringLiteral("D01 C9 2024-11-15 2024-11-15 750 750 0"));
        // Three listed loans plus the new one.
        QCOMPARE(accounts(w->grid()).size(), 4);
    }

    void netBalance_data() {
        QTest::addColumn<QStringList>("amounts"); // baki, provisi, biaya, pendapatan, cadangan
        QTest::addColumn<QString>("net");
        // 1,000,000.50 − 10000 + 2500.25 − 100 − 400 = 992000.75; grouped input is accepted.
        QTest::newRow("all five") << QStringList{"1,000,000.50", "10000", "2500.25", "100", "400"} << "992000.75";
        QTest::newRow("below zero") << QStringList{"100", "150", "0", "0", "0"} << "-50";
        // Blank amounts count as 0, so the net equals the balance.
        QTest::newRow("blank counts as 0") << QStringList{"100", "", "", "", ""} << "100";
    }
    // The read-only net balance follows each of the five amounts and is saved.
    void netBalance() {
        QFETCH(QStringList, amounts);
        QFETCH(QString, net);
        auto w = openWindow();
        const QStringList columns{"baki_debet", "provisi_belum_amortisasi", "biaya_transaksi_belum_amortisasi",
                                  "pendapatan_bunga_ditangguhkan", "cadangan_kerugian"};
        QString shown;
        bool readOnly = false;
        editFirst(*w, [&](ui::EntryWindow* e) {
            auto* netEdit = child<QLineEdit>(e, QStringLiteral("baki_debet_neto"));
            // The net balance field cannot be typed into.
            readOnly = netEdit->isReadOnly();
            for (int i = 0; i < columns.size(); ++i)
                child<QLineEdit>(e, columns[i])->setText(amounts[i]);
            // The net is recomputed as each amount is set, and read after the fifth.
            shown = netEdit->text();
            e->save();
        });
        QVERIFY(readOnly);
        QCOMPARE(shown, net);
        QCOMPARE(loanValue(plain(QStringLiteral("baki_debet_neto"))), net);
    }

    void bankCodeByDebtorGroup_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QStringList>("messages");
        // "" means Sandi Bank was emptied.
        QTest::addColumn<QString>("stored"); // sandi_bank after, "-" = not saved
        // The message ends in CRLF and is shown on Save; nothing is stored.
        QTest::newRow("bank debtor without code") << "601" << "" << QStringList{"Sandi Bank masih kosong !\r\n"} << "-";
        QTest::newRow("bank debtor with code") << "600" << "008" << QStringList{} << "008";
        QTest::newRow("commercial bank") << "700" << "014" << QStringList{} << "014";
        QTest::newRow("person empties it") << "875" << "008" << QStringList{} << "";
    }
    // Banks among the debtor groups make Sandi Bank required; any other group
    // empties it.
    void bankCodeByDebtorGroup() {
        QFETCH(QString, group);
        QFETCH(QString, bank);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        // Every loan starts with bank code 002, so a refused save leaves 002 in the table.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET sandi_bank='002'"));
        auto w = openWindow();
        int tag = -1;
        QString shownBank;
        editFirst(*w, [&](ui::EntryWindow* e) {
            // The bank code is set before the group, so leaving the group decides whether to keep
            // or empty it.
            child<QLineEdit>(e, QStringLiteral("sandi_bank"))->setText(bank);
            child<QLineEdit>(e, QStringLiteral("jenis_debitur"))->setText(group);
            leave(e, QStringLiteral("jenis_debitur"));
            auto* bankEdit = child<QLineEdit>(e, QStringLiteral("sandi_bank"));
            tag = ui::FieldTag(bankEdit);
            shownBank = bankEdit->text();
            e->save();
        });
        // Bank groups mark Sandi Bank required (tag 1). Other groups empty it and clear the mark.
        QCOMPARE(tag, stored == QLatin1String("") ? 0 : 1);
        QCOMPARE(shownBank, stored == QLatin1String("-") ? bank : stored);
        QCOMPARE(t->prompter().texts(), messages);
        // A refused save keeps 002; otherwise the stored code is the one expected.
        QCOMPARE(loanValue(QStringLiteral("sandi_bank")), stored == QLatin1String("-") ? QStringLiteral("002") : stored);
    }

    void typeOfUse_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("refused");
        QTest::newRow("working capital") << "10" << "1" << false;
        QTest::newRow("investment") << "20" << "2" << false;
        QTest::newRow("consumption") << "30" << "1" << true;
        QTest::newRow("consumption, category 4") << "30" << "4" << false;
        QTest::newRow("unknown code") << "99" << "4" << true;
    }
    // Leaving Jenis Penggunaan: only 10 and 20, unless the category is 4; an
    // unknown code is told once. Save refuses the same.
    void typeOfUse() {
        QFETCH(QString, use);
        QFETCH(QString, category);
        QFETCH(bool, refused);
        auto w = openWindow();
        QStringList onLeave;
        bool focusBack = false;
        int tag = -1;
        editFirst(*w, [&](ui::EntryWindow* e) {
            // The category is set first, because the leave check on Jenis Penggunaan reads it.
            child<QLineEdit>(e, QStringLiteral("kategori_usaha"))->setText(category);
            auto* edit = child<QLineEdit>(e, QStringLiteral("jenis_penggunaan"));
            edit->setText(use);
            leave(e, QStringLiteral("jenis_penggunaan"));
            // Messages are captured after leaving and before Save, which runs the same check
            // again.
            onLeave = t->prompter().texts();
            // A refused code returns focus to the field.
            focusBack = e->focusWidget() == edit;
            e->save();
            tag = e->tag();
        });
        QCOMPARE(onLeave, refused ? QStringList{"Kode sandi tersebut tidak ada"} : QStringList{});
        QCOMPARE(focusBack, refused);
        QCOMPARE(tag == 2, !refused);
        // A refused save leaves the seeded 10 in place.
        QCOMPARE(loanValue(QStringLiteral("jenis_penggunaan")), refused ? QStringLiteral("10") : use);
    }

    void identityNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sixteen digits") << "3201010101010001" << "3201010101010001";
        QTest::newRow("seventeenth digit") << "32010101010100017" << "3201010101010001";
        QTest::newRow("letters and signs") << "32a0-1 b" << "3201";
    }
    // No. Identitas takes digits only, at most 16 (the column holds 25).
    void identityNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto w = openWindow();
        QString text;
        editFirst(*w, [&](ui::EntryWindow* e) {
            auto* edit = child<QLineEdit>(e, QStringLiteral("no_identitas"));
            edit->clear();
            // Types each character, so the field's input limits act as they would for a user;
            // setText would bypass them.
            QTest::keyClicks(edit, typed);
            text = edit->text();
        });
        QCOMPARE(text, shown);
    }

    void accountNumberCheck_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("taken");
        QTest::newRow("own number") << "001-01-0001" << "no_identitas" << false;
        QTest::newRow("another's, leaving it") << "001-01-0002" << "no_rekening" << true;
        QTest::newRow("another's, leaving the identity") << "001-01-0002" << "no_identitas" << true;
        // A zero-balance row is hidden from the list but still counts as holding its number.
        QTest::newRow("a zero-balance row's") << "002-01-0004" << "no_rekening" << true;
        QTest::newRow("a new number") << "001-01-0099" << "no_identitas" << false;
    }
    // Editing: a number another row holds is refused on leaving No Rekening or
    // No. Identitas and on Save, with the focus back on No Rekening; the row's
    // own number and a new one are accepted.
    void accountNumberCheck() {
        QFETCH(QString, account);
        QFETCH(QString, leaving);
        QFETCH(bool, taken);
        auto w = openWindow();
        QStringList onLeave;
        bool focusOnAccount = false;
        editFirst(*w, [&](ui::EntryWindow* e) {
            auto* edit = child<QLineEdit>(e, QStringLiteral("no_rekening"));
            edit->setText(account);
            // Leaves either the account field or the identity field; both run the account check.
            leave(e, leaving);
            onLeave = t->prompter().texts();
            focusOnAccount = e->focusWidget() == edit;
            e->save();
        });
        const QStringList refusal{"Nomor Rekening sudah ada...!"};
        QCOMPARE(onLeave, taken ? refusal : QStringList{});
        QCOMPARE(focusOnAccount, taken);
        // A taken number is refused twice, once on leaving and once on Save.
        QCOMPARE(t->prompter().texts(), taken ? refusal + refusal : QStringList{});
        // On refusal the row keeps its old number; otherwise it moves to the new one. Either way,
        // CIF C1 stays on it.
        QCOMPARE(loanValue(QStringLiteral("no_cif"), taken ? QStringLiteral("001-01-0001") : account),
                 QStringLiteral("C1"));
        // No row is added or lost.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("4"));
    }

    // Delete logs the loan's CIF, number and kind, then removes the row.
    void deleteLogsTheLoan() {
        auto w = openWindow();
        // Row 1 is the second loan, 001-01-0002.
        w->grid()->selectRow(1);
        t->prompter().answers = {true};
        child<QPushButton>(w.get(), QStringLiteral("bt_delete"))->click();
        // Exactly one delete confirmation is asked.
        QCOMPARE(t->prompter().texts(), QStringList{"Anda sudah yakin menghapus data ini ?"});
        // Only delete log lines for this form's menu are joined; there must be exactly one.
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(ket ORDER BY id SEPARATOR '|') FROM user_log "
                                         "WHERE kd_menu='fr_FormMirel0600' AND ket LIKE 'Hapus%'")),
                 QStringLiteral("Hapus No CIF=C2 No Rekening=001-01-0002 Jenis=03"));
        QCOMPARE(loanValue(QStringLiteral("COUNT(*)"), QStringLiteral("001-01-0002")), QStringLiteral("0"));
        QCOMPARE(accounts(w->grid()), (QStringList{"001-01-0001", "002-01-0003"}));
        // The remaining net total is 990 + 1900 = 2890.
        QVERIFY(child<QLabel>(w.get(), QStringLiteral("panel_total"))->text().contains(QStringLiteral("2,890.00")));
    }
};

MIREL_TEST(LoanWindowsTest)
#include "tst_loanwindows.moc"
