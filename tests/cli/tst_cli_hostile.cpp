// Hostile texts as the command line's arguments and as settings values: each
// run ends with a bad-argument exit and a message, a clear refusal, or a
// correct run; no statement changes shape and no file lands outside the
// folder an argument names.
#include "CliRun.h"
#include "core/base/SqlText.h"
#include "core/data/IniFile.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

const QString kPeriod = QStringLiteral("--period=2024-11-30");
const QString kFile = QStringLiteral("LBBPRK-0600-R-M-20241130-600999-01.txt");

// The server's own texts, which a refusal never passes on raw.
bool serverText(const QString& err) {
    return err.contains(QLatin1String("SQL syntax")) || err.contains(QLatin1String("Data too long")) ||
           err.contains(QLatin1String("Incorrect string value"));
}

QStringList files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class CliHostileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;

    CliRun cli(const QStringList& args) {
        return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args);
    }

    // Finished; refused with a message, or done; the database as it was.
    void verdict(const CliRun& r, const QList<int>& codes) {
        QVERIFY2(!r.crashed && r.code >= 0, qPrintable(r.err));
        QVERIFY2(codes.contains(r.code), qPrintable(QString::number(r.code) + QLatin1String(": ") + r.err));
        QVERIFY2(r.code == 0 || !r.err.trimmed().isEmpty(), "refused without a word");
        QVERIFY2(!serverText(r.err), qPrintable(r.err));
        QCOMPARE(
            t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin WHERE error_msg LIKE '%SQL syntax%'")),
            QStringLiteral("0"));
        QVERIFY(SentinelKept(*t));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clihost"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form NOT IN ('0600')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A-1', 10)"));
        PlantSentinel(*t);
    }
    void cleanupTestCase() { t.reset(); }

    // Every option that reaches SQL or names a thing, and the form codes, with
    // each text of the corpus a command line can carry (an argument holds no NUL).
    void arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("value");
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        const QString reports = dir.filePath(QStringLiteral("reports"));
        QDir().mkpath(reports);
        const QString file = dir.filePath(QStringLiteral("in.txt"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the input file");
        f.close();
        struct Use {
            const char* name;
            QStringList args; // %V: the value
            QList<int> codes;
        };
        const QList<Use> uses = {
            {"period", {"export-all", "--out", out, "--period=%V"}, {2}},
            {"letter", {"export-all", "--out", out, kPeriod, "--kind", "2", "--letter=%V"}, {0, 2}},
            {"office",
             {"export-excel", "--form", "0600", "--file", dir.filePath("x.xls"), kPeriod, "--office=%V"},
             {1}},
            {"reconcile office", {"reconcile", "0600", "--office=%V"}, {1, 2}},
            {"report file", {"validate", kPeriod, "--out", reports + "/%V"}, {0, 1, 2, 4}},
            {"archive", {"restore-point", "--archive=%V"}, {1, 2}},
            {"import form", {"import", "%V"}, {2}},
            {"import-txt form", {"import-txt", "%V", file}, {2}},
            {"validate form", {"validate", kPeriod, "--form=%V"}, {2}},
            {"load-excel form", {"load-excel", "%V", file}, {2}},
        };
        for (const Use& use : uses)
            for (const HostileText& h : HostileTexts()) {
                if (h.text.contains(QChar(0)))
                    continue;
                QStringList args;
                for (const QString& a : use.args)
                    args << QString(a).replace(QStringLiteral("%V"), h.text);
                QTest::addRow("%s: %s", use.name, h.name) << args << use.codes << h.text;
            }
    }
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(QList<int>, codes);
        QFETCH(QString, value);
        const QStringList before = files(dir.path());
        const CliRun r = cli(args);
        verdict(r, codes);
        if (args.contains(QStringLiteral("--letter=") + value) && r.code == 0)
            QCOMPARE(
                t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_header WHERE HEX(nomor_surat) = HEX(%1)")
                             .arg(QuoteSql(value))),
                QStringLiteral("1"));
        QCOMPARE(files(dir.path()), before);
        // A report named inside a folder is written there under that name.
        if (args.contains(QStringLiteral("--out")) && args.first() == QLatin1String("validate") &&
            (r.code == 0 || r.code == 4))
            QVERIFY2(QFileInfo(args.last()).isFile() &&
                         QFileInfo(args.last()).dir() == QDir(dir.filePath(QStringLiteral("reports"))),
                     qPrintable(args.last()));
    }

    // --out names a folder: the files go there and nowhere else, whatever the
    // spelling, and a link standing in a file's place is replaced, never written through.
    void outFolder_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("written");
        QTest::newRow("dot-dot back up") << "a/b/.."
                                         << "a";
        QTest::newRow("dot segments") << "a/./b/../b/."
                                      << "a/b";
        QTest::newRow("link to a folder") << "link"
                                          << "a/b";
        QTest::newRow("hostile folder name")
            << QString::fromUtf8("a/x' -- \xF0\x9F\x8F\xA6") << QString::fromUtf8("a/x' -- \xF0\x9F\x8F\xA6");
    }
    void outFolder() {
        QFETCH(QString, named);
        QFETCH(QString, written);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("a/b")));
        QVERIFY(QDir(root.path()).mkpath(QString::fromUtf8("a/x' -- \xF0\x9F\x8F\xA6")));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("a/b")), root.filePath(QStringLiteral("link"))));
        // A link where the month's file goes, pointing outside.
        QFile outside(root.filePath(QStringLiteral("outside.txt")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("untouched");
        outside.close();
        QVERIFY(QFile::link(root.filePath(QStringLiteral("outside.txt")),
                            root.filePath(written + QLatin1Char('/') + kFile)));

        const CliRun r = cli({"export-all", "--out", root.filePath(named), kPeriod});
        verdict(r, {0});
        QVERIFY(!QFileInfo(root.filePath(written + QLatin1Char('/') + kFile)).isSymLink());
        QVERIFY(QFileInfo(root.filePath(written + QLatin1Char('/') + kFile)).isFile());
        QVERIFY(outside.open(QIODevice::ReadOnly));
        QCOMPARE(outside.readAll(), QByteArray("untouched"));
        QCOMPARE(files(root.path()), QStringList{QStringLiteral("outside.txt")});
    }

    // The institution code from the parameters is part of each file name: a
    // code holding a path takes no file out of (or into) the folder, even
    // where a folder of the name's first part is there to walk through.
    void institutionCodeStaysAName_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("folderOption");
        QTest::newRow("export-all") << "export-all"
                                    << "--out";
        QTest::newRow("export-excel") << "export-excel"
                                      << "--out";
        QTest::newRow("import-all") << "import-all"
                                    << "--from";
    }
    void institutionCodeStaysAName() {
        QFETCH(QString, command);
        QFETCH(QString, folderOption);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("out/LBBPRK-0600-R-M-20241130-")));
        QFile escaped(root.filePath(QStringLiteral("escaped-01.txt")));
        QVERIFY(escaped.open(QIODevice::WriteOnly));
        escaped.write("H01|010201|600999|2024-11-30|LBBPRK|0600|0|\r\nD01|X-9\r\n");
        escaped.close();
        t->exec(QStringLiteral("UPDATE parameter SET value = '/../../escaped' WHERE id = 'MIREL_KODE_LJK'"));
        const CliRun r = cli({"--yes", command, folderOption, root.filePath(QStringLiteral("out")), kPeriod});
        t->exec(QStringLiteral("UPDATE parameter SET value = '600999' WHERE id = 'MIREL_KODE_LJK'"));
        verdict(r, {1});
        QVERIFY2(r.err.contains(QLatin1String("MIREL_KODE_LJK")), qPrintable(r.err));
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("escaped-01.txt"), QStringLiteral("out")}));
        QCOMPARE(files(root.filePath(QStringLiteral("out"))), QStringList{});
        QVERIFY(escaped.open(QIODevice::ReadOnly));
        QVERIFY(escaped.readAll().endsWith("D01|X-9\r\n"));
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(no_rekening) FROM mirel_f0600")),
                 QStringLiteral("A-1"));
    }

    // Hostile settings values: the program refuses them with a message or
    // runs; it never crashes.
    void settingsValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        for (const char* key : {"DatabaseName", "DatabaseCore", "Port"})
            for (const HostileText& h : HostileFieldTexts())
                QTest::addRow("%s: %s", key, h.name) << QString::fromLatin1(key) << h.text;
    }
    void settingsValues() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir root;
        const QString ini = root.filePath(QStringLiteral("mirel.ini"));
        QVERIFY(WriteIniText(ini, QStringLiteral("KONEKSI_01"), QStringLiteral("Name"), QStringLiteral("x")));
        QVERIFY(WriteIniText(ini, QStringLiteral("KONEKSI_01"), QStringLiteral("DatabaseName"), t->name()));
        QVERIFY(WriteIniText(ini, QStringLiteral("KONEKSI_01"), key, value));
        // The server's place from the command line, unless the value under test is it.
        const bool place = key == QLatin1String("Port");
        const CliRun r = RunProgram(
            QStringLiteral("mirel-cli"),
            QStringList{QStringLiteral("--ini"), ini, QStringLiteral("--connection"), QStringLiteral("1")} +
                (place ? QStringList() : ServerArgs()) + QStringList{QStringLiteral("period")},
            WithPassword());
        verdict(r, {0, 1, 2});
    }
};

MIREL_TEST(CliHostileTest)
#include "tst_cli_hostile.moc"
