// export-all when the month or the machine is against it: a full disk, a
// file-size limit and a missing stored period fail with a message and leave
// the folder as it was.
#include "CliRun.h"
#include "support/FolderContents.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

using namespace mirel;
using namespace mirel::test;

namespace {

// Loans enough for a 0600 file of some kilobytes.
void AddLoans(TestDb& t, const QString& prefix, int count) {
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("('001', '%1%2', 'R-%1%2', '1', %3)").arg(prefix).arg(i).arg(1000 + i);
    t.exec(QStringLiteral(
               "INSERT INTO mirel_f0600 (sandi_kantor, no_cif, no_rekening, kualitas, baki_debet) VALUES ") +
           rows.join(QLatin1Char(',')));
}

// A small filesystem of its own, so that the set runs out of room part way.
class SmallDisk {
public:
    explicit SmallDisk(const QString& path, int kib) : path_(path) {
        mounted_ = geteuid() == 0 &&
                   mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0,
                         QStringLiteral("size=%1k,mode=0755").arg(kib).toLatin1().constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            umount(QFile::encodeName(path_).constData());
    }
    bool mounted() const { return mounted_; }

private:
    QString path_;
    bool mounted_ = false;
};

} // namespace

class CliExportFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;

    QStringList exportArgs(const QString& out) const {
        return QStringList{QStringLiteral("--ini"), dir.filePath(QStringLiteral("mirel.ini"))} +
               ServerArgs() + DatabaseArgs(t->name()) +
               QStringList{QStringLiteral("--yes"), QStringLiteral("export-all"), QStringLiteral("--out"), out};
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clifault"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        AddLoans(*t, QStringLiteral("C"), 20);
    }
    void cleanupTestCase() { t.reset(); }

    // The second run of the month runs out of room: exit 1 naming the file, no
    // completion message, and the first run's files untouched.
    void noRoomLeavesTheEarlierSet_data() {
        QTest::addColumn<bool>("smallDisk");
        QTest::addColumn<qint64>("fileSizeLimit");
        QTest::newRow("a full disk (tmpfs of 256 KiB)") << true << qint64(0);
        QTest::newRow("a file-size limit of 2 KiB") << false << qint64(2048);
    }
    void noRoomLeavesTheEarlierSet() {
        QFETCH(bool, smallDisk);
        QFETCH(qint64, fileSizeLimit);
        QTemporaryDir out;
        // One set takes a page per file; a second one beside it does not fit.
        std::optional<SmallDisk> disk;
        if (smallDisk && !disk.emplace(out.path(), 256).mounted())
            QSKIP("mounting a tmpfs needs root");
        const CliRun first = RunProgram(QStringLiteral("mirel-cli"), exportArgs(out.path()), WithPassword());
        QCOMPARE(first.code, 0);
        const QMap<QString, QByteArray> before = FolderContents(out.path());
        QVERIFY(before.size() > 30);

        AddLoans(*t, QStringLiteral("N"), 40);
        const CliRun second =
            RunProgram(QStringLiteral("mirel-cli"), exportArgs(out.path()), WithPassword(), fileSizeLimit);
        t->exec(QStringLiteral("DELETE FROM mirel_f0600 WHERE no_cif LIKE 'N%'"));
        QVERIFY2(!second.crashed, qPrintable(second.err));
        QCOMPARE(second.code, 1);
        QVERIFY2(second.err.contains(QStringLiteral(" tidak dapat ditulis: ")) &&
                     second.err.contains(QStringLiteral("LBBPRK-")),
                 qPrintable(second.err));
        QVERIFY2(!second.err.contains(QStringLiteral("Proses telah selesai")), qPrintable(second.err));
        QVERIFY2(second.out.isEmpty(), qPrintable(second.out));
        QCOMPARE(FolderContents(out.path()), before);
    }

    // Without a stored period the month is not guessed: the run names --period
    // and writes nothing, not even a period.
    void missingStoredPeriodNamesTheOption_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("none stored") << QString();
        QTest::newRow("before the report set") << "2017-12-31";
    }
    void missingStoredPeriodNamesTheOption() {
        QFETCH(QString, stored);
        t->exec(QStringLiteral("DELETE FROM sistem WHERE jenis='TGL_MIREL'"));
        if (!stored.isEmpty())
            t->exec(
                QStringLiteral("INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '%1')").arg(stored));
        QTemporaryDir out;
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"), exportArgs(out.path()), WithPassword());
        const QString kept =
            t->value(QStringLiteral("SELECT IFNULL(MAX(tanggal), '') FROM sistem WHERE jenis='TGL_MIREL'"));
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("--period")), qPrintable(r.err));
        QVERIFY(QDir(out.path()).isEmpty());
        QCOMPARE(kept, stored);

        // --period names the month all the same.
        const CliRun named = RunProgram(
            QStringLiteral("mirel-cli"),
            exportArgs(out.path()) + QStringList{QStringLiteral("--period"), QStringLiteral("2024-11-15")},
            WithPassword());
        QCOMPARE(named.code, 0);
        QVERIFY(QFile::exists(
            QDir(out.path()).filePath(QStringLiteral("LBBPRK-0600-R-M-20241130-600999-01.txt"))));
    }
};

MIREL_TEST(CliExportFaultsTest)
#include "tst_cli_exportfaults.moc"
