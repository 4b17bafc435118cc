#pragma once
// The regulator files are Windows-1252 text; the server sends stored text as
// UTF-8. A character that code page cannot hold is written as "?" and counted,
// so the export can tell the user where.
#include "core/export/LineBuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace mirel::exports {

// What writing one piece of text put "?" in place of.
struct WrittenText {
    int outsideCodePage = 0; // a character outside the Basic Multilingual Plane counts once
    int separators = 0;      // "|", CR and LF of a field's stored text
};

// How stored text goes into a field. The format has no escape, so "|", CR and
// LF become "?"; a stripped field first loses what StripSeparators removes.
enum class FieldText { AsStored, Stripped };

// Appends `text` to `out` in Windows-1252; returns how many characters became "?".
int AppendWindows1252(QByteArray& out, QStringView text);

// The character of one Windows-1252 byte: the reverse of the writing above.
char16_t Windows1252Char(unsigned char byte);

// Appends a field's stored text as the server sent it.
WrittenText AppendFieldText(LineBuffer& out, QByteArrayView utf8, FieldText how);

} // namespace mirel::exports
