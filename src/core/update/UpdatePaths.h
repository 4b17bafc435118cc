#pragma once
// Names that come from the release file, the parameters or an archive, turned
// into paths below the update folder, or refused.
#include <QString>
#include <optional>

namespace mirel::update {

// `name` as a path relative to the update folder, with "\" and "/" both as
// folder separators and "." parts dropped; none when it would land elsewhere
// (absolute, a drive or stream ":", a ".." part, a control character) or names
// nothing.
std::optional<QString> SafeRelativePath(const QString& name);

// Removes a link standing at `path` (the link, not its target), so that a
// QSaveFile there replaces the file instead of writing through the link.
// False when a link is there and cannot be removed.
bool RemoveLinkAt(const QString& path);

// The archive of a version: FILE_APLIKASI_MIREL + the version without points +
// ".zip" ("MIRELSetup1078.zip" for 1.0.7.8).
QString ArchiveName(const QString& setupBase, const QString& version);

} // namespace mirel::update
