// Several settings in one rewrite, all or none; and the checks a program runs
// on its settings path and on a connection entry before writing.
#include "core/data/IniFile.h"
#include "core/data/Settings.h"
#include "support/HostileInput.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace mirel;
using namespace mirel::test;

namespace {

// A file that cannot be opened reads as a fixed marker instead of failing, so a before/after
// comparison still works when the file is absent.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class IniValuesTest : public QObject {
    Q_OBJECT

private slots:
    void allValuesInOneRewrite() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("mirel.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; keep\r\n[A]\r\nx = 1\r\n");
        f.close();
        // The first entry differs only in case from the existing "[A]" and "x", and the expected
        // text shows it updates that line in place. Matching section and key names therefore
        // ignores case, and "x = 1" keeps its spacing to become "x = 2". " 3 " is stored trimmed
        // as "y=3" at the end of section A, and the new section B is appended last.
        QVERIFY(WriteIniValues(ini, {{QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("2")},
                                     {QStringLiteral("A"), QStringLiteral("y"), QStringLiteral(" 3 ")},
                                     {QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("4")}}));
        // The leading comment line and the CRLF line endings survive the rewrite.
        QCOMPARE(readAll(ini), QByteArray("; keep\r\n[A]\r\nx = 2\r\ny=3\r\n[B]\r\nz=4\r\n"));
        // Hidden files are listed too, so any temporary or backup file left by the rewrite would
        // fail this check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mirel.ini")});
    }

    // Each row is something the file cannot hold: a value that would start a new line and a new
    // section header, a key that would end early at its equals sign, a section name that would
    // close its own header, and a key that is blank once trimmed.
    void oneRefusedValueWritesNone_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line break in a value") << "A" << "y" << "1\r\n[B]";
        QTest::newRow("equals sign in a key") << "A" << "y=1" << "2";
        QTest::newRow("bracket in a section") << "A]" << "y" << "2";
        QTest::newRow("blank key") << "A" << " " << "2";
    }
    void oneRefusedValueWritesNone() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("mirel.ini"));
        QVERIFY(WriteIniText(ini, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
        const QByteArray before = readAll(ini);
        // The refused entry sits between two valid ones, so the false result together with the
        // unchanged bytes shows that neither x=9 in A nor the new section C is written.
        QVERIFY(!WriteIniValues(ini, {{QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("9")},
                                      {section, key, value},
                                      {QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("9")}}));
        QCOMPARE(readAll(ini), before);
    }

    // Hostile texts as a value, a key and a section name: read back as
    // written (a value trimmed, as the profile functions read it), or
    // refused with the file untouched; the neighbours are never disturbed.
    void hostileNamesAndValues_data() {
        QTest::addColumn<QString>("text");
        for (const HostileText& h : HostileTexts())
            QTest::newRow(h.name) << h.text;
    }
    void hostileNamesAndValues() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("mirel.ini"));
        QVERIFY(WriteIniText(ini, QStringLiteral("A"), QStringLiteral("before"), QStringLiteral("1")));
        QVERIFY(WriteIniText(ini, QStringLiteral("B"), QStringLiteral("after"), QStringLiteral("2")));
        // The same hostile text is tried in each of the three positions, one at a time.
        const QList<IniValue> uses = {{QStringLiteral("A"), QStringLiteral("x"), text},
                                      {QStringLiteral("A"), text, QStringLiteral("v")},
                                      {text, QStringLiteral("x"), QStringLiteral("v")}};
        for (const IniValue& use : uses) {
            // The snapshot is retaken for each use, so an accepted write followed by its removal
            // must give back the file byte for byte.
            const QByteArray before = readAll(ini);
            if (WriteIniText(ini, use.section, use.key, use.value)) {
                // The value is compared trimmed because values are read back trimmed, so a text
                // with surrounding spaces still counts as kept.
                QCOMPARE(ReadIniText(ini, use.section, use.key), use.value.trimmed());
                // A write to A only adds a key, leaving two sections, while any other section name
                // adds a third.
                QCOMPARE(IniSectionNames(ini).size(), use.section == QLatin1String("A") ? 2 : 3);
                // Whatever was just added is removed again: the key from A, or the whole new
                // section. The byte comparison that follows then shows that neither removal leaves
                // an empty header or stray line behind.
                QVERIFY(use.section == QLatin1String("A") ? DeleteIniKey(ini, use.section, use.key)
                                                          : EraseIniSection(ini, use.section));
            }
            // This holds both when the write was refused and when it was accepted and undone.
            QCOMPARE(readAll(ini), before);
            QCOMPARE(ReadIniText(ini, QStringLiteral("A"), QStringLiteral("before")), QStringLiteral("1"));
            QCOMPARE(ReadIniText(ini, QStringLiteral("B"), QStringLiteral("after")), QStringLiteral("2"));
        }
    }

    void settingsPathProblems() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("mirel.ini"));
        // An empty string means no problem.
        QCOMPARE(IniFileProblem(file), QString()); // missing: made on the first write
        QVERIFY(WriteIniText(file, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
        QCOMPARE(IniFileProblem(file), QString());
        const QString folder = dir.filePath(QStringLiteral("folder.ini"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
        // The message begins with the path itself, so the user sees which file is meant.
        QCOMPARE(IniFileProblem(folder), folder + QStringLiteral(" is a folder, not a settings file"));
        const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(IniFileProblem(pipe),
                 pipe + QStringLiteral(" is not a regular file (a device, pipe or socket); settings need a regular file"));
    }

    void connectionEntryProblems() {
        ConnectionEntry e;
        e.name = QStringLiteral("PUSAT");
        e.password = QStringLiteral("multi\nline"); // stored encrypted, so anything goes
        QCOMPARE(ConnectionEntryProblem(e), QString());
        e.name = QStringLiteral("PUSAT\nBARU");
        // The message names the field that holds the break.
        QCOMPARE(ConnectionEntryProblem(e), QStringLiteral("the connection name holds a line break"));
        e.name = QStringLiteral("PUSAT");
        // A lone carriage return counts as a line break, just as "\n" does.
        e.databaseCore = QStringLiteral("core\r");
        QCOMPARE(ConnectionEntryProblem(e), QStringLiteral("the connection core database holds a line break"));
    }
};

MIREL_TEST(IniValuesTest)
#include "tst_inivalues.moc"
