// The client layer against the real server: typed reads, streaming, batches,
// transactions, in-memory bulk loads, and what errors leave in the error files.
#include "core/base/Dates.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
// Reads the file as UTF-8 and splits it on CR LF, dropping the empty piece after a final line
// break. For example, "a\r\nb\r\n" gives {"a","b"}. A file that cannot be opened, including a
// missing one, gives an empty list.
QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void init() { t = std::make_unique<TestDb>(QStringLiteral("con")); }
    void cleanup() { t.reset(); }

    // One row mixes NULL, text, int, DECIMAL(24,6), date, timestamp and a zero date given as text.
    // Column lookup by name ignores case, since "S" finds s. A zero-date string reads as an
    // invalid QDate, and a NULL read as decimal gives a default Decimal.
    void typedColumns() {
        db::Result r = t->con().query(QStringLiteral(
            "SELECT NULL AS n, 'teks' AS s, 42 AS i, CAST('12345678901234567.123456' AS DECIMAL(24,6)) AS d, "
            "DATE('2024-02-29') AS tg, TIMESTAMP('2024-02-29 13:14:15') AS ts, CAST('0000-00-00' AS CHAR) AS z"));
        QVERIFY(r.next());
        QVERIFY(r.isNull(0));
        QCOMPARE(r.text(0), QString());
        QCOMPARE(r.text(QStringLiteral("S")), QStringLiteral("teks"));
        QCOMPARE(r.toInt(2), 42);
        // The value has 23 significant digits, more than a double holds, so the string must come
        // back unrounded.
        QCOMPARE(r.decimal(3).toString(6), QStringLiteral("12345678901234567.123456"));
        QCOMPARE(r.date(4), QDate(2024, 2, 29));
        QCOMPARE(r.dateTime(5), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
        QVERIFY(!r.date(6).isValid());
        QCOMPARE(r.decimal(0), Decimal());
        QVERIFY_THROWS_EXCEPTION(db::DbError, r.decimal(1)); // not a number: never a silent zero
        QVERIFY(!r.next());
        // Asking for an unknown column name throws DbError rather than returning an empty string.
        QVERIFY_THROWS_EXCEPTION(db::DbError, r.text(QStringLiteral("missing")));
    }

    // The 5000 rows come from the server's seq_1_to_5000 table. Every row must arrive in id order,
    // so the counter ends at 5001 after the last one.
    void streamingReadsEveryRowInOrder() {
        t->exec(QStringLiteral("CREATE TABLE s (id INT PRIMARY KEY, v VARCHAR(10))"));
        t->exec(QStringLiteral("INSERT INTO s SELECT seq, CONCAT('v', seq) FROM seq_1_to_5000"));
        db::Result r = t->con().stream(QStringLiteral("SELECT id, v FROM s ORDER BY id"));
        int expected = 1;
        while (r.next()) {
            QCOMPARE(r.toInt(0), expected);
            QCOMPARE(r.text(1), QStringLiteral("v%1").arg(expected));
            ++expected;
        }
        QCOMPARE(expected, 5001);
        // An abandoned stream must not block the next statement.
        { db::Result partial = t->con().stream(QStringLiteral("SELECT id FROM s")); QVERIFY(partial.next()); }
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM s")), QStringLiteral("5000"));
    }

    // exec returns the affected-row count: 3 inserted, 2 updated (ids 2 and 3), and 0 deleted for
    // an absent id.
    void execReportsAffectedRows() {
        t->exec(QStringLiteral("CREATE TABLE a (id INT PRIMARY KEY, v INT)"));
        QCOMPARE(t->con().exec(QStringLiteral("INSERT INTO a VALUES (1,1),(2,2),(3,3)")), 3u);
        QCOMPARE(t->con().exec(QStringLiteral("UPDATE a SET v=v+1 WHERE id>1")), 2u);
        QCOMPARE(t->con().exec(QStringLiteral("DELETE FROM a WHERE id=99")), 0u);
    }

    // InnoDB is required because a non-transactional table could not roll back. A Transaction
    // leaving scope without commit rolls back, whether by normal exit or by the duplicate-key
    // throw. Only the committed row 2 remains.
    void transactionRollsBackUnlessCommitted() {
        t->exec(QStringLiteral("CREATE TABLE tx (id INT PRIMARY KEY) ENGINE=InnoDB"));
        {
            db::Transaction tr(t->con());
            t->exec(QStringLiteral("INSERT INTO tx VALUES (1)"));
        }
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM tx")), QStringLiteral("0"));
        try {
            db::Transaction tr(t->con());
            t->exec(QStringLiteral("INSERT INTO tx VALUES (1)"));
            t->exec(QStringLiteral("INSERT INTO tx VALUES (1)")); // duplicate: throws
            tr.commit();
            QFAIL("duplicate key not reported");
        } catch (const db::DbError& e) {
            // The duplicate is reported with its specific code, ErrDupEntry, not just as a generic
            // failure.
            QCOMPARE(e.code(), unsigned(db::ErrDupEntry));
        }
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM tx")), QStringLiteral("0"));
        {
            db::Transaction tr(t->con());
            t->exec(QStringLiteral("INSERT INTO tx VALUES (2)"));
            tr.commit();
        }
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM tx")), QStringLiteral("1"));
    }

    // Statements in one batch share session variables, so @x set in the first is read by the
    // third. In the failing batch, the INSERT of 6 runs before the missing table throws and is not
    // undone. The 7 is never inserted, so b ends with 5 and 6.
    void batchRunsEveryStatementAndStopsAtTheFirstError() {
        t->con().execBatch(QStringLiteral("SET @x := 5; CREATE TABLE b (v INT); INSERT INTO b VALUES (@x)"));
        QCOMPARE(t->value(QStringLiteral("SELECT v FROM b")), QStringLiteral("5"));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 t->con().execBatch(QStringLiteral("INSERT INTO b VALUES (6); INSERT INTO nope VALUES (1)")));
        // Outside a batch a second statement is never run.
        QVERIFY_THROWS_EXCEPTION(db::DbError, t->exec(QStringLiteral("INSERT INTO b VALUES (7); DROP TABLE b")));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM b")), QStringLiteral("2"));
    }

    // Each of the 1000 lines is "i<TAB>n<i><TAB><i>.25". Row 7 carries a quote and a two-byte
    // UTF-8 é instead. The file named in the statement is not what is loaded: the checked rows
    // come from data.
    void loadDataLocalFromMemory() {
        t->exec(QStringLiteral("CREATE TABLE l (id INT, nama VARCHAR(50), jumlah DECIMAL(24,6))"));
        QByteArray data;
        for (int i = 1; i <= 1000; ++i)
            data += QByteArray::number(i) + "\t" + (i == 7 ? QByteArray("O'Neil \xC3\xA9") : "n" + QByteArray::number(i)) +
                    "\t" + QByteArray::number(i) + ".25\n";
        const quint64 n = t->con().loadDataLocal(
            QStringLiteral("LOAD DATA LOCAL INFILE '/etc/passwd' INTO TABLE l CHARACTER SET utf8mb4 "
                           "FIELDS TERMINATED BY '\t' LINES TERMINATED BY '\n' (id, nama, jumlah)"),
            data);
        QCOMPARE(n, 1000u);
        QCOMPARE(t->value(QStringLiteral("SELECT nama FROM l WHERE id=7")), QStringLiteral("O'Neil \u00e9"));
        // 1+2+…+1000 is 500500, and adding 1000 × 0.25 = 250 gives 500750.000000.
        QCOMPARE(t->value(QStringLiteral("SELECT SUM(jumlah) FROM l")), QStringLiteral("500750.000000"));
    }

    // Each failed statement appends one CR LF line to Mirel.err, so two failures give two lines.
    // The first line must begin with the server's message for the missing table. A failure at
    // 14:05 would end with "14:05:05" in the pattern below. Statement errors leave
    // DalimaOnline.err uncreated.
    void statementErrorWritesOneLineToMirelErr() {
        const QString err = t->folder() + QStringLiteral("/Mirel.err");
        QString message;
        try {
            t->exec(QStringLiteral("SELECT * FROM tabel_tidak_ada"));
            QFAIL("a missing table answered");
        } catch (const db::DbError& e) {
            message = e.message();
        }
        QVERIFY_THROWS_EXCEPTION(db::DbError, t->exec(QStringLiteral("SELEC 1")));
        const QStringList lines = fileLines(err);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("Table '")));
        // The message, one blank, the date, one blank, the time with its minute twice.
        const QRegularExpression line(QLatin1Char('^') + QRegularExpression::escape(message) + QLatin1Char(' ') +
                                      QRegularExpression::escape(LongDateID(QDate::currentDate())) +
                                      QStringLiteral(" \\d\\d:(\\d\\d):\\1$"));
        QVERIFY2(line.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        QVERIFY(!QFile::exists(t->folder() + QStringLiteral("/DalimaOnline.err")));
    }

    // A second Connection kills this one by its server id. The next query throws with
    // connectionLost() set, and exactly one line goes to DalimaOnline.err: "Connection Lost", the
    // date joined with no space, then a blank. Mirel.err is not written. The following t->value
    // calls succeed on the same connection.
    void lostConnectionIsLoggedAndReopened() {
        const QString id = t->value(QStringLiteral("SELECT CONNECTION_ID()"));
        db::Connection killer;
        killer.open(ServerOptions());
        killer.exec(QStringLiteral("KILL CONNECTION ") + id);
        try {
            t->con().query(QStringLiteral("SELECT 1"));
            QFAIL("a killed connection answered");
        } catch (const db::DbError& e) {
            QVERIFY(e.connectionLost());
        }
        const QStringList lost = fileLines(t->folder() + QStringLiteral("/DalimaOnline.err"));
        QCOMPARE(lost.size(), 1);
        QVERIFY(lost[0].startsWith(QStringLiteral("Connection Lost") + LongDateID(QDate::currentDate()) + ' '));
        QVERIFY(!QFile::exists(t->folder() + QStringLiteral("/Mirel.err")));
        // Reopened with the same session settings: the database and the quoting mode.
        QCOMPARE(t->value(QStringLiteral("SELECT DATABASE()")), t->name());
        QVERIFY(t->value(QStringLiteral("SELECT @@SESSION.sql_mode")).contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    }

    // Clearing the socket makes the open use host and port. The 2-second timeout bounds the wait.
    // The failure must carry code 2002, and the Connection must stay closed afterwards.
    void unreachableServerFailsWithTheServerError() {
        db::ConnectOptions o = ServerOptions();
        o.socket.clear();
        o.host = QStringLiteral("127.0.0.1");
        o.port = 1; // nothing listens there
        o.timeoutSeconds = 2;
        db::Connection c;
        try {
            c.open(o);
            QFAIL("connected to a closed port");
        } catch (const db::DbError& e) {
            QCOMPARE(e.code(), 2002u);
        }
        QVERIFY(!c.isOpen());
    }
};

MIREL_TEST(ConnectionTest)
#include "tst_connection.moc"
