/*
 * Cleans names into relative paths, removes links, and builds archive names from a version.
 */
#include "core/update/UpdatePaths.h"

#include "core/base/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace mirel::update {

std::optional<QString> SafeRelativePath(const QString& name) {
    QString path = name.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes are already slashes here, so "\\host\share" fails the leading-slash test and
    // "C:\x" fails the colon test.
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return std::nullopt;
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    QStringList parts;
    // Empty parts are skipped, so "a/./b//c" becomes "a/b/c", while "./" leaves no parts and gives
    // none.
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

bool RemoveLinkAt(const QString& path) {
    return !QFileInfo(path).isSymLink() || QFile::remove(path);
}

QString ArchiveName(const QString& setupBase, const QString& version) {
    return setupBase + ReplaceChar(version, QLatin1Char('.'), QString()) + QStringLiteral(".zip");
}

} // namespace mirel::update
