#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The program's settings file, read and written the way Windows profile files
// behave: sections and keys matched case-insensitively, values as plain text with
// no quoting or escaping, and everything else in the file (order, comments, blank
// lines, other sections, line endings) left exactly as it was. QSettings would add
// a "General" section, escape values and rewrite the whole file.
namespace mirel {

// The trimmed value, or defaultValue when the file, the section or the key is
// missing or the value is empty.
QString ReadIniText(const QString& file, const QString& section, const QString& key,
                    const QString& defaultValue = QString());

// Sets the value, adding the key to its section or the section to the end of the
// file as needed; creates a missing file, readable by its owner only (it holds
// credentials). False when the file cannot be written or a name or value cannot
// be stored (blank names, line breaks, "=" in a key, "]" in a section name).
bool WriteIniText(const QString& file, const QString& section, const QString& key, const QString& value);

// One value of WriteIniValues.
struct IniValue {
    QString section;
    QString key;
    QString value;
};

// Sets every value in one atomic rewrite of the file, or none of them: false,
// with the file untouched, when any name or value cannot be stored (as
// WriteIniText) or the file cannot be written.
bool WriteIniValues(const QString& file, const QList<IniValue>& values);

// Why `file` cannot serve as a settings file: it exists but is not a regular
// file (a folder, a device, a pipe...), which a rewrite would replace. Empty
// when it can, a missing file included. The routines here read such a path as
// a missing file and never write it.
QString IniFileProblem(const QString& file);

// Removes the key from the section. True also when there was nothing to remove.
bool DeleteIniKey(const QString& file, const QString& section, const QString& key);

// Removes the section header and every line up to the next section. True also when
// there was nothing to remove.
bool EraseIniSection(const QString& file, const QString& section);

// In one rewrite: removes the section `removed` and renames each section named
// first in `renames` to the second name, in place, keys untouched. False, with the
// file untouched, when a new name cannot be stored or the file cannot be written.
bool MoveIniSections(const QString& file, const QString& removed,
                     const QList<std::pair<QString, QString>>& renames);

// The sections in file order, each once, spelled as in the file.
QStringList IniSectionNames(const QString& file);

} // namespace mirel
