/*
 * Exercises the INI helpers against real files in a fresh temporary folder per slot. Each test
 * writes exact bytes with writeAll, calls a read or edit, then compares a returned value and the
 * whole file with readAll. The tests check both what reads return and that an edit touches only
 * the intended lines. Line-ending style, comments, blank lines, key spelling, byte-order marks and
 * non-UTF-8 bytes must all survive the edit. Section and key names match without regard to case.
 * Values are trimmed on write. A file created from nothing uses CR LF.
 */
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace mirel;

namespace {

// Returns "<missing>" when the file cannot be opened, so a byte compare fails with a visible
// marker instead of matching empty content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// QVERIFY and QCOMPARE in a void helper return only from the helper. A failed write is recorded as
// a failure, but the calling test still continues.
void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

// Replaces every LF with eol, so "a\nb\n" with "\r\n" becomes "a\r\nb\r\n". Input must contain LF
// only, or an existing CR LF would become CR CR LF.
QByteArray withEol(QByteArray text, const QByteArray& eol) {
    return text.replace("\n", eol);
}

// A settings file as the program and its users leave it: comments, blank lines,
// spacing around "=", names in mixed case.
const QByteArray settings = "; MIREL settings\n"
                            "\n"
                            "[Configuration]\n"
                            "User=admin\n"
                            "Host = 10.0.0.5 \n"
                            "; colours\n"
                            "ColorGridRow=2\n"
                            "Empty=\n"
                            "\n"
                            "; entry 1\n"
                            "[KONEKSI_01]\n"
                            "Name=Kantor Pusat\n"
                            "UserName=ABCDEF\n"
                            "\n"
                            "[SID]\n"
                            "Key=1\n";

} // namespace

// init replaces dir_ before every slot, so no test sees a mirel.ini left by another.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void missingFile();
    void reading_data();
    void reading();
    void edits_data();
    void edits();
    void verbatimValues_data();
    void verbatimValues();
    void newFileUsesCrLf();
    void duplicateSections();
    void legacyBytesKept();
    void refusals();
    void failedWriteLeavesFileAlone();
    void movedSections();

private:
    // Assigning a new QTemporaryDir destroys the old one, which by default removes its folder and
    // files.
    std::unique_ptr<QTemporaryDir> dir_;
    // The file path inside dir_. init only builds it, so each slot starts with no file there.
    QString ini_;
};

void TestIniFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    ini_ = dir_->filePath(QStringLiteral("mirel.ini"));
}

// Without a default argument, a read of a missing file returns an empty QString.
void TestIniFile::missingFile() {
    QCOMPARE(ReadIniText(ini_, "Configuration", "Skin", "WLM (internal)"), QStringLiteral("WLM (internal)"));
    QCOMPARE(ReadIniText(ini_, "Configuration", "Skin"), QString());
    QVERIFY(IniSectionNames(ini_).isEmpty());
    // Removing from a missing file succeeds and creates nothing.
    QVERIFY(DeleteIniKey(ini_, "Configuration", "Host"));
    QVERIFY(EraseIniSection(ini_, "SID"));
    QVERIFY(!QFile::exists(ini_));
}

// A key with an empty value reads as the default, just like an absent key. Lookups are scoped to
// the named section, so Name is found only under KONEKSI_01. The comment line "; colours" is never
// taken as a key.
void TestIniFile::reading_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact names") << "Configuration" << "User" << "admin";
    QTest::newRow("names in other case") << "CONFIGURATION" << "user" << "admin";
    QTest::newRow("value trimmed") << "Configuration" << "Host" << "10.0.0.5";
    QTest::newRow("empty value gives default") << "Configuration" << "Empty" << "<default>";
    QTest::newRow("absent key") << "Configuration" << "Skin" << "<default>";
    QTest::newRow("absent section") << "KONEKSI_02" << "Name" << "<default>";
    QTest::newRow("key of another section") << "Configuration" << "Name" << "<default>";
    QTest::newRow("comment is no key") << "Configuration" << "; colours" << "<default>";
    QTest::newRow("other section") << "koneksi_01" << "USERNAME" << "ABCDEF";
    QTest::newRow("last line") << "SID" << "Key" << "1";
}

// The section list keeps each header's spelling and file order, whatever case the query used.
void TestIniFile::reading() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeAll(ini_, withEol(settings, "\r\n"));
    QCOMPARE(ReadIniText(ini_, section, key, "<default>"), expected);
    QCOMPARE(IniSectionNames(ini_), (QStringList{"Configuration", "KONEKSI_01", "SID"}));
}

// Each edit is run on the same file with CR LF and with LF endings; the file must
// change in exactly the expected place and keep its ending style.
void TestIniFile::edits_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Cases are written with LF only; both before and after are converted to the tested ending by
    // withEol.
    struct Case {
        const char* name;
        QByteArray before;
        const char* op;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    };
    QByteArray s = settings;
    const Case cases[] = {
        {"update keeps key spelling and spacing", s, "write", "configuration", "HOST", "192.168.1.1",
         QByteArray(s).replace("Host = 10.0.0.5 \n", "Host = 192.168.1.1\n")},
        {"update of an empty value", s, "write", "Configuration", "empty", "x",
         QByteArray(s).replace("Empty=\n", "Empty=x\n")},
        {"new key after the section's last entry", s, "write", "Configuration", "Skin", "WLM (internal)",
         QByteArray(s).replace("Empty=\n", "Empty=\nSkin=WLM (internal)\n")},
        {"new section appended", s, "write", "KONEKSI_02", "Name", "Cabang", s + "[KONEKSI_02]\nName=Cabang\n"},
        {"value trimmed when written", s, "write", "SID", "Key", "  2  ", QByteArray(s).replace("Key=1", "Key=2")},
        {"same value leaves file as is", s, "write", "SID", "key", "1", s},
        {"delete key", s, "delete", "configuration", "USER", "", QByteArray(s).replace("User=admin\n", "")},
        {"delete absent key", s, "delete", "Configuration", "Skin", "", s},
        {"delete key of another section", s, "delete", "SID", "User", "", s},
        {"erase middle section", s, "erase", "koneksi_01", "",  "",
         QByteArray(s).replace("[KONEKSI_01]\nName=Kantor Pusat\nUserName=ABCDEF\n\n", "")},
        {"erase last section", s, "erase", "SID", "", "", QByteArray(s).replace("[SID]\nKey=1\n", "")},
        {"erase absent section", s, "erase", "KONEKSI_09", "", "", s},
        {"file without final line break", "[A]\nx=1", "write", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        {"key into header-only section", "[A]\n\n[B]\nz=3\n", "write", "a", "x", "1",
         "[A]\nx=1\n\n[B]\nz=3\n"},
        {"lines before the first section stay", "top=1\n[A]\n", "write", "A", "top", "2",
         "top=1\n[A]\ntop=2\n"},
        {"UTF-8 value", "[A]\n", "write", "A", "NamaBank", "PT BPR Sejahtera \xE2\x80\x94 Cabang",
         "[A]\nNamaBank=PT BPR Sejahtera \xE2\x80\x94 Cabang\n"},
    };
    // The 16 cases are added twice, first with CR LF and then with LF, giving 32 rows. eol[0]
    // picks the label.
    for (const char* eol : {"\r\n", "\n"}) {
        for (const Case& c : cases) {
            QTest::addRow("%s, %s", c.name, eol[0] == '\r' ? "CR LF" : "LF")
                << withEol(c.before, eol) << c.op << c.section << c.key << QString::fromUtf8(c.value)
                << withEol(c.after, eol);
        }
    }
}

// Before the byte compare, a read confirms each operation. A written value reads back trimmed, a
// deleted key gives the default, and an erased section is missing from the list in any case.
void TestIniFile::edits() {
    QFETCH(QByteArray, before);
    QFETCH(QString, op);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    writeAll(ini_, before);
    if (op == u"write") {
        QVERIFY(WriteIniText(ini_, section, key, value));
        QCOMPARE(ReadIniText(ini_, section, key), value.trimmed());
    } else if (op == u"delete") {
        QVERIFY(DeleteIniKey(ini_, section, key));
        QCOMPARE(ReadIniText(ini_, section, key, "<gone>"), QStringLiteral("<gone>"));
    } else {
        QVERIFY(EraseIniSection(ini_, section));
        QVERIFY(!IniSectionNames(ini_).contains(section, Qt::CaseInsensitive));
    }
    QCOMPARE(readAll(ini_), after);
    // The temporary file of the atomic write is gone.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mirel.ini"});
}

// Each value contains characters that could be taken as syntax: =, %, backslashes, quotes, a
// leading # or ;, and brackets. Each must round-trip with no quoting or escaping.
void TestIniFile::verbatimValues_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("equals signs") << "a=b==c";
    QTest::newRow("percent") << "100%USERPROFILE%";
    QTest::newRow("backslashes") << "C:\\Program Files\\MIREL\\";
    QTest::newRow("double quotes") << "\"quoted\"";
    QTest::newRow("single quotes") << "'x'";
    QTest::newRow("leading hash") << "#FF0000";
    QTest::newRow("leading semicolon") << ";not a comment";
    QTest::newRow("brackets") << "[KONEKSI_01]";
    QTest::newRow("encrypted hex") << "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Jl. Merdeka № 5, Bandar Lampung — é");
}

// A second key written afterwards shows the value did not break the line structure. The byte
// compare shows the value stored as its raw UTF-8 bytes in a new CR LF file.
void TestIniFile::verbatimValues() {
    QFETCH(QString, value);
    QVERIFY(WriteIniText(ini_, "Configuration", "Value", value));
    QVERIFY(WriteIniText(ini_, "Configuration", "After", "still here"));
    QCOMPARE(ReadIniText(ini_, "Configuration", "Value"), value);
    QCOMPARE(ReadIniText(ini_, "Configuration", "After"), QStringLiteral("still here"));
    QCOMPARE(readAll(ini_), "[Configuration]\r\nValue=" + value.toUtf8() + "\r\nAfter=still here\r\n");
}

// The file does not exist yet, so the first write creates it. Host is inserted after User inside
// Configuration, ahead of the KONEKSI_01 header, not appended at the end.
void TestIniFile::newFileUsesCrLf() {
    QVERIFY(WriteIniText(ini_, "Configuration", "User", "admin"));
    QVERIFY(WriteIniText(ini_, "KONEKSI_01", "Name", "Pusat"));
    QVERIFY(WriteIniText(ini_, "Configuration", "Host", "db"));
    QCOMPARE(readAll(ini_), QByteArray("[Configuration]\r\nUser=admin\r\nHost=db\r\n[KONEKSI_01]\r\nName=Pusat\r\n"));
    QCOMPARE(IniSectionNames(ini_), (QStringList{"Configuration", "KONEKSI_01"}));
}

// Hand-edited files may repeat a section: reads see its keys in file order, a
// delete or erase leaves none behind, so a later read gives the default.
void TestIniFile::duplicateSections() {
    // A write changes only the first matching line, x=1, leaving x=9 and the second copy's x=3 as
    // they were.
    writeAll(ini_, "[A]\r\nx=1\r\nx=9\r\n[B]\r\ny=2\r\n[a]\r\nx=3\r\nz=4\r\n");
    QCOMPARE(IniSectionNames(ini_), (QStringList{"A", "B"}));
    QCOMPARE(ReadIniText(ini_, "A", "x"), QStringLiteral("1"));
    QCOMPARE(ReadIniText(ini_, "A", "z"), QStringLiteral("4"));
    QVERIFY(WriteIniText(ini_, "A", "x", "5"));
    QCOMPARE(readAll(ini_), QByteArray("[A]\r\nx=5\r\nx=9\r\n[B]\r\ny=2\r\n[a]\r\nx=3\r\nz=4\r\n"));
    QVERIFY(DeleteIniKey(ini_, "a", "X"));
    QCOMPARE(readAll(ini_), QByteArray("[A]\r\n[B]\r\ny=2\r\n[a]\r\nz=4\r\n"));
    QVERIFY(EraseIniSection(ini_, "A"));
    QCOMPARE(readAll(ini_), QByteArray("[B]\r\ny=2\r\n"));
}

// Files written by the older Windows program may hold ANSI bytes and a UTF-8 file
// may start with a byte-order mark; untouched lines keep their bytes.
void TestIniFile::legacyBytesKept() {
    // The read returns the Nama line as text even though it is not valid UTF-8. The write and the
    // erase leave that raw byte and the byte-order mark untouched. Erasing the only section leaves
    // just the byte-order mark.
    const QByteArray before = "\xEF\xBB\xBF[Bank]\r\nNama=BPR Cahaya Sejahtera \xA9\r\nKota=Bogor\r\n";
    writeAll(ini_, before);
    QCOMPARE(IniSectionNames(ini_), QStringList{"Bank"});
    QCOMPARE(ReadIniText(ini_, "Bank", "Nama"), QString::fromUtf8("BPR Cahaya Sejahtera ©"));
    QVERIFY(WriteIniText(ini_, "Bank", "Kota", "Depok"));
    QCOMPARE(readAll(ini_), QByteArray("\xEF\xBB\xBF[Bank]\r\nNama=BPR Cahaya Sejahtera \xA9\r\nKota=Depok\r\n"));
    QVERIFY(EraseIniSection(ini_, "Bank"));
    QCOMPARE(readAll(ini_), QByteArray("\xEF\xBB\xBF"));
}

// Every refused call returns false, and the file stays byte-identical. The refused inputs are: an
// empty or blank section, ']' in a section, an empty key, '=' or a leading ';' in a key, and a
// line break in a value or a section.
void TestIniFile::refusals() {
    writeAll(ini_, withEol(settings, "\r\n"));
    QVERIFY(!WriteIniText(ini_, "", "Key", "v"));
    QVERIFY(!WriteIniText(ini_, "  ", "Key", "v"));
    QVERIFY(!WriteIniText(ini_, "A]B", "Key", "v"));
    QVERIFY(!WriteIniText(ini_, "Configuration", "", "v"));
    QVERIFY(!WriteIniText(ini_, "Configuration", "a=b", "v"));
    QVERIFY(!WriteIniText(ini_, "Configuration", ";Key", "v"));
    QVERIFY(!WriteIniText(ini_, "Configuration", "Key", "line\r\nbreak"));
    QVERIFY(!WriteIniText(ini_, "Configuration", "Key", "line\nbreak"));
    QVERIFY(!WriteIniText(ini_, "Config\nuration", "Key", "v"));
    QCOMPARE(readAll(ini_), withEol(settings, "\r\n"));
}

// A write into a folder that does not exist fails and creates nothing.
void TestIniFile::failedWriteLeavesFileAlone() {
    const QString noFolder = dir_->filePath(QStringLiteral("missing/mirel.ini"));
    QVERIFY(!WriteIniText(noFolder, "Configuration", "User", "admin"));
    QVERIFY(!QFile::exists(noFolder));

    // A folder where the file should be: nothing can be read or written.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.ini")));
    const QString folder = dir_->filePath(QStringLiteral("folder.ini"));
    // With a folder at the path, delete and erase return false. For a missing file, as in
    // missingFile, they return true.
    QCOMPARE(ReadIniText(folder, "Configuration", "User", "dflt"), QStringLiteral("dflt"));
    QVERIFY(!WriteIniText(folder, "Configuration", "User", "admin"));
    QVERIFY(!DeleteIniKey(folder, "Configuration", "User"));
    QVERIFY(!EraseIniSection(folder, "Configuration"));
    QVERIFY(QFileInfo(folder).isDir());
}

// A removed entry and the later ones renamed into its place: bytes, comments and
// other sections stay, each header is renamed once although the moves chain.
void TestIniFile::movedSections() {
    // The last section has no final line break, and the expected result keeps it that way.
    const QByteArray before = "; top\r\n[Configuration]\r\nMaxKoneksi=5\r\n\r\n[koneksi_01]\r\nName=A\r\n"
                              "; keep\r\n[KONEKSI_02]\r\nName=B\r\nPassword=00FF\r\n[SID]\r\nKey=1\r\n"
                              "[KONEKSI_03]\r\nName=C";
    writeAll(ini_, before);
    const QList<std::pair<QString, QString>> moves{{QStringLiteral("KONEKSI_02"), QStringLiteral("KONEKSI_01")},
                                                   {QStringLiteral("KONEKSI_03"), QStringLiteral("KONEKSI_02")},
                                                   {QStringLiteral("KONEKSI_04"), QStringLiteral("KONEKSI_03")}};
    // koneksi_01 is removed by a match that ignores case. KONEKSI_02 becomes 01 and 03 becomes 02.
    // KONEKSI_04 does not exist, so its move changes nothing. The 02 produced by the second move
    // is not renamed again by the first.
    QVERIFY(MoveIniSections(ini_, QStringLiteral("KONEKSI_01"), moves));
    QCOMPARE(readAll(ini_), QByteArray("; top\r\n[Configuration]\r\nMaxKoneksi=5\r\n\r\n"
                                       "[KONEKSI_01]\r\nName=B\r\nPassword=00FF\r\n[SID]\r\nKey=1\r\n"
                                       "[KONEKSI_02]\r\nName=C"));
    // Nothing to remove or rename: the file is not rewritten.
    const QDateTime written = QFileInfo(ini_).lastModified();
    // With an absent removed section and no moves, the call still returns true, and the unchanged
    // modification time shows no rewrite.
    QVERIFY(MoveIniSections(ini_, QStringLiteral("KONEKSI_09"), {}));
    QCOMPARE(QFileInfo(ini_).lastModified(), written);
    // A name that cannot be stored refuses the whole move.
    QVERIFY(!MoveIniSections(ini_, QStringLiteral("KONEKSI_01"),
                             {{QStringLiteral("KONEKSI_02"), QStringLiteral("a]b")}}));
    QVERIFY(IniSectionNames(ini_).contains(QStringLiteral("KONEKSI_01")));
}

MIREL_TEST(TestIniFile)
#include "tst_inifile.moc"

