#pragma once
// The free-text window (`Tfr_AddMemo`): one line of text the caller asks for.
#include <QString>

namespace mirel {

class Prompter;

// "Ok": a blank text is refused with a warning (false: the window stays).
bool AcceptMemoText(Prompter& prompter, const QString& text);

// The text as one line: line breaks (pasted text) become blanks.
QString OneLineText(const QString& text);

} // namespace mirel
