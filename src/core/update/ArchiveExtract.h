#pragma once
// The setup archive: its hash, and its files unpacked into the update folder
// only when every entry lands inside that folder.
#include <QString>
#include <QStringList>

namespace mirel::update {

// Lower-case hex SHA-256 of the file; empty when it cannot be read.
QString Sha256OfFile(const QString& path);

struct Extraction {
    enum class Problem {
        None,
        Unreadable, // not a zip archive, or an entry that does not inflate or fails its CRC
        Outside,    // an entry named absolute, with a drive, or with ".." (`entry`)
        Link,       // a symbolic link or another special file (`entry`)
        Unwritable, // a file of the update folder could not be written (`entry`)
    };
    Problem problem = Problem::None;
    QString entry;
    QStringList files; // paths relative to the folder, as extracted
    bool ok() const { return problem == Problem::None; }
};

// Every entry of `archive` into `folder`. All names are checked before the
// first file is written, so a refused archive writes nothing; a file is
// replaced whole (never written through an existing link), and a folder that
// resolves outside `folder` is refused.
Extraction ExtractArchive(const QString& archive, const QString& folder);

} // namespace mirel::update
