/*
 * Moves a month's finished hidden files onto their final names as one group. commit first renames
 * each earlier file under a final name aside to a hidden "old" name, then renames each hidden file
 * into place. Only when both sweeps succeed does it delete the set-aside copies and the folder's
 * iphist.dat. Each Entry records where its earlier file waits and whether its new file is placed,
 * and rollBack uses that to undo from the last entry back.
 */
#include "core/export/RegulatorFileSet.h"

#include "core/export/RegulatorFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mirel::exports {

namespace {

// rename(2) replaces an existing target in one step, which QFile::rename will not.
bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool Exists(const QString& path) {
    const QFileInfo info(path);
    // A dangling link makes exists() false because exists() follows the link, so isSymLink is
    // checked too and such a name still counts as taken and is set aside.
    return info.exists() || info.isSymLink();
}

} // namespace

RegulatorFileSet::~RegulatorFileSet() {
    for (const Entry& e : entries_)
        if (!e.placed)
            QFile::remove(e.temporary);
}

void RegulatorFileSet::add(const QString& temporary, const QString& path) {
    entries_ << Entry{temporary, path, {}};
}

bool RegulatorFileSet::commit(const QString& folder, QString& error) {
    // The message is built before rollBack runs, so errno still holds the cause of the failed
    // rename.
    const auto failed = [&](const Entry& e) {
        error = QStringLiteral("File ") + QDir::toNativeSeparators(e.path) +
                QStringLiteral(" tidak dapat ditulis: ") + QString::fromLocal8Bit(std::strerror(errno));
        rollBack();
        return false;
    };
    for (Entry& e : entries_) {
        if (!Exists(e.path))
            continue;
        const QString aside = HiddenPathBeside(e.path, u"old");
        if (!Rename(e.path, aside))
            return failed(e);
        e.aside = aside;
    }
    for (Entry& e : entries_) {
        if (!Rename(e.temporary, e.path))
            return failed(e);
        e.placed = true;
    }
    for (const Entry& e : entries_)
        if (!e.aside.isEmpty())
            QFile::remove(e.aside);
    entries_.clear();
    QFile::remove(QDir(folder).filePath(QStringLiteral("iphist.dat")));
    return true;
}

void RegulatorFileSet::rollBack() {
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
        if (!e->aside.isEmpty()) {
            // The earlier file takes its name back over the new one.
            if (Rename(e->aside, e->path)) {
                e->aside.clear();
                e->placed = false;
            }
        } else if (e->placed) {
            if (!Rename(e->path, e->temporary))
                QFile::remove(e->path);
            e->placed = false;
        }
    }
}

} // namespace mirel::exports
