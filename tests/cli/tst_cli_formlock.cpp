// A form held by another workstation: every command that would write its
// rows or read them for files ends with exit 1, the holder named on stderr,
// and writes nothing; once the holder lets go the same command runs.
#include "CliRun.h"
#include "core/report/FormLock.h"
#include "support/FolderContents.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkspaceFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Takes the lock on form 0600 in the test process itself, then runs a CLI command and checks that
// it backs off and leaves the database and the folder untouched.
class CliFormLockTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;

    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }
    // no_rekening=baki_debet pairs ordered by account, joined by commas. Any write to mirel_f0600
    // changes this string.
    QString rows() {
        return t->column(QStringLiteral("SELECT CONCAT(no_rekening, '=', baki_debet) FROM mirel_f0600 ORDER BY 1"))
            .join(QLatin1Char(','));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("cliflock"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        // Only forms 0001 and 0600 remain, so export-all writes and reads just these two.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form NOT IN ('0001','0600')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A-1', 10), ('A-2', 20)"));
        // The period is stored as November 2024, the month that the lock below names.
        SetStoredPeriod(*t, QStringLiteral("2024-11-30"));
    }
    void cleanupTestCase() { t.reset(); }

    // Two commands work on the month's files (export-all writes them, import-all reads them),
    // import-txt loads one copied file, and save-point archives. Each row needs --period or a file
    // that matches November 2024.
    void refusedWhileHeld_data() {
        QTest::addColumn<QStringList>("args");
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString file = dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241130-600999-01.txt"));
        QTest::newRow("export-all") << QStringList{QStringLiteral("export-all"), QStringLiteral("--out"), out,
                                                   QStringLiteral("--period"), QStringLiteral("2024-11-30")};
        QTest::newRow("import-all") << QStringList{QStringLiteral("import-all"), QStringLiteral("--from"), out,
                                                   QStringLiteral("--period"), QStringLiteral("2024-11-30")};
        QTest::newRow("import-txt") << QStringList{QStringLiteral("--yes"), QStringLiteral("import-txt"),
                                                   QStringLiteral("0600"), file};
        QTest::newRow("save-point") << QStringList{QStringLiteral("--yes"), QStringLiteral("save-point"),
                                                   QStringLiteral("--period"), QStringLiteral("2024-11-30")};
    }
    void refusedWhileHeld() {
        QFETCH(QStringList, args);
        // The month's files, for the commands that read them back.
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        // The export runs before the lock is taken, so the files exist for the import rows.
        const CliRun exported = cli({QStringLiteral("export-all"), QStringLiteral("--out"), out,
                                     QStringLiteral("--period"), QStringLiteral("2024-11-30")});
        QVERIFY2(exported.code == 0, qPrintable(exported.err));
        const QString copy = dir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241130-600999-01.txt"));
        // QFile::copy does not overwrite, so a copy left by an earlier row is removed first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(out + QStringLiteral("/LBBPRK-0600-R-M-20241130-600999-01.txt"), copy));
        // Rows that differ from the files: any write would show.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = baki_debet + 1"));
        // Taken after the UPDATE, so rows() now differs from what the files hold, and an import
        // that got through would change it.
        const QString before = rows();
        const auto files = FolderContents(out);

        {
            // The lock covers 0600 for November 2024 under the label Import. tryTake must succeed
            // before the CLI runs; the lock is held only inside this block.
            FormLocks held(t->dm(), {QStringLiteral("0600")}, ReportMonth(QDate(2024, 11, 30)),
                           QStringLiteral("Import"));
            QVERIFY(held.tryTake());
            const CliRun r = cli(args);
            QVERIFY2(r.code == 1, qPrintable(r.err));
            // The message names the form, the month in words, the label given to FormLocks and the
            // holder.
            QVERIFY2(r.err.contains(QStringLiteral("Perhatian: Form 0600 bulan November 2024 sedang diproses (Import) "
                                                   "oleh tester di ")),
                     qPrintable(r.err));
            QVERIFY2(r.err.contains(QStringLiteral("Proses dibatalkan, tidak ada data yang diubah.")), qPrintable(r.err));
            QCOMPARE(rows(), before);
            QCOMPARE(FolderContents(out), files);
            // 112024 is November 2024. No such table may exist, so save-point made no archive
            // while the lock was held.
            QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                             "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='mirel_f0600_112024'")),
                     QStringLiteral("0"));
        }
        // Let go: the same command runs.
        const CliRun r = cli(args);
        // Outside the block the holder has let go, and the same arguments now succeed.
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Removes the archive tables that the save-point row creates once it succeeds, so the next
        // row again starts without them; IF EXISTS covers the rows that made none.
        t->exec(QStringLiteral("DROP TABLE IF EXISTS mirel_f0600_112024, mirel_f0001_112024"));
    }
};

MIREL_TEST(CliFormLockTest)
#include "tst_cli_formlock.moc"
