// The generic record-list machinery on Forms 0003 and 0007: add, edit and
// delete statements and their user log, the key and code checks of the entry
// windows, search, totals, rights, and a long list read page by page; Form
// 0602's names looked up from other tables.
#include "core/base/SqlText.h"
#include "core/data/Db.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <algorithm>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// Looks a form up by its code and dereferences the result, so every code passed must be in the
// catalog.
const FormDecl& form(const char* code) { return *FindForm(QString::fromLatin1(code)); }

// Builds a Form 0007 loan identified by customer, bank and start date, the three columns its
// delete log names. Plafon and both debt balances take the same value, and the creditor group is
// fixed.
RecordValues loan(const QString& cif, const QString& bank, const QString& start, const QString& plafon) {
    return {{QStringLiteral("no_cif"), cif},          {QStringLiteral("gol_kreditur"), QStringLiteral("S21")},
            {QStringLiteral("sandi_bank"), bank},     {QStringLiteral("jangka_waktu_mulai"), start},
            {QStringLiteral("plafon"), plafon},       {QStringLiteral("baki_debet"), plafon},
            {QStringLiteral("baki_debet_neto"), plafon}};
}

} // namespace

// One database serves the whole class; init() empties the form, trust and log tables before each
// slot but keeps the users.
class RecordListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    QString value(const QString& sql) { return t->value(sql); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("rl"));
        // admin and staf exist for rightsFollowTheTrustTable; they are inserted once because
        // init() never empties the user table.
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'x'), "
                               "('staf','S1',2,'y')"));
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        for (const char* table : {"mirel_f0003", "mirel_f0007", "mirel_f0016", "trust", "user_log"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // Each slot starts logged in as admin on Form 0007's menu; rightsFollowTheTrustTable
        // changes the login for its own checks.
        t->session().UserLogin = QStringLiteral("admin");
        t->session().MenuAktif = QStringLiteral("fr_FormMirel0007");
        t->session().TanggalSistem = QDate(2024, 11, 15);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // An edit may change the key: the row it began on is the one updated.
    void editChangesTheKeyOfTheSameRow() {
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        QVERIFY(list.add(loan("K1", "008", "2024-01-02", "1000")));
        QVERIFY(list.add(loan("K2", "008", "2024-01-02", "2000")));
        // The adds are followed by a reload here so that row 0 is K1, the first in key order.
        list.reload();
        const RecordValues before = list.model().rowValues(0);
        QCOMPARE(before.value(QStringLiteral("no_cif")), QStringLiteral("K1"));
        RecordValues changed = before;
        changed.insert(QStringLiteral("jangka_waktu_mulai"), QStringLiteral("2024-03-04"));
        changed.insert(QStringLiteral("no_cif"), QStringLiteral("K9"));
        // edit(changed, before) finds the row by its before values, so changing no_cif from K1 to
        // K9 rewrites that row instead of adding one; K2 is left untouched.
        QVERIFY(list.edit(changed, before));
        QCOMPARE(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(no_cif,' ',jangka_waktu_mulai,' ',FLOOR(plafon)) ORDER BY no_cif) "
                                      "FROM mirel_f0007")),
                 QStringLiteral("K2 2024-01-02 2000,K9 2024-03-04 1000"));
        // Every row carries flag_detail D01 although loan() never sets it, so add and edit fill it
        // in themselves.
        QCOMPARE(value(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT flag_detail) FROM mirel_f0007")), QStringLiteral("D01"));
    }

    // Adding a key that exists updates that row instead of failing.
    void addingAnExistingKeyUpdates() {
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        QVERIFY(list.add(loan("K1", "008", "2024-01-02", "1000")));
        // Same customer, bank and start date as the first add, so the row is updated: one row with
        // plafon 1500.25, shown at the column's six decimal places.
        QVERIFY(list.add(loan("K1", "008", "2024-01-02", "1500.25")));
        QCOMPARE(value(QStringLiteral("SELECT CONCAT(COUNT(*),' ',MAX(plafon)) FROM mirel_f0007")),
                 QStringLiteral("1 1500.250000"));
        // The model shows one row with no explicit reload, so add refreshes the list itself.
        QCOMPARE(list.model().rowCount(), 1);
    }

    // Each form writes its own delete text; Form 0007 writes its start date with the month spelled
    // out rather than as stored.
    void deleteAsksLogsAndDeletes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("logText");
        QTest::newRow("0003") << "0003" << "Hapus NIK=3201 nama=Ani";
        QTest::newRow("0007") << "0007" << "Hapus No CIF=K1 Sandi Bank=008 Tgl Mulai=02 Januari 2024";
        QTest::newRow("0016") << "0016" << "Hapus id_pihak_lawan=C1";
    }
    void deleteAsksLogsAndDeletes() {
        QFETCH(QString, code);
        QFETCH(QString, logText);
        // All three tables get one row, so whichever form a data row picks, its list holds exactly
        // that row.
        t->exec(QStringLiteral("INSERT INTO mirel_f0003 (nik, nama_organ_pelaksana) VALUES ('3201','Ani')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) VALUES ('K1','008','2024-01-02')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0016 (id_pihak_lawan, nama_nasabah) VALUES ('C1','Ani')"));
        const FormDecl& f = *FindForm(code);
        RecordList list(t->dm(), f, QDate(2024, 11, 30));
        list.reload();
        // The count query uses the form's declared table.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(f.table);

        // A no answer leaves the row in place and returns false; the question is still recorded,
        // hence the two questions expected below.
        t->prompter().answers = {false};
        QVERIFY(!list.deleteRow(0));
        QCOMPARE(value(count), QStringLiteral("1"));

        t->prompter().answers = {true};
        QVERIFY(list.deleteRow(0));
        QCOMPARE(value(count), QStringLiteral("0"));
        QCOMPARE(t->prompter().texts(), (QStringList{QStringLiteral("Anda sudah yakin menghapus data ini ?"),
                                                     QStringLiteral("Anda sudah yakin menghapus data ini ?")}));
        // The log entry is filed under the list's component name, with the form's text; QuoteSql
        // quotes both values for the query.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM user_log WHERE kd_menu=%1 AND ket=%2")
                           .arg(QuoteSql(list.componentName()), QuoteSql(logText))),
                 QStringLiteral("1"));

        // Now empty: the warning, and nothing asked.
        t->prompter().shown.clear();
        // The empty list shows the no-data warning instead of asking, so no answer is used.
        QVERIFY(!list.deleteRow(0));
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Maaf, Tdak ada data...!")});
    }

    // In edit mode the key the row had when the edit began does not count.
    void keyCheckModes_data() {
        // A blank key counts as free, and so does the edited row's own key; another row's key is
        // refused with the form's message.
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("free");
        QTest::newRow("add, new key") << false << "3299" << "" << true;
        QTest::newRow("add, existing key") << false << "3201" << "" << false;
        QTest::newRow("edit, own key") << true << "3201" << "3201" << true;
        QTest::newRow("edit, another row's key") << true << "3202" << "3201" << false;
        QTest::newRow("blank key") << false << "" << "" << true;
    }
    void keyCheckModes() {
        QFETCH(bool, editing);
        QFETCH(QString, typed);
        QFETCH(QString, original);
        QFETCH(bool, free);
        t->exec(QStringLiteral("INSERT INTO mirel_f0003 (nik) VALUES ('3201'), ('3202')"));
        RecordList list(t->dm(), form("0003"), QDate(2024, 11, 30));
        // findColumn's result is dereferenced directly, so "nik" must be a declared column of Form
        // 0003.
        QCOMPARE(list.checkKeyFree(*form("0003").findColumn("nik"), typed, editing, original), free);
        QCOMPARE(t->prompter().texts(), free ? QStringList{} : QStringList{QStringLiteral("NIK sudah ada...!")});
    }

    // A selectable code is accepted and named from the reference; a heading code, an unknown code
    // and a code holding a quote are refused with the same message; a blank code is accepted with
    // an empty name.
    void codeCheck_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("name");
        QTest::newRow("selectable code") << "008" << true << "PT BANK MANDIRI (PERSERO) TBK";
        QTest::newRow("heading code") << "BU" << false << "";
        QTest::newRow("unknown code") << "999999" << false << "";
        QTest::newRow("quote in code") << "0'8" << false << "";
        QTest::newRow("blank") << "" << true << "";
    }
    void codeCheck() {
        QFETCH(QString, code);
        QFETCH(bool, known);
        QFETCH(QString, name);
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        const ColumnDecl& bank = *form("0007").findColumn("sandi_bank");
        // checkCode shows the message itself when it refuses a code.
        QCOMPARE(list.checkCode(bank, code), known);
        QCOMPARE(t->prompter().texts(), known ? QStringList{} : QStringList{QStringLiteral("Kode sandi tersebut tidak ada")});
        // The name is asked for only when the code was accepted.
        if (known)
            QCOMPARE(list.codeDescription(bank, code), name);
    }

    void newRowDefaults() {
        RecordList list(t->dm(), form("0003"), QDate(2024, 11, 30));
        const RecordValues row = list.newRow();
        // sandi_organ_pelaksana defaults to 1 and the start date to the session's system date, not
        // the reporting date; the key is left blank for the user.
        QCOMPARE(row.value(QStringLiteral("sandi_organ_pelaksana")), QStringLiteral("1"));
        QCOMPARE(row.value(QStringLiteral("tgl_mulai_jabatan")), QStringLiteral("2024-11-15"));
        QCOMPARE(row.value(QStringLiteral("nik")), QString());
    }

    void rightsFollowTheTrustTable() {
        RecordList list(t->dm(), form("0003"), QDate(2024, 11, 30));
        // staf has no trust rows yet, so every right is off.
        t->session().UserLogin = QStringLiteral("staf");
        RecordList::Rights r = list.rights();
        QVERIFY(!r.add && !r.edit && !r.remove);
        // rights() decides without a word to the user, while editAllowed() tells the user why.
        QVERIFY(t->prompter().shown.isEmpty()); // the buttons are decided silently
        QVERIFY(!list.editAllowed());
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Anda tidak berhak menggunakan menu ini !")});
        // Trust rows pair a user with the menu name plus a suffix; the Tambah and Delete rows
        // grant add and remove, and with no row for editing, edit stays off.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_FormMirel0003Tambah'), ('staf','fr_FormMirel0003Delete')"));
        r = list.rights();
        QVERIFY(r.add && !r.edit && r.remove);
        t->session().UserLogin = QStringLiteral("admin");
        // admin holds all three rights with no trust rows of its own, so its rights do not come
        // from this table.
        r = list.rights();
        QVERIFY(r.add && r.edit && r.remove);
    }

    // Rows are found by the start of the first key column, ignoring case;
    // wildcard characters are plain text.
    void searchByKeyPrefix() {
        // The keys mix case and include a literal %; the list orders them A1, B%7, b8, BX7.
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) VALUES "
                               "('A1','008','2024-01-02'), ('B%7','008','2024-01-02'), ('BX7','008','2024-01-02'), "
                               "('b8','008','2024-01-02')"));
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        list.reload();
        // Leading and trailing spaces are trimmed and case is ignored, so " bx " finds BX7.
        QCOMPARE(list.search(QStringLiteral(" bx ")), 3); // A1, B%7, b8, BX7 in key order
        QCOMPARE(list.search(QStringLiteral("B%")), 1);
        // "B8" finds b8 at row 2; a miss and a blank search both give -1.
        QCOMPARE(list.search(QStringLiteral("B8")), 2);
        QCOMPARE(list.search(QStringLiteral("Z")), -1);
        QCOMPARE(list.search(QStringLiteral("  ")), -1);
    }

    void totalsOfForm0007() {
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        // An empty list still reports its record count, as 0.
        QCOMPARE(list.totals().last(), (QPair<QString, QString>(QStringLiteral("Jumlah Record"), QStringLiteral("0"))));
        QVERIFY(list.add(loan("K1", "008", "2024-01-02", "1234567.125")));
        QVERIFY(list.add(loan("K2", "008", "2024-01-02", "1000")));
        const auto totals = list.totals();
        QCOMPARE(totals.size(), 4);
        // Total baki debet is 1234567.125 + 1000 = 1235567.125, shown with thousands separators
        // and rounded to two places.
        QCOMPARE(totals[0], (QPair<QString, QString>(QStringLiteral("Total Baki Debet"), QStringLiteral("1,235,567.13"))));
        QCOMPARE(totals[3], (QPair<QString, QString>(QStringLiteral("Jumlah Record"), QStringLiteral("2"))));
    }

    // Form 0007 draws a loan bold when it starts after or ends before the reporting date.
    void boldRows() {
        // Measured against the reporting date, A runs across it, B starts after it, C ends the day
        // before it and D has no end date; only B and C are bold, so a missing end date does not
        // count as ended.
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai, jangka_waktu_jatuh_tempo) VALUES "
                               "('A','008','2024-01-02','2025-01-02'), ('B','008','2024-12-01','2025-01-02'), "
                               "('C','008','2024-01-02','2024-11-29'), ('D','008','2024-01-02',NULL)"));
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        list.reload();
        QStringList bold;
        // BoldRole is read from the first column of each row.
        for (int r = 0; r < 4; ++r)
            if (list.model().data(list.model().index(r, 0), RecordModel::BoldRole).toBool())
                bold << list.model().rowValues(r).value(QStringLiteral("no_cif"));
        QCOMPARE(bold, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    }

    // A long list knows its size at once and holds only a few pages however far it is read.
    void longListReadsPagesOnDemand() {
        // Customer numbers are zero-padded to six digits, so text order follows the sequence and
        // row r holds seq r + 1; plafon equals seq.
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai, plafon) "
                               "SELECT LPAD(seq, 6, '0'), '008', '2024-01-02', seq FROM seq_1_to_100000"));
        RecordList list(t->dm(), form("0007"), QDate(2024, 11, 30));
        list.reload();
        QCOMPARE(list.model().rowCount(), 100000);
        // reload() learns the row count without reading any page.
        QCOMPARE(list.model().cachedPages(), 0);
        // Reading every 997th row makes 101 reads spread from the first page to the last; the
        // cache must still stay within kCachedPages, so older pages are dropped.
        for (int r = 0; r < 100000; r += 997)
            QCOMPARE(list.model().rowValues(r).value(QStringLiteral("no_cif")), QString::number(r + 1).rightJustified(6, u'0'));
        QVERIFY(list.model().cachedPages() <= RecordModel::kCachedPages);
        // The last row's plafon is 100000, as whole-number text.
        QCOMPARE(list.model().rowValues(99999).value(QStringLiteral("plafon")), QStringLiteral("100000"));
        // search reaches rows far beyond the cached pages: "099999" is seq 99999, at row 99998.
        QCOMPARE(list.search(QStringLiteral("099999")), 99998);
    }

    // Scrolling on reads the next page from the last key of the one before,
    // filter kept, and jumping back still finds the same rows.
    void pagesReadOnAfterTheLastKey() {
        // 3000 officers, every third with address x; the filter keeps the other 2000.
        t->exec(QStringLiteral("INSERT INTO mirel_f0003 (nik, alamat) SELECT LPAD(seq, 5, '0'), IF(seq % 3 = 0, 'x', 'y') "
                               "FROM seq_1_to_3000"));
        RecordList list(t->dm(), form("0003"), QDate(2024, 11, 30));
        // The filter text includes its WHERE and is kept for every page read after the reload.
        list.model().setFilter(QStringLiteral("WHERE alamat='y'"));
        list.reload();
        QCOMPARE(list.model().rowCount(), 2000);
        QStringList expected, read;
        // The expected keys skip multiples of 3 and stay in key order.
        for (int n = 1; n <= 3000; ++n)
            if (n % 3 != 0)
                expected << QString::number(n).rightJustified(5, u'0');
        // Reading every row in order makes each page start after the last key of the page before.
        for (int r = 0; r < 2000; ++r)
            read << list.model().rowValues(r).value(QStringLiteral("nik"));
        QCOMPARE(read, expected);
        // Row 250, read again after the whole list has been read, gives the same key.
        QCOMPARE(list.model().rowValues(250).value(QStringLiteral("nik")), expected[250]);
    }

    // Form 1500 is listed by write-off date, its account after it: rows of one
    // date, and rows without a date (first), keep one order however the pages
    // are read, the office filter kept; search finds a row where the list shows it.
    void declaredOrderPagesStably_data() {
        // Six rows in all: consolidated (named 000) and office 002, each read forward, backward
        // and jumping between pages.
        QTest::addColumn<QString>("office"); // "" = consolidated
        QTest::addColumn<QString>("reading");
        for (const char* office : {"", "002"})
            for (const char* reading : {"forward", "backward", "jumping"})
                QTest::addRow("%s %s", *office ? office : "000", reading) << office << reading;
    }
    void declaredOrderPagesStably() {
        QFETCH(QString, office);
        QFETCH(QString, reading);
        t->exec(QStringLiteral("DELETE FROM mirel_f1500"));
        // 1400 accounts inserted out of order; 13 dates, every 50th without one,
        // every 9th without a written-off principal (never listed).
        t->exec(QStringLiteral(
            "INSERT INTO mirel_f1500 (sandi_kantor, no_rekening, tgl_hapus_buku, saldo_pokok_hapus_buku) "
            "SELECT IF(seq % 2 = 0, '002', '001'), CONCAT('R', LPAD((seq * 389) % 1409, 4, '0')), "
            "IF(seq % 50 = 0, NULL, DATE '2024-01-01' + INTERVAL ((seq * 7) % 13) DAY), IF(seq % 9 = 0, 0, seq) "
            "FROM seq_1_to_1400"));
        // The expected order is worked out apart from the list, from the same table with the same
        // filters.
        struct Row {
            QString date, account;
        };
        std::vector<Row> rows;
        // Only rows with a principal above zero are taken, as in the list; the office filter is
        // applied in C++.
        db::Result r = t->dm().con().query(QStringLiteral(
            "SELECT IFNULL(DATE_FORMAT(tgl_hapus_buku, '%Y-%m-%d'), ''), no_rekening, sandi_kantor FROM mirel_f1500 "
            "WHERE saldo_pokok_hapus_buku > 0"));
        while (r.next())
            if (office.isEmpty() || r.text(2) == office)
                rows.push_back({r.text(0), r.text(1)});
        // No date sorts first, as the server sorts NULL.
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            // Dates are formatted year-month-day, so string order is date order, and a blank date
            // sorts before every date.
            return a.date != b.date ? a.date < b.date : a.account < b.account;
        });
        QStringList expected;
        for (const Row& row : rows)
            expected << row.account;

        RecordList list(t->dm(), form("1500"), QDate(2024, 11, 30));
        if (!office.isEmpty())
            list.chooseOffice(Office{.kodeKantor = office, .kodeCabang = office, .sandiCabang = office});
        list.reload();
        const int n = list.model().rowCount();
        QCOMPARE(n, int(expected.size()));
        // More than two pages, so every way of reading crosses page boundaries.
        QVERIFY(n > 2 * RecordModel::kPageRows);
        QList<int> order;
        for (int i = 0; i < n; ++i)
            order << i;
        if (reading == QLatin1String("backward"))
            std::reverse(order.begin(), order.end());
        // Jumping groups pages by (page × 5) mod 3 and keeps their order within each group: pages
        // 0, 3, 6, … come first, then 2, 5, 8, …, then 1, 4, 7, ….
        if (reading == QLatin1String("jumping"))
            std::stable_sort(order.begin(), order.end(), [](int a, int b) {
                return (a / RecordModel::kPageRows * 5) % 3 < (b / RecordModel::kPageRows * 5) % 3;
            });
        // read is indexed by row, so the order of reading does not affect the comparison.
        QStringList read(n);
        for (int i : std::as_const(order))
            read[i] = list.model().rowValues(i).value(QStringLiteral("no_rekening"));
        QCOMPARE(read, expected);
        // Search finds the first row, the rows on both sides of the first page boundary and the
        // last row, each at the index the list shows it.
        for (const int at : {0, RecordModel::kPageRows - 1, RecordModel::kPageRows, n - 1})
            QCOMPARE(list.search(expected[at]), at);
        // The list query ends with the declared order, date first and account second.
        QVERIFY(list.model().listQuery().endsWith(QStringLiteral(" ORDER BY `tgl_hapus_buku`, `no_rekening`")));
    }

    // Form 0602's grid shows the customer's name (Form 0016, identity numbers
    // compared without dots) and the participant bank's name beside their
    // codes: several matches give one row, none a blank, on every page; the
    // names are no values of the row, so an edit never writes them.
    void lookedUpNames_data() {
        // A1 and A2 match their customer over dots on either side; A3 has neither customer nor
        // bank; A4 matches two customers and still gives one row with one name; B0290 lies on a
        // later page and has no bank code.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("bank");
        QTest::newRow("dots in Form 0016") << "A1" << "Siti O'Hara" << "Bank Uji";
        QTest::newRow("dots in the list") << "A2" << "Budi" << "Bank Uji";
        QTest::newRow("no match") << "A3" << "" << "";
        QTest::newRow("two matches") << "A4" << "Andi" << "Bank Uji";
        QTest::newRow("second page") << "B0290" << "Cici" << "";
    }
    void lookedUpNames() {
        QFETCH(QString, account);
        QFETCH(QString, customer);
        QFETCH(QString, bank);
        for (const char* table : {"mirel_f0016", "mirel_f0602"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // ZZ0002 is removed and never inserted, so A3's bank name stays blank.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_sandi_bank WHERE sandi IN ('ZZ0001', 'ZZ0002')"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_sandi_bank (sandi, nama_ljk) VALUES ('ZZ0001', 'Bank Uji')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0016 (id_pihak_lawan, nomor_identitas, nama_nasabah) VALUES "
                               "('C1', '3201.0101.01', 'Siti O''Hara'), ('C2', '3202', 'Budi'), ('C3', '3204', 'Zaki'), "
                               "('C4', '32.04', 'Andi'), ('C5', '3203', 'Cici')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0602 (sandi_kantor, no_rekening, no_identitas, sandi_bank_peserta, "
                               "kualitas) VALUES ('001', 'A1', '3201010101', 'ZZ0001', '1'), ('001', 'A2', '32.02', "
                               "'ZZ0001', '1'), ('002', 'A3', '3299', 'ZZ0002', '1'), ('002', 'A4', '3204', 'ZZ0001', '1')"));
        // 300 more rows, all pointing at customer 3203, fill the further pages.
        t->exec(QStringLiteral("INSERT INTO mirel_f0602 (sandi_kantor, no_rekening, no_identitas) "
                               "SELECT '001', CONCAT('B', LPAD(seq, 4, '0')), '3203' FROM seq_1_to_300"));

        RecordList list(t->dm(), form("0602"), QDate(2024, 11, 30));
        list.reload();
        RecordModel& model = list.model();
        // 4 + 300 = 304 rows; the 19 columns include the two names.
        QCOMPARE(model.rowCount(), 304);
        QCOMPARE(model.columnCount(), 19);
        const auto section = [&](const char* name) {
            for (int c = 0; c < model.columnCount(); ++c)
                if (model.headerData(c, Qt::Horizontal, RecordModel::ColumnNameRole) == QLatin1String(name))
                    return c;
            return -1;
        };
        const int customerColumn = section("nama_nasabah"), bankColumn = section("nama_bank_peserta");
        // Each name column sits just after the code it is looked up from.
        QCOMPARE(customerColumn, section("no_identitas") + 1);
        QCOMPARE(bankColumn, section("sandi_bank_peserta") + 1);
        QCOMPARE(model.headerData(customerColumn, Qt::Horizontal).toString(), QStringLiteral("Nama Nasabah"));
        QCOMPARE(model.headerData(bankColumn, Qt::Horizontal).toString(), QStringLiteral("Nama Bank Peserta"));

        // Read from the first page on, so the later page follows the last key.
        for (int r = 0; r < model.rowCount(); r += RecordModel::kPageRows)
            model.rowValues(r);
        // search returns the row's index in list order, on whichever page holds it.
        const int row = list.search(account);
        QVERIFY(row >= 0);
        QCOMPARE(model.data(model.index(row, customerColumn)).toString(), customer);
        QCOMPARE(model.data(model.index(row, bankColumn)).toString(), bank);
        // The name cells are not editable.
        QVERIFY(!(model.flags(model.index(row, customerColumn)) & Qt::ItemIsEditable));

        // An edit writes the row's own columns only and the names follow the codes.
        const RecordValues before = model.rowValues(row);
        // The row's values hold neither name, so an edit has nothing to write into them.
        QVERIFY(!before.contains(QStringLiteral("nama_nasabah")));
        QVERIFY(!before.contains(QStringLiteral("nama_bank_peserta")));
        RecordValues changed = before;
        changed.insert(QStringLiteral("no_identitas"), QStringLiteral("3202"));
        changed.insert(QStringLiteral("sandi_bank_peserta"), QStringLiteral("ZZ0001"));
        // A digest of Form 0016's identities and names taken before the edit; matching it
        // afterwards shows the edit left that table alone.
        const QString others = value(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', nomor_identitas, nama_nasabah) "
                                                    "ORDER BY id_pihak_lawan)) FROM mirel_f0016"));
        QVERIFY(list.edit(changed, before));
        const int edited = list.search(account);
        // After the edit the names follow the new codes: 3202 gives customer C2's name and ZZ0001
        // gives the test bank's name.
        QCOMPARE(model.data(model.index(edited, customerColumn)).toString(), QStringLiteral("Budi"));
        QCOMPARE(model.data(model.index(edited, bankColumn)).toString(), QStringLiteral("Bank Uji"));
        QCOMPARE(value(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', nomor_identitas, nama_nasabah) "
                                      "ORDER BY id_pihak_lawan)) FROM mirel_f0016")),
                 others);
        // Still 304 rows: the edit updated the row in place.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0602")), QStringLiteral("304"));

        // The office filter narrows the list as before.
        list.chooseOffice(Office{.kodeKantor = QStringLiteral("002"), .kodeCabang = QStringLiteral("002"),
                                 .sandiCabang = QStringLiteral("002")});
        // Office 002 leaves only A3 and A4.
        list.reload();
        QCOMPARE(model.rowCount(), 2);
    }
};

MIREL_TEST(RecordListTest)
#include "tst_recordlist.moc"
