#pragma once
// A folder as the export tests compare it: every entry, hidden ones
// included, with its bytes.
#include <QDir>
#include <QFile>
#include <QMap>

namespace mirel::test {

inline QMap<QString, QByteArray> FolderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile f(QDir(folder).filePath(name));
        contents.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return contents;
}

} // namespace mirel::test
