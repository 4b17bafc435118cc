/*
 * Finds the first UTF-16 unit that the regulator's file cannot carry, and counts characters with
 * each surrogate pair taken as one.
 */
#include "core/base/FileField.h"

namespace mirel {

qsizetype FileFieldBreakAt(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (BreaksFileField(text[i].unicode()))
            return i;
    return -1;
}

qsizetype CharacterCount(QStringView text) {
    qsizetype n = text.size();
    // A lone surrogate, without its partner, still counts as one character.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
            --n, ++i;
    return n;
}

} // namespace mirel
