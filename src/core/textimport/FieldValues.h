#pragma once
// One field of a regulator file read back as the value of its column: the
// reading side of the file's renderings. Texts come back as written; numbers
// plain or grouped ("1,234,567.46" is the number it renders); dates as
// "yyyyMMdd" or the short date "MM/dd/yyyy"; a blank number is 0 and a blank
// date day zero (1899-12-30).
#include "core/forms/FormDecl.h"

#include <QByteArray>
#include <QString>
#include <string_view>

namespace mirel::textimport {

// Appends the column's value for `field` (UTF-8, trimmed by the caller where
// the file format trims) to a tab-separated load row. Empty when it fits the
// column; otherwise why not, and nothing is appended.
QString AppendFieldValue(QByteArray& row, const forms::ColumnDecl& column, std::string_view field);

// Blanks at both ends removed: what the file format trims from a field.
std::string_view TrimmedField(std::string_view field);

} // namespace mirel::textimport
