#pragma once
// The regulator files are Windows-1252 text. A character that code page cannot
// hold is written as "?" and counted, so the export can tell the user where.
#include <QByteArray>
#include <QStringView>

namespace mirel::exports {

// Appends `text` to `out` in Windows-1252; returns how many characters became
// "?" (a character outside the Basic Multilingual Plane counts once).
int AppendWindows1252(QByteArray& out, QStringView text);

// The character of one Windows-1252 byte: the reverse of the writing above.
char16_t Windows1252Char(unsigned char byte);

} // namespace mirel::exports
