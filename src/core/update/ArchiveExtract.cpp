/*
 * Unpacks a zip archive with minizip in two passes. readEntries first checks every entry's name
 * and Unix file type and stops at the first refused one, so a bad archive writes nothing.
 * ExtractArchive then walks the archive again in the same order, matching each position to the
 * checked Entry list. It makes each entry's folder, and that folder must resolve inside the
 * canonical root. It writes each file whole through writeCurrent. Zip owns the archive handle for
 * the whole extraction. Sha256OfFile hashes a file on its own.
 */
#include "core/update/ArchiveExtract.h"

#include "core/update/UpdatePaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unzip.h>

namespace mirel::update {

namespace {

// Made on Unix: the high half of the external attributes is the st_mode.
constexpr unsigned long kHostUnix = 3;
// Octal st_mode bits: the file-type mask, the regular-file and directory types, and the
// owner-execute bit.
constexpr unsigned long kTypeMask = 0170000;
constexpr unsigned long kRegular = 0100000;
constexpr unsigned long kDirectory = 0040000;
constexpr unsigned long kExecutable = 0100;

// One checked entry: `name` is kept for messages and `path` is the cleaned relative path it is
// written to.
struct Entry {
    QString name; // as stored
    QString path; // below the folder
    bool directory = false;
    bool executable = false;
};

class Zip {
public:
    // unzOpen64 gives null for a missing or non-zip file; callers test get() before any other
    // call.
    explicit Zip(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Zip() {
        if (zip_)
            unzClose(zip_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    unzFile get() const { return zip_; }

private:
    unzFile zip_;
};

// The entries, each checked; stops at the first refused one.
Extraction::Problem readEntries(unzFile zip, QList<Entry>& entries, QString& refused) {
    // Any status other than UNZ_OK or the end of the list stops the walk as Unreadable.
    for (int at = unzGoToFirstFile(zip); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(zip)) {
        if (at != UNZ_OK)
            return Extraction::Problem::Unreadable;
        unz_file_info64 info{};
        // A fixed 4096-byte name buffer; a longer stored name is cut to the buffer size by the
        // truncate below.
        QByteArray name(4096, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return Extraction::Problem::Unreadable;
        name.truncate(qsizetype(qMin<uLong>(info.size_filename, uLong(name.size()))));
        Entry e;
        e.name = QString::fromUtf8(name);
        // Set before the checks so any early return names this entry; it is cleared only when all
        // entries pass.
        refused = e.name;
        // Mode bits are trusted only from archives made on Unix (host byte 3). For example,
        // external_fa 0x81ED0000 gives mode 0100755: a regular, executable file. Elsewhere the
        // mode is 0, which passes as a plain file.
        const unsigned long mode = (info.version >> 8) == kHostUnix ? (info.external_fa >> 16) : 0;
        const unsigned long type = mode & kTypeMask;
        if (type != 0 && type != kRegular && type != kDirectory)
            return Extraction::Problem::Link;
        const std::optional<QString> path = SafeRelativePath(e.name);
        // An embedded NUL inside the stored name is refused like a path outside the folder.
        if (!path || name.contains('\0'))
            return Extraction::Problem::Outside;
        e.path = *path;
        // An entry counts as a folder by its Unix type or by a trailing "/" or "\" in its name.
        e.directory =
            type == kDirectory || e.name.endsWith(QLatin1Char('/')) || e.name.endsWith(QLatin1Char('\\'));
        e.executable = (mode & kExecutable) != 0;
        entries.append(e);
    }
    refused.clear();
    return Extraction::Problem::None;
}

// The folder of `file` made below `root` (resolved through any links) or false.
bool makeFolderInside(const QString& root, const QString& folder) {
    // The folder is made first because canonicalFilePath is empty for a path that does not exist.
    // The "/" in the prefix test keeps a sibling such as "/x/update2" from passing for root
    // "/x/update".
    if (!QDir().mkpath(folder))
        return false;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical == root || canonical.startsWith(root + QLatin1Char('/'));
}

Extraction::Problem writeCurrent(unzFile zip, const QString& target, bool executable) {
    // An existing link at the target is removed first, so QSaveFile never writes through it.
    if (!RemoveLinkAt(target))
        return Extraction::Problem::Unwritable;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return Extraction::Problem::Unreadable;
    QSaveFile out(target);
    bool written = out.open(QIODevice::WriteOnly);
    QByteArray buffer(64 * 1024, '\0');
    int n = 0;
    // The entry is read in 64 KiB pieces; a negative n from unzReadCurrentFile is a read or
    // inflate error.
    while (written && (n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0)
        written = out.write(buffer.constData(), n) == n;
    // The CRC is checked when the entry is closed.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    if (!written || n < 0 || !closed) {
        out.cancelWriting();
        // A failed write is reported as Unwritable; a good write with a bad read or CRC is
        // reported as Unreadable.
        return written ? Extraction::Problem::Unreadable : Extraction::Problem::Unwritable;
    }
    // commit replaces the target only now, so a failed entry leaves any earlier file at that path
    // in place.
    if (!out.commit())
        return Extraction::Problem::Unwritable;
    if (executable)
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeGroup);
    return Extraction::Problem::None;
}

} // namespace

// The hash comes from toHex, which is lower-case, so it compares directly with Release::sha256.
QString Sha256OfFile(const QString& path) {
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

Extraction ExtractArchive(const QString& archive, const QString& folder) {
    Extraction result;
    const Zip zip(archive);
    if (!zip.get()) {
        result.problem = Extraction::Problem::Unreadable;
        return result;
    }
    QList<Entry> entries;
    result.problem = readEntries(zip.get(), entries, result.entry);
    if (!result.ok())
        return result;

    // The folder is created before it is resolved, since the canonical path of a missing folder is
    // empty.
    QDir().mkpath(folder);
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QDir dir(root);
    int index = 0;
    // The second walk relies on the archive giving entries in the same order as readEntries, so
    // `index` lines up with `entries`.
    for (int at = unzGoToFirstFile(zip.get()); at == UNZ_OK; at = unzGoToNextFile(zip.get()), ++index) {
        const Entry& e = entries[index];
        const QString target = dir.filePath(e.path);
        // A folder entry makes itself; a file entry makes its parent folder.
        const QString parent = e.directory ? target : QFileInfo(target).path();
        // Kept for the message if this entry fails; cleared only after every entry is written.
        result.entry = e.name;
        if (!makeFolderInside(root, parent)) {
            result.problem = Extraction::Problem::Outside;
            return result;
        }
        if (e.directory)
            continue;
        result.problem = writeCurrent(zip.get(), target, e.executable);
        if (!result.ok())
            return result;
        // Only written files are listed, not folders; UpdateCheck starts an installer only when
        // its path is in this list.
        result.files << e.path;
    }
    result.entry.clear();
    return result;
}

} // namespace mirel::update
