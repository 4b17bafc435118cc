// What kind of file the settings path names: a device, pipe or folder is never
// read or replaced, a new settings file is its owner's alone, an existing one
// keeps its mode.
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace mirel;

namespace {

// The file type bits of the path itself (a link is a link).
mode_t typeOf(const QString& path) {
    // The zeroed struct is only read after lstat succeeds. Using lstat rather than stat is what
    // lets the link row and linkToAFileIsFollowed see S_IFLNK at the settings path.
    struct stat st {};
    // A path that cannot be examined, such as one that does not exist, gives 0, which no S_IF*
    // type equals, so a path that vanished fails the later type comparisons.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

// Uses stat, so a link is followed, and masks with 07777 to keep the permission, setuid, setgid
// and sticky bits while dropping the type bits; a missing path gives 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

} // namespace

class IniFileKindTest : public QObject {
    Q_OBJECT

private slots:
    // Each row puts a different non-regular kind at the settings path, and all four must be
    // refused in the same way by every reader and writer.
    void onlyRegularFilesAreSettings_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("character device") << "device";
        QTest::newRow("link to a character device") << "link";
    }
    // Runs the two readers and three writers against the prepared path, then checks that neither
    // the path's kind nor the folder's contents changed.
    void onlyRegularFilesAreSettings() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mirel.ini"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == u"folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mirel.ini")));
        } else if (kind == u"pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else {
            // The null device's numbers, made in our own folder: the system's is never at risk.
            const QString device = kind == u"link" ? dir.filePath(QStringLiteral("null")) : path;
            // Making a character device needs privilege; when mknod fails the row is skipped
            // rather than failed, so an unprivileged run still checks the folder and pipe rows.
            if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("making a device node needs CAP_MKNOD");
            if (kind == u"link")
                QVERIFY(QFile::link(device, path));
        }
        // Both snapshots are taken before any call, and the listing includes hidden and system
        // entries, so a temporary or backup file left next to the settings path would show.
        const mode_t type = typeOf(path);
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                               QDir::NoDotAndDotDot);

        // The default "-" comes back, showing nothing was read from the path.
        QCOMPARE(ReadIniText(path, QStringLiteral("KONEKSI_01"), QStringLiteral("Name"), QStringLiteral("-")),
                 QStringLiteral("-"));
        QVERIFY(IniSectionNames(path).isEmpty());
        QVERIFY(!WriteIniText(path, QStringLiteral("KONEKSI_01"), QStringLiteral("Name"), QStringLiteral("PUSAT")));
        QVERIFY(!DeleteIniKey(path, QStringLiteral("KONEKSI_01"), QStringLiteral("Name")));
        QVERIFY(!EraseIniSection(path, QStringLiteral("KONEKSI_01")));

        // The path is checked again with lstat after all five calls, so it must not have been
        // removed, replaced by a regular file or had its link replaced.
        QCOMPARE(typeOf(path), type);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 entries);
    }

    void newFileIsTheOwnersAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mirel.ini"));
        // With umask 022, a file created with the usual 0666 request would end up 0644, so getting
        // 0600 shows that the writer itself asks for owner-only bits; the old mask is restored
        // before any check can return early.
        const mode_t mask = ::umask(022);
        const bool written = WriteIniText(path, QStringLiteral("KONEKSI_01"), QStringLiteral("Name"), QStringLiteral("PUSAT"));
        ::umask(mask);
        QVERIFY(written);
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(ReadIniText(path, QStringLiteral("KONEKSI_01"), QStringLiteral("Name")), QStringLiteral("PUSAT"));
    }

    // Both modes are looser than the 0600 given to new files, so a rewrite that reset the mode
    // would fail here.
    void existingFileKeepsItsMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("shared with the group") << 0640;
        QTest::newRow("readable by all") << 0644;
    }
    void existingFileKeepsItsMode() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mirel.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is made with QFile, not WriteIniText, and chmod then sets the row's mode, so
        // the starting mode comes from the test alone.
        f.write("[Configuration]\r\nUser=budi\r\n");
        f.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        // An adding rewrite and a deleting rewrite both run before the mode check, so either kind
        // of write that replaced the file would show.
        QVERIFY(WriteIniText(path, QStringLiteral("KONEKSI_01"), QStringLiteral("Name"), QStringLiteral("PUSAT")));
        QVERIFY(DeleteIniKey(path, QStringLiteral("Configuration"), QStringLiteral("User")));
        QCOMPARE(modeOf(path), mode_t(mode));
        QCOMPARE(typeOf(path), mode_t(S_IFREG));
    }

    // A link to a regular file is a settings file: the rewrite goes to its target.
    void linkToAFileIsFollowed() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("shared.ini"));
        const QString path = dir.filePath(QStringLiteral("mirel.ini"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Configuration]\r\nUser=budi\r\n");
        f.close();
        QVERIFY(QFile::link(target, path));
        QVERIFY(WriteIniText(path, QStringLiteral("Configuration"), QStringLiteral("Host"), QStringLiteral("db")));
        // The path is still a link after the rewrite, so the writer did not put a new regular file
        // in its place.
        QCOMPARE(typeOf(path), mode_t(S_IFLNK));
        // Reading through the target's own path shows that the new key landed in the linked file.
        QCOMPARE(ReadIniText(target, QStringLiteral("Configuration"), QStringLiteral("Host")), QStringLiteral("db"));
    }
};

MIREL_TEST(IniFileKindTest)
#include "tst_inifile_files.moc"
