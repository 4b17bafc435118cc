// The account picker: indented list, sort clicks, locating by code then name,
// and the refusal of accounts the core-banking modules reserve.
#include "LookupFixture.h"
#include "core/lookup/AccountPicker.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Shares one TestDb, built once in initTestCase with the chart fixture, across every test. init
// clears the prompter's shown messages so each test compares only its own prompts.
class AccountPickerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Reduces rows to their kode_perk values so a whole order can be checked in one QCOMPARE.
    static QStringList codes(const QList<AccountRow>& rows) {
        QStringList out;
        for (const AccountRow& r : rows)
            out << r.kode_perk;
        return out;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("acc"));
        CreateChartFixture(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() { t->prompter().shown.clear(); }

    void listIndentsNamesByLevel() {
        const QList<AccountRow> rows = ReadAccounts(t->dm(), InitialAccountSort());
        QCOMPARE(codes(rows), (QStringList{"1", "101", "10101", "10102", "2"}));
        // At level 2, nama_perk carries eight leading spaces while nm_perk keeps the bare name.
        QCOMPARE(rows[2].nama_perk, QStringLiteral("        Kas Besar"));
        QCOMPARE(rows[2].nm_perk, QStringLiteral("Kas Besar"));
        QCOMPARE(rows[1].kode_alternatif, QStringLiteral("K1"));
        // The decimal 1250000.5 survives the read and prints with two places as 1250000.50.
        QCOMPARE(rows[1].saldo_akhir.toString(2), QStringLiteral("1250000.50"));
    }

    void sortClicks_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        // Click numbers are grid columns: 1 is kode_perk, 5 is saldo_akhir, and 9 is off the grid.
        // A click on the current column flips the direction, and a click on another column starts
        // it ascending.
        QTest::newRow("start: code ascending") << QList<int>{} << "kode_perk" << false
                                               << QStringList{"1", "101", "10101", "10102", "2"};
        QTest::newRow("code again: descending") << QList<int>{1} << "kode_perk" << true
                                                << QStringList{"2", "10102", "10101", "101", "1"};
        // Ascending balances run -300 (2), 250000 (10102), 1000000.5 (10101), 1250000.5 (101),
        // 1500000 (1).
        QTest::newRow("balance: ascending") << QList<int>{5} << "saldo_akhir" << false
                                            << QStringList{"2", "10102", "10101", "101", "1"};
        QTest::newRow("balance twice: descending") << QList<int>{5, 5} << "saldo_akhir" << true
                                                   << QStringList{"1", "101", "10101", "10102", "2"};
        QTest::newRow("another column starts ascending")
            << QList<int>{1, 5} << "saldo_akhir" << false << QStringList{"2", "10102", "10101", "101", "1"};
        QTest::newRow("outside the grid: unchanged") << QList<int>{9} << "kode_perk" << false
                                                     << QStringList{"1", "101", "10101", "10102", "2"};
    }
    void sortClicks() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        // Each click takes the previous state and returns the next one, so the click list is
        // folded starting from the initial state.
        SortState s = InitialAccountSort();
        for (int c : clicks)
            s = ClickAccountSort(s, c);
        QCOMPARE(s.column, column);
        QCOMPARE(s.descending, descending);
        QCOMPARE(codes(ReadAccounts(t->dm(), s)), expected);
    }

    // An unrecognised column is replaced by kode_perk instead of being copied into ORDER BY. The
    // db prefix and the WHERE 0=0 are kept.
    void unknownSortColumnNeverReachesSql() {
        const QString sql = AccountsSql(QStringLiteral("db"), SortState{QStringLiteral("1; DROP TABLE x"), true});
        QVERIFY(sql.contains(QStringLiteral("FROM db.perkiraan WHERE 0=0")));
        QVERIFY(sql.contains(QStringLiteral("ORDER BY kode_perk")));
        QVERIFY(!sql.contains(QStringLiteral("DROP")));
    }

    void locate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // Codes are tried first as a prefix. For example, 101 stops at row 1, and 1010 reaches row
        // 2 (10101) before any name is tried.
        QTest::newRow("code prefix") << "101" << 1;
        QTest::newRow("code before name") << "1010" << 2;
        // kas k finds Kas Kecil regardless of case and of its level indentation. The text is
        // trimmed, so blank input finds nothing.
        QTest::newRow("name, any case, indented level") << "kas k" << 3;
        QTest::newRow("trimmed") << "  kewa " << 4;
        QTest::newRow("nothing") << "zzz" << -1;
        QTest::newRow("blank") << "  " << -1;
    }
    void locate() {
        QFETCH(QString, text);
        QFETCH(int, row);
        QCOMPARE(LocateAccount(ReadAccounts(t->dm(), InitialAccountSort()), text), row);
    }

    void moduleAccountIsRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("allowed");
        // Only a code listed for module MOD is refused. 10102, listed for TAB, and the parent 101
        // both pass. The quoted string is looked up as a literal code, matches nothing and passes.
        QTest::newRow("listed for MOD") << "10101" << false;
        QTest::newRow("listed for another module") << "10102" << true;
        QTest::newRow("parent account") << "101" << true;
        QTest::newRow("quote in the code") << "10101' OR '1'='1" << true;
    }
    void moduleAccountIsRefused() {
        QFETCH(QString, code);
        QFETCH(bool, allowed);
        QCOMPARE(AccountPickAllowed(t->dm(), code), allowed);
        // A refusal shows exactly this one message as a warning; an allowed code shows nothing.
        const QStringList expected =
            allowed ? QStringList{}
                    : QStringList{"Maaf, anda tidak boleh memilih perkiraan yang digunakan pada modul system...!"};
        QCOMPARE(t->prompter().texts(), expected);
        if (!allowed)
            QCOMPARE(t->prompter().shown[0].kind, Prompter::Kind::Warning);
    }
};

MIREL_TEST(AccountPickerTest)
#include "tst_accountpicker.moc"
