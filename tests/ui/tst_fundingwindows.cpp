// The funding forms' entry windows on real widgets: Form 1100's Tambah shows
// jumlah as the balance less the cost, asks for a reason while an amount is
// blocked, saves the row and its reporting master; Edit of an imported row
// without a master writes one; a taken account number is refused on leaving.
// The savings list: the office box, the listed total bold against the
// balance sheet until Adj Tabungan closes the gap, the search while typing.
#include "ChildWidget.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/common/WindowConventions.h"
#include "ui/forms/EntryWindow.h"
#include "ui/forms/RecordListWindow.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace mirel;
using namespace mirel::test;
using mirel::ui::FieldTag;

namespace {
// Dereferences the catalog lookup directly, so the caller must pass a form code the catalog holds.
const forms::FormDecl& form(const char* code) { return *forms::FindForm(QString::fromLatin1(code)); }
// Report date given to every list and window here. It is later than the working date that init
// sets, so the two dates can be told apart.
const QDate kReportDate(2024, 12, 31);
// Emits editingFinished by hand, so the field's leave checks run without the widget having to gain
// or lose focus.
void leave(QLineEdit* e) { emit e->editingFinished(); }
} // namespace

// One test database serves every test function, and init empties the four funding tables. Each
// test therefore starts with no rows and adds only what it needs.
class FundingWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Mimics typing into a field and tabbing out: looks the line edit up by object name, sets the
    // text, then fires the leave handlers.
    void type(QWidget& w, const char* control, const char* text) {
        auto* e = child<QLineEdit>(&w, QString::fromLatin1(control));
        e->setText(QString::fromLatin1(text));
        leave(e);
    }

private slots:
    // Builds the database once for the whole run; cleanupTestCase releases it through reset.
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("fw")); }
    void cleanupTestCase() { t.reset(); }
    // Clears the prompter's recorded messages and queued answers, so texts() holds only what the
    // current test raised and no earlier answer is consumed.
    void init() {
        for (const char* table : {"mirel_f1100", "mirel_f1100_tabungan", "mirel_f1200", "mirel_f1200_deposito"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // Working date that the windows read. It differs from kReportDate, which is passed to the
        // lists.
        t->session().TanggalSistem = QDate(2024, 12, 20);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // Each form code is paired with the reporting master table that a successful add also writes.
    void addComputesJumlahAndKeepsTheMaster_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("master");
        QTest::newRow("1100") << "1100" << "mirel_f1100_tabungan";
        QTest::newRow("1200") << "1200" << "mirel_f1200_deposito";
    }
    void addComputesJumlahAndKeepsTheMaster() {
        QFETCH(QString, code);
        QFETCH(QString, master);
        // Passing false with a blank row from newRow opens the window for a new record. The edit
        // test below passes true together with an existing row.
        forms::RecordList list(t->dm(), *forms::FindForm(code), kReportDate);
        ui::EntryWindow w(list, list.newRow(), false);
        // Control names paired with the text typed into them. Form 1200 skips "jenis" in the loop
        // below, while Form 1100 gets all twelve.
        const struct {
            const char* control;
            const char* text;
        } fields[] = {{"sandi_kantor", "001"},     {"no_cif", "C-7"},         {"no_rekening", "001-1-0000077"},
                      {"jenis", "10"},             {"hubungan_bank", "11"},   {"golongan_nasabah", "875"},
                      {"lokasi_nasabah", "0391"},  {"suku_bunga", "3"},       {"no_identitas", "3201"},
                      {"jenis_pep", "2"},          {"risiko_nasabah", "1"},   {"status_data", "2"}};
        for (const auto& f : fields)
            if (code == QLatin1String("1100") || qstrcmp(f.control, "jenis") != 0)
                type(w, f.control, f.text);
        // jumlah is derived as nominal less the untaken cost. "1,000" typed with a separator minus
        // 30 gives 970. Commas are stripped before comparing, so the display's grouping does not
        // matter.
        type(w, "nominal", "1,000");
        type(w, "biaya_transaksi_belum_amortisasi", "30");
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("jumlah"))->text().remove(QLatin1Char(',')), QStringLiteral("970"));

        auto* reason = child<QLineEdit>(&w, QStringLiteral("alasan_blokir"));
        // A nonzero blocked amount makes alasan_blokir required, which shows as FieldTag 1 on the
        // reason field.
        type(w, "nominal_diblokir", "5");
        QCOMPARE(FieldTag(reason), 1);
        // Saving with the reason still empty is refused. The window tag stays 1 and a message
        // naming "Alasan Diblokir" is shown; on failure, all messages are printed.
        w.save();
        QCOMPARE(w.tag(), 1);
        QVERIFY2(t->prompter().texts().join('|').contains(QStringLiteral("Alasan Diblokir")),
                 qPrintable(t->prompter().texts().join('|')));
        // The reason is filled and the blocked amount set back to 0. The field becomes optional
        // again (tag 0) and its text is cleared, so a stale reason is not saved.
        reason->setText(QStringLiteral("01"));
        type(w, "nominal_diblokir", "0");
        QCOMPARE(FieldTag(reason), 0);
        QVERIFY(reason->text().isEmpty());

        // Clears the log first, so a failure message on the next save lists only that save's
        // messages.
        t->prompter().shown.clear();
        w.save();
        // Tag 2 marks an accepted save. Only then does savedValues hold the row passed to
        // list.add.
        QVERIFY2(w.tag() == 2, qPrintable(t->prompter().texts().join('|')));
        // What the list window does with the saved values.
        QVERIFY(list.add(*w.savedValues()));
        // The detail row keeps the typed office, CIF and relation code, jumlah 970, and
        // flag_detail D01. CAST AS SIGNED drops the stored decimals, so the value compares as an
        // integer.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, no_cif, hubungan_bank, CAST(jumlah AS "
                                         "SIGNED), flag_detail) FROM mirel_f%1").arg(code)),
                 QStringLiteral("001|C-7|11|970|D01"));
        // The master holds the same values under its own column names: kode_kantor for the office
        // and nasabah_id for the CIF.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', kode_kantor, nasabah_id, no_rekening, hubungan_bank, "
                                         "CAST(jumlah AS SIGNED)) FROM %1").arg(master)),
                 QStringLiteral("001|C-7|001-1-0000077|11|970"));
    }

    // The row is inserted straight into the table with no master row, as an import leaves it.
    // Editing it must create the missing master.
    void editOfAnImportedRowWritesItsMaster() {
        t->exec(QStringLiteral("INSERT INTO mirel_f1100 (sandi_kantor, no_cif, no_rekening, jenis, hubungan_bank, "
                               "golongan_nasabah, lokasi_nasabah, suku_bunga, nominal, jumlah, no_identitas, jenis_pep, "
                               "risiko_nasabah, status_data) VALUES ('001', 'C-8', '001-1-0000088', '10', '11', "
                               "'875', '0391', 2, 5000, 5000, '3202', '2', '1', '2')"));
        forms::RecordList list(t->dm(), form("1100"), kReportDate);
        // reload reads the inserted row; it is the only one, so rowValues(0) is that row.
        list.reload();
        const forms::RecordValues row = list.model().rowValues(0);
        // true opens the window on the existing row for editing.
        ui::EntryWindow w(list, row, true);
        type(w, "hubungan_bank", "12");
        type(w, "biaya_transaksi_belum_amortisasi", "250");
        w.save();
        QVERIFY2(w.tag() == 2, qPrintable(t->prompter().texts().join('|')));
        QVERIFY(list.edit(*w.savedValues(), forms::RowKey(form("1100"), row)));
        // jumlah is recomputed on edit from the stored nominal: 5000 less the new cost of 250
        // gives 4750.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', hubungan_bank, CAST(jumlah AS SIGNED)) FROM mirel_f1100")),
                 QStringLiteral("12|4750"));
        // The master is found by account number. It must now exist with the office, CIF, the new
        // relation code 12 and the cost 250.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', kode_kantor, nasabah_id, hubungan_bank, "
                                         "CAST(biaya_transaksi_belum_amortisasi AS SIGNED)) FROM mirel_f1100_tabungan "
                                         "WHERE no_rekening='001-1-0000088'")),
                 QStringLiteral("001|C-8|12|250"));
    }

    void aTakenAccountNumberIsRefusedOnLeaving() {
        // Pre-existing Form 1200 row whose account number the new entry reuses.
        t->exec(QStringLiteral("INSERT INTO mirel_f1200 (sandi_kantor, no_rekening) VALUES ('001', '001-2-0000001')"));
        forms::RecordList list(t->dm(), form("1200"), kReportDate);
        ui::EntryWindow w(list, list.newRow(), false);
        // Leaving no_rekening with a taken number raises exactly one refusal message, before any
        // save is tried.
        type(w, "no_rekening", "001-2-0000001");
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Nomor Rekening sudah ada...!")});
        t->prompter().shown.clear();
        // Leaving a code field with a value its list refuses gives the code-not-found message.
        // Leave checks run for each field separately.
        type(w, "jenis_pep", "7");
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Kode sandi tersebut tidak ada")});
    }
    void savingsListClosesTheGapAndSearchesWhileTyping() {
        // INSERT IGNORE keeps this from failing if office 002 already exists in the database.
        t->exec(QStringLiteral("INSERT IGNORE INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) "
                               "VALUES ('002', '002', '002', 'Cabang Dua')"));
        // Office 002's listed total is 5000 + 3000 + 100 = 8100. The 003 row lies outside the
        // chosen office and must not count.
        t->exec(QStringLiteral("INSERT INTO mirel_f1100 (sandi_kantor, no_rekening, nominal, jumlah) VALUES "
                               "('002', '002.1-0001', 5000, 5000), ('002', '002.1-0002', 3000, 3000), "
                               "('002', '002.1-0003', 100, 100), ('003', '003.1-0001', 7, 7)"));
        // The ledger is emptied and given one line for office 002 at 8103, which is 3 more than
        // the listed 8100.
        t->exec(QStringLiteral("DELETE FROM mirel_f0100"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES ('002', '2102010100', 8103)"));
        ui::RecordListWindow w(t->dm(), form("1100"), kReportDate);
        w.openList();
        w.show();
        auto* box = child<QComboBox>(&w, QStringLiteral("cb_kantor"));
        // Looks the office up by its code rather than by position. An index above 0 means a
        // specific office, not the box's first entry.
        const int office = box->findData(QStringLiteral("002"));
        QVERIFY(office > 0);
        box->setCurrentIndex(office);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices. It is
        // emitted by hand so the window filters as it would after a click.
        emit box->activated(office);
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        auto* totals = child<QLabel>(&w, QStringLiteral("panel_total"));
        // The total is shown bold because it differs from the ledger's 8103.
        QVERIFY2(totals->text().contains(QStringLiteral("Total Tabungan: <b>8,100.00</b>")), qPrintable(totals->text()));

        // One yes answer confirms the adjustment question.
        t->prompter().answers = {true};
        child<QPushButton>(&w, QStringLiteral("bt_adj_tabungan"))->click();
        // The question carries the gap: 8103 − 8100 = 3.00.
        QCOMPARE(t->prompter().texts().constLast(), QStringLiteral("Jalankan Proses Adjustment Tabungan (3.00) ?"));
        // After the adjustment the listed total matches the ledger, so it is no longer bold.
        QVERIFY2(totals->text().contains(QStringLiteral("Total Tabungan: 8,103.00")), qPrintable(totals->text()));
        QVERIFY2(!totals->text().contains(QStringLiteral("<b>")), qPrintable(totals->text()));

        auto* search = child<QLineEdit>(&w, QStringLiteral("ed_search"));
        // The search runs on each text change, with no button press. A bare office code keeps all
        // three rows.
        search->setText(QStringLiteral("002"));
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        // "00210002" is account "002.1-0002" with its dot and hyphen left out, so only that row
        // remains.
        search->setText(QStringLiteral("00210002"));
        QCOMPARE(w.grid()->model()->rowCount(), 1);
        // Clearing the search restores every row of the chosen office.
        search->setText(QString());
        QCOMPARE(w.grid()->model()->rowCount(), 3);
    }
};

MIREL_TEST(FundingWindowsTest)
#include "tst_fundingwindows.moc"
