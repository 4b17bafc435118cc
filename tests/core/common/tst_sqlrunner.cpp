// Statement execution, the error and user logs, the parameter store and lookups,
// and that no text that reaches a statement can change what it does.
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/common/UserAccess.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Checks ExecSql and its logging, the error table rakit_logbin, the parameter store, InsertRecord
// and the lookups. init rebuilds the database before each slot and cleanup drops it, so no slot
// sees another's rows. The logging cases set the session's menu and user and read the stored rows
// back with plain queries. hostileTextsStayValues passes each short text of the hostile corpus
// through the same calls and checks that it is stored or compared as data, with one row in each
// table it touched.
class SqlRunnerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void init() { t = std::make_unique<TestDb>(QStringLiteral("run")); }
    void cleanup() { t.reset(); }

    void execSqlLogsDataChangesOnlyWhenAsked_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("log");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("logRows");
        const QString ins = QStringLiteral("INSERT INTO hari_libur (tgl, keterangan) VALUES ('2024-01-01','Tahun Baru')");
        // A statement is logged only when the flag is set, a menu is active and the statement
        // changes data; case and leading blanks do not matter.
        QTest::newRow("logged insert") << "fr_FormMirel0600" << true << ins << 1;
        QTest::newRow("no log flag") << "fr_FormMirel0600" << false << ins << 0;
        QTest::newRow("no active menu") << "" << true << ins << 0;
        QTest::newRow("not a data change") << "fr_FormMirel0600" << true
                                           << "CREATE TABLE IF NOT EXISTS x (a INT)" << 0;
        QTest::newRow("leading blanks, lower case") << "fr_X" << true << "  update hari_libur set keterangan='x'" << 1;
    }
    void execSqlLogsDataChangesOnlyWhenAsked() {
        QFETCH(QString, menu);
        QFETCH(bool, log);
        QFETCH(QString, statement);
        QFETCH(int, logRows);
        t->session().MenuAktif = menu;
        QVERIFY(ExecSql(t->dm(), statement, log));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM user_log")).toInt(), logRows);
        if (logRows) {
            // The log keeps the statement behind the MIREL prefix, together with the user, the
            // menu and the application version.
            QCOMPARE(t->value(QStringLiteral("SELECT ket FROM user_log")), QStringLiteral("MIREL - ") + statement);
            QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(user,'|',kd_menu,'|',AppVer) FROM user_log")),
                     QStringLiteral("tester|%1|%2").arg(menu, GetAppVersion()));
        }
    }

    void execSqlFailureGoesToTheErrorTable() {
        const QString bad = QStringLiteral("UPDATE tabel_tidak_ada SET a='it''s'");
        // A failed statement returns false and leaves exactly one error row. No user_log row is
        // written, even though logging was asked for.
        QVERIFY(!ExecSql(t->dm(), bad, true));
        db::Result r = t->con().query(QStringLiteral("SELECT waktu, source_bin, AppVer, error_msg FROM rakit_logbin"));
        QVERIFY(r.next());
        // The time column begins with today's ISO date and a space, and the statement is kept with
        // its doubled quote.
        QVERIFY(r.text(0).startsWith(QDate::currentDate().toString(Qt::ISODate) + ' '));
        QCOMPARE(r.text(1), bad);
        QCOMPARE(r.text(2), GetAppVersion());
        QVERIFY(r.text(3).contains(QStringLiteral("tabel_tidak_ada")));
        QVERIFY(!r.next());
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM user_log")), QStringLiteral("0"));
    }

    void execSqlNeverThrowsEvenWithoutItsErrorTable() {
        t->exec(QStringLiteral("DROP TABLE rakit_logbin"));
        // Without the error table ExecSql still returns false, while ExecSqlDirect lets the
        // db::DbError through.
        QVERIFY(!ExecSql(t->dm(), QStringLiteral("DELETE FROM tabel_tidak_ada")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, ExecSqlDirect(t->dm(), QStringLiteral("DELETE FROM tabel_tidak_ada")));
    }

    void userNameCannotLeaveTheStatementTag() {
        t->session().UserLogin = QStringLiteral("budi\r\nDROP TABLE parameter;");
        // The login with a line break and a DROP still lets the statement run, and the parameter
        // table is still there to be counted.
        QVERIFY(ExecSql(t->dm(), QStringLiteral("DELETE FROM hari_libur")));
        QCOMPARE(GetSqlValue(t->dm(), QStringLiteral("SELECT COUNT(*) FROM parameter")), QStringLiteral("0"));
        // The tag is a # comment line that ends at the \r\n, so the statement itself starts on the
        // next line.
        QCOMPARE(TagStatement(QStringLiteral("budi"), QStringLiteral("SELECT 1")), QStringLiteral("#budi\r\n SELECT 1"));
    }

    void parameterReadCreatesItWithTheFirstDefault() {
        QCOMPARE(GetParameter(t->dm(), QStringLiteral("MAX_LIMIT_ROW"), QStringLiteral("25")), QStringLiteral("25"));
        QCOMPARE(t->value(QStringLiteral("SELECT value FROM parameter WHERE id='MAX_LIMIT_ROW'")), QStringLiteral("25"));
        // Once stored, the value wins over any later default.
        QCOMPARE(GetParameter(t->dm(), QStringLiteral("MAX_LIMIT_ROW"), QStringLiteral("99")), QStringLiteral("25"));
        // The first argument of the Sys forms plays no part: the value is set with "ignored", read
        // back with "other", and only one row results.
        QVERIFY(SetSysParameter(t->dm(), QStringLiteral("ignored"), QStringLiteral("MAX_LIMIT_ROW"), QStringLiteral("30")));
        QCOMPARE(GetSysParameter(t->dm(), QStringLiteral("other"), QStringLiteral("MAX_LIMIT_ROW"), QString()),
                 QStringLiteral("30"));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM parameter")), QStringLiteral("1"));
        // A failing store still answers true, as callers expect.
        t->exec(QStringLiteral("DROP TABLE parameter"));
        QVERIFY(SetParameter(t->dm(), QStringLiteral("A"), QStringLiteral("1")));
    }

    void insertAndLookups() {
        // The blanks around the table name are dropped.
        QVERIFY(InsertRecord(t->dm(), QStringLiteral(" hari_libur "), QStringLiteral("tgl, keterangan"),
                             QStringLiteral("'2024-08-17', 'HUT RI'")));
        // With no column list the values fill the columns in table order. The next insert reuses
        // 25 December and fails.
        QVERIFY(InsertRecord(t->dm(), QStringLiteral("hari_libur"), QString(), QStringLiteral("'2024-12-25', 'Natal'")));
        QVERIFY(!InsertRecord(t->dm(), QStringLiteral("hari_libur"), QString(), QStringLiteral("'2024-12-25', 'dup'")));
        QCOMPARE(LookupText(t->dm(), QStringLiteral("hari_libur"), QStringLiteral("tgl"), QStringLiteral("2024-08-17"),
                            QStringLiteral("keterangan")),
                 QStringLiteral("HUT RI"));
        QCOMPARE(LookupDate(t->dm(), QStringLiteral("hari_libur"), QStringLiteral("keterangan"), QStringLiteral("Natal"),
                            QStringLiteral("tgl")),
                 QDate(2024, 12, 25));
        // A lookup that finds no row gives an invalid date, and GetSqlValue gives an empty string.
        QVERIFY(!LookupDate(t->dm(), QStringLiteral("hari_libur"), QStringLiteral("keterangan"), QStringLiteral("x"),
                            QStringLiteral("tgl"))
                     .isValid());
        QCOMPARE(GetSqlValue(t->dm(), QStringLiteral("SELECT keterangan FROM hari_libur WHERE 1=0")), QString());
    }

    // The corpus's texts that fit the store's key columns (the long text is
    // the forms' concern), one database for all of them.
    void hostileTextsStayValues() {
        DataModule& dm = t->dm();
        for (const HostileText& h : HostileTexts()) {
            if (h.text.size() > 40)
                continue;
            const QString& text = h.text;
            // The tables are emptied first, so the counts at the end show exactly one row from
            // each call.
            for (const char* table : {"parameter", "menu", "user_log", "rakit_logbin"})
                t->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            t->session().UserLogin = text;
            t->session().MenuAktif = text;
            // Parameter store: key and value.
            QVERIFY2(GetParameter(dm, text, text) == text, h.name);
            QVERIFY2(SetParameter(dm, text, text + text), h.name);
            QVERIFY2(GetParameter(dm, text, QString()) == text + text, h.name);
            // User log, lookups, rights.
            QVERIFY2(WriteUserLog(dm, text, true, text), h.name);
            QVERIFY2(LookupText(dm, QStringLiteral("user_log"), QStringLiteral("kd_menu"), text, QStringLiteral("ket")) == text,
                     h.name);
            // Access to an unknown menu is refused. The menu row this call writes carries the text
            // as its name, as the lookup below reads back.
            QVERIFY2(!CheckMenuAccess(dm, text, text, text, false), h.name);
            QVERIFY2(LookupText(dm, QStringLiteral("menu"), QStringLiteral("kd_menu"), text, QStringLiteral("nm_menu")) == text,
                     h.name);
            // The failing insert is kept in rakit_logbin exactly as sent, with the quoted text.
            QVERIFY2(!ExecSql(dm, QStringLiteral("INSERT INTO nope VALUES (") + QuoteSql(text) + ')'), h.name);
            QVERIFY2(t->value(QStringLiteral("SELECT source_bin FROM rakit_logbin")) ==
                         QStringLiteral("INSERT INTO nope VALUES (") + QuoteSql(text) + ')',
                     h.name);
            // Nothing else happened to the database.
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM parameter")) == QLatin1String("1"), h.name);
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM menu")) == QLatin1String("1"), h.name);
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM user_log")) == QLatin1String("1"), h.name);
        }
    }
};

MIREL_TEST(SqlRunnerTest)
#include "tst_sqlrunner.moc"
