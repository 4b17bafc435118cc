// A detail record rendered from a real result: every kind of column the
// server sends, NULL among them, under each of the forms' renderings.
#include "core/export/DetailLine.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::exports;
using namespace mirel::test;

// Each data row names a form code and the exact bytes expected for the same one-row result. The
// database is opened once in initTestCase and shared by every row.
class DetailLineTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void initTestCase() { db = std::make_unique<TestDb>(QStringLiteral("line")); }
    void cleanupTestCase() { db.reset(); }

    // Columns named so that no form has an exception for them.
    void everyKindOfColumn_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("line");
        // Under the general rule, a NULL amount becomes 0 and amounts are rounded to whole numbers
        // half away from zero, so -1234.5 becomes -1235 and 2.5 becomes 3. A NULL date becomes
        // 18991230, and the timestamp keeps only its date.
        QTest::newRow("general rule") << "9999"
                                      << QByteArray("x?y??z|?\xf3" "d? \x80||0|-1235|150000000000000000000|3|"
                                                    "18991230|20240229|20240305|-42");
        // Form 0011 writes a NULL amount as an empty field and keeps the fraction, giving -1234.5
        // and 2.5. Its dates are written as under the general rule.
        QTest::newRow("dates and plain amounts")
            << "0011"
            << QByteArray("x?y??z|?\xf3" "d? \x80|||-1234.5|150000000000000000000|2.5|18991230|20240229|20240305|-42");
        // Form 0001 also writes dates in the short MM/dd/yyyy form, so 2024-02-29 becomes
        // 02/29/2024. Here a NULL date is an empty field rather than 18991230.
        QTest::newRow("short dates and plain amounts")
            << "0001" << QByteArray("x?y??z|?\xf3" "d? \x80|||-1234.5|150000000000000000000|2.5||02/29/2024|03/05/2024|-42");
    }
    void everyKindOfColumn() {
        QFETCH(QString, form);
        QFETCH(QByteArray, line);
        db::Result rows = db->con().stream(QStringLiteral(
            "SELECT CONCAT('x|y', CHAR(13), CHAR(10), 'z') AS c_text, _utf8mb4'\u0141\u00f3d\u017a \u20ac' AS c_utf8, "
            "NULL AS c_null, CAST(NULL AS DECIMAL(24,6)) AS c_no_amount, CAST(-1234.5 AS DECIMAL(24,6)) AS c_amount, "
            "CAST(1.5e20 AS DOUBLE) AS c_large, CAST(2.5 AS DOUBLE) AS c_float, CAST(NULL AS DATE) AS c_no_date, "
            "DATE'2024-02-29' AS c_date, TIMESTAMP'2024-03-05 10:11:12' AS c_time, CAST(-42 AS SIGNED) AS c_whole"));
        ExportRunState state;
        DetailLineRenderer renderer(form, rows, state);
        QVERIFY(rows.next());
        QCOMPARE(renderer.render(rows).toByteArray(), line);
        // replacedCharacters counts only the code-page replacements, which are the two in c_utf8.
        // The separator replacements are reported by column through separatorColumns, and only
        // column 0 (c_text) has any.
        QCOMPARE(renderer.replacedCharacters(), 2);
        QCOMPARE(renderer.separatorColumns(), QList<int>{0});
    }
};

MIREL_TEST(DetailLineTest)
#include "tst_detailline.moc"
