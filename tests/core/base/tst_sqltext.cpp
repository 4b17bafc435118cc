/*
 * Checks the SQL text helpers: quoting a string as a literal, date and time literals, telling a
 * data-changing statement from a read, accepting only plain table names, and expanding &NAME
 * macros. Each data table lists the exact text in and out, so the rows record how each helper
 * treats quotes, case, blanks and unusual characters.
 */
#include "core/base/SqlText.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;

class TestSqlText : public QObject {
    Q_OBJECT
private slots:
    void quote_data();
    void quote();
    void dateLiterals();
    void dataChange_data();
    void dataChange();
    void safeIdentifier_data();
    void safeIdentifier();
    void macros_data();
    void macros();
};

void TestSqlText::quote_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "abc" << "'abc'";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("inner quotes doubled") << "O'Neil's" << "'O''Neil''s'";
    QTest::newRow("only a quote") << "'" << "''''";
    // Backslashes are literal under NO_BACKSLASH_ESCAPES, so they stay single.
    QTest::newRow("backslash kept") << "a\\'b\\" << "'a\\''b\\'";
    QTest::newRow("double quotes kept") << "say \"hi\"" << "'say \"hi\"'";
    // The quote inside the text is doubled, so the rest of the text stays inside one literal.
    QTest::newRow("injection attempt") << "x'; DROP TABLE user; --" << "'x''; DROP TABLE user; --'";
    // Statements are sent length-counted, so a NUL needs no escape either.
    QTest::newRow("NUL kept") << QString(QChar(0)) + "a" << "'" + QString(QChar(0)) + "a'";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Jum'at Rp €") << QString::fromUtf8("'Jum''at Rp €'");
}

void TestSqlText::quote() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QuoteSql(text), expected);
}

void TestSqlText::dateLiterals() {
    QCOMPARE(SqlDate(QDate(2024, 2, 1)), QStringLiteral("'2024-02-01'"));
    // Years below 1000 are zero-padded to four digits.
    QCOMPARE(SqlDate(QDate(987, 12, 31)), QStringLiteral("'0987-12-31'"));
    QCOMPARE(SqlDateTime(QDateTime(QDate(2024, 2, 1), QTime(7, 5, 9))), QStringLiteral("'2024-02-01 07:05:09'"));
    // Milliseconds are dropped, not rounded: 58.999 seconds prints as 58.
    QCOMPARE(SqlDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 999))),
             QStringLiteral("'2024-12-31 23:59:58'"));
}

void TestSqlText::dataChange_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("change");
    QTest::newRow("insert") << "INSERT INTO t VALUES(1)" << true;
    QTest::newRow("lower-case update, leading blanks") << "  update t set a=1" << true;
    QTest::newRow("delete after line break") << "\r\ndelete from t" << true;
    QTest::newRow("select") << "SELECT * FROM t" << false;
    QTest::newRow("replace is not listed") << "REPLACE INTO t VALUES(1)" << false;
    // The keyword must be followed by a blank on the same line, so INSERTX and INSERT followed by
    // a line feed both report false.
    QTest::newRow("keyword without blank") << "INSERTX" << false;
    QTest::newRow("line break after keyword") << "INSERT\nINTO t VALUES(1)" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSqlText::dataChange() {
    QFETCH(QString, statement);
    QFETCH(bool, change);
    QCOMPARE(IsDataChangeSql(statement), change);
}

void TestSqlText::safeIdentifier_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    // In these rows only lower-case ASCII letters, digits and underscore pass. A schema prefix,
    // upper case, a blank or a trailing line feed is refused.
    QTest::newRow("form table") << "mirel_f0600" << true;
    QTest::newRow("digits only") << "0600" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("upper case") << "Mirel_f0600" << false;
    QTest::newRow("qualified") << "mirel2.mirel_f0600" << false;
    QTest::newRow("backquote") << "t`; drop" << false;
    QTest::newRow("blank") << "mirel f0600" << false;
    QTest::newRow("dash") << "mirel-f0600" << false;
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("mirel_é") << false;
    QTest::newRow("trailing line break") << "mirel_f0600\n" << false;
}

void TestSqlText::safeIdentifier() {
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(IsSafeIdentifier(name), safe);
}

void TestSqlText::macros_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // A macro name runs until the first character that cannot be part of a name and is looked up
    // whole, ignoring case. The value is pasted in as is, so &NAMA_TABLE&WHERE becomes two
    // replacements back to back.
    QTest::newRow("adjacent macros")
        << "SELECT 1 FROM &NAMA_TABLE&WHERE ORDER BY `id`"
        << "SELECT 1 FROM mirel2.mirel_ref_x WHERE a=1 ORDER BY `id`";
    // &WHERE2 finds WHERE2 rather than WHERE followed by 2. &WHEREX has no key, so it stays as it
    // is instead of matching WHERE.
    QTest::newRow("longer name not eaten by shorter")
        << "&WHERE &WHERE2 &WHEREX" << " WHERE a=1 WHERE b=2 &WHEREX";
    QTest::newRow("case-insensitive name") << "FROM &db.nasabah" << "FROM sarwa_online.nasabah";
    QTest::newRow("unknown left alone") << "SELECT &UNKNOWN, &" << "SELECT &UNKNOWN, &";
    QTest::newRow("empty value removes macro") << "SELECT * FROM t &ORDER" << "SELECT * FROM t ";
    // Values are inserted once: &LOOP becomes &WHERE, which is not expanded again.
    QTest::newRow("value not expanded again") << "&LOOP" << "&WHERE";
    // Text inside single quotes, double quotes and backquotes is copied unchanged, so only the
    // last &DB is replaced.
    QTest::newRow("quoted text untouched")
        << "SELECT 'PT A&WHERE', \"&DB\", `&DB` FROM &DB.t"
        << "SELECT 'PT A&WHERE', \"&DB\", `&DB` FROM sarwa_online.t";
    // A doubled quote keeps the literal open, so the &DB inside it is still left alone.
    QTest::newRow("doubled quote inside literal")
        << "WHERE nm='O''&DB' AND &WHERE2" << "WHERE nm='O''&DB' AND WHERE b=2";
    QTest::newRow("bitwise operator") << "SELECT a & b, a && &DB" << "SELECT a & b, a && sarwa_online";
    // A key stored with its leading ampersand still matches &TGL_LAPORAN.
    QTest::newRow("key given with ampersand") << "&TGL_LAPORAN" << "'2024-01-31'";
}

void TestSqlText::macros() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // Some values start with a blank and some do not, and ORDER is empty, so the rows show that
    // values are pasted verbatim.
    const QHash<QString, QString> macros{
        {"NAMA_TABLE", "mirel2.mirel_ref_x"},
        {"WHERE", " WHERE a=1"},
        {"WHERE2", "WHERE b=2"},
        {"DB", "sarwa_online"},
        {"ORDER", ""},
        {"LOOP", "&WHERE"},
        {"&TGL_LAPORAN", "'2024-01-31'"},
    };
    QCOMPARE(ExpandMacros(sql, macros), expected);
}

MIREL_TEST(TestSqlText)
#include "tst_sqltext.moc"
