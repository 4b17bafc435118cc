#pragma once
// What the update tests build: zip archives with any entry names
// and modes, signed release files, and a program folder to compare before and after.
#include "support/SigningKey.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>

#include <zip.h>

namespace mirel::test {

struct ZipEntry {
    QByteArray name;
    QByteArray data;
    unsigned mode = 0100644; // st_mode, as a Unix zip tool stores it
};

inline QByteArray MakeZip(const QList<ZipEntry>& entries) {
    const QString path = QDir::temp().filePath(QStringLiteral("mirel-update-%1.zip").arg(quintptr(&entries)));
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), 0);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        info.external_fa = uLong(e.mode) << 16;
        zipOpenNewFileInZip4_64(z, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6,
                                0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20,
                                0, 0);
        zipWriteInFileInZip(z, e.data.constData(), unsigned(e.data.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.remove();
    return bytes;
}

// Every file below `folder` with its bytes (links as their target's name),
// leaving out the folders whose names are in `skip`.
inline QMap<QString, QByteArray> TreeContents(const QString& folder, const QStringList& skip = {}) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(folder).relativeFilePath(path);
        if (skip.contains(rel.section(QLatin1Char('/'), 0, 0)))
            continue;
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            out.insert(rel, "-> " + info.symLinkTarget().toUtf8());
        else if (info.isFile()) {
            QFile f(path);
            out.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        } else
            out.insert(rel, "<folder>");
    }
    return out;
}

} // namespace mirel::test
