// The reference picker's list, search and pick rule, and the names it accepts.
#include "LookupFixture.h"
#include "core/lookup/LookupNames.h"
#include "core/lookup/ReferencePicker.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// The fixture database is built once in initTestCase and shared by every slot, and no slot writes
// to it, so each slot's expected rows depend only on CreateReferenceFixture.
class ReferencePickerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Keeps only each row's sandi, in the order ReadReferenceRows returned them, so one QCOMPARE
    // checks both which rows came back and their order.
    static QStringList codes(const QList<ReferenceRow>& rows) {
        QStringList out;
        for (const ReferenceRow& r : rows)
            out << r.sandi;
        return out;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("ref"));
        CreateReferenceFixture(*t);
    }
    void cleanupTestCase() { t.reset(); }

    void search_data() {
        QTest::addColumn<QString>("preFilter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Default order is by id and not by code: 0001 sorts first by code yet comes last here.
        const QStringList all{"0100", "0101", "0102", "0200", "0001"};
        QTest::newRow("all, by id") << "" << "" << all;
        QTest::newRow("blank search") << "" << "   " << all;
        // 0001 matches through its code. No code 0100, 0101 or 0102 contains 001, so 0102 is
        // expected through its description.
        QTest::newRow("code or description contains 001") << "" << "001" << QStringList{"0102", "0001"};
        // The blanks around the term are dropped before matching, so " kab. " must give the same
        // rows as "kab.".
        QTest::newRow("description, trimmed") << "" << " kab. " << QStringList{"0101", "0102"};
        // A single quote in the term is matched as an ordinary character, not as the end of a
        // string literal.
        QTest::newRow("a quote is text") << "" << "O'Neil" << QStringList{"0001"};
        // Keywords and a comment marker in the term must match nothing. The term is compared as
        // text and never becomes part of the statement.
        QTest::newRow("injection stays text") << "" << "' OR 1=1 -- " << QStringList{};
        // The pre-filter is a WHERE clause given as text. It narrows the list before any search
        // term is applied.
        QTest::newRow("pre-filter") << "WHERE kelompok='B'" << "" << QStringList{"0200", "0001"};
        QTest::newRow("search inside the pre-filter") << "WHERE kelompok='B'" << "001" << QStringList{"0001"};
        // The pre-filter alone gives 0200, 0001 and 0101. Only 0101 matches "Kab", so the search
        // must apply to the whole OR. Joined without grouping, the B rows would pass through the
        // OR unchecked. The lower-case "where" must also be accepted.
        QTest::newRow("pre-filter with OR stays whole")
            << "where kelompok='B' OR sandi='0101'" << "Kab" << QStringList{"0101"};
    }
    void search() {
        QFETCH(QString, preFilter);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        // The column is given already wrapped in backquotes here, while the other slots pass it
        // bare; both forms must be read.
        const ReferenceSource s = WorkingReferenceSource(t->session(), QStringLiteral("uji_ref_lokasi"),
                                                         QStringLiteral("`nama_lokasi`"), preFilter);
        QCOMPARE(codes(ReadReferenceRows(t->dm(), s, search)), expected);
    }

    void headingsCannotBePicked() {
        const ReferenceSource s =
            WorkingReferenceSource(t->session(), QStringLiteral("uji_ref_lokasi"), QStringLiteral("nama_lokasi"));
        // An empty search gives all five fixture rows.
        const QList<ReferenceRow> rows = ReadReferenceRows(t->dm(), s, QString());
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0].keterangan, QStringLiteral("Jawa Barat"));
        QVERIFY(!CanPickReference(rows, 0)); // selectable 0
        QVERIFY(CanPickReference(rows, 1));
        // Row 3 is refused as well, so a row that cannot be picked is not only the first one.
        QVERIFY(!CanPickReference(rows, 3));
        // Negative or past-the-end indexes, and an empty list, give false rather than failing.
        QVERIFY(!CanPickReference(rows, -1));
        QVERIFY(!CanPickReference(rows, 5));
        QVERIFY(!CanPickReference({}, 0));
    }

    void tableWithoutIdAndSelectable() {
        // uji_kantor is read with the last argument false. The row found by "Bogor" still carries
        // an id, "1", and can be picked.
        ReferenceSource s = WorkingReferenceSource(t->session(), QStringLiteral("uji_kantor"),
                                                   QStringLiteral("nama_kantor"), QString(), false);
        const QList<ReferenceRow> rows = ReadReferenceRows(t->dm(), s, QStringLiteral("Bogor"));
        QCOMPARE(codes(rows), QStringList{"002"});
        QCOMPARE(rows[0].id, QStringLiteral("1"));
        QVERIFY(CanPickReference(rows, 0));
    }

    // Each row must make WorkingReferenceSource throw LookupError. A schema prefix is refused here
    // too, although CheckedTable below accepts one.
    void namesMustBePlain_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("table with a blank") << "uji_ref_lokasi x" << "nama_lokasi";
        QTest::newRow("table with a semicolon") << "uji_ref_lokasi;DROP TABLE x" << "nama_lokasi";
        QTest::newRow("qualified table") << "other.uji_ref_lokasi" << "nama_lokasi";
        QTest::newRow("empty table") << "" << "nama_lokasi";
        QTest::newRow("column expression") << "uji_ref_lokasi" << "(SELECT password FROM user)";
        QTest::newRow("backquote inside") << "uji_ref_lokasi" << "`nama`lokasi`";
    }
    void namesMustBePlain() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QVERIFY_THROWS_EXCEPTION(LookupError, WorkingReferenceSource(t->session(), table, column));
    }

    // CheckedTable wraps each part in backquotes and returns already-quoted parts unchanged. More
    // than two parts, an empty part or a trailing comment marker throws.
    void qualifiedTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<bool>("plain");
        QTest::newRow("bare") << "group_menu" << "`group_menu`" << true;
        QTest::newRow("qualified") << "mirel2.group_menu" << "`mirel2`.`group_menu`" << true;
        QTest::newRow("quoted parts") << "`mirel2`.`group_menu`" << "`mirel2`.`group_menu`" << true;
        QTest::newRow("three parts") << "a.b.c" << "" << false;
        QTest::newRow("empty part") << "mirel2." << "" << false;
        QTest::newRow("comment") << "mirel2.group_menu#" << "" << false;
    }
    void qualifiedTables() {
        QFETCH(QString, table);
        QFETCH(QString, quoted);
        QFETCH(bool, plain);
        // For refused names the quoted column is empty and unused; only the LookupError is
        // checked.
        if (plain)
            QCOMPARE(CheckedTable(table), quoted);
        else
            QVERIFY_THROWS_EXCEPTION(LookupError, CheckedTable(table));
    }
};

MIREL_TEST(ReferencePickerTest)
#include "tst_referencepicker.moc"
