/*
 * Keeps the regulator's field and record separators out of exported values and out of a typed
 * letter number.
 */
#include "core/export/Separators.h"

#include "core/base/FileField.h"

namespace mirel::exports {

int ReplaceSeparators(QString& text, qsizetype from) {
    // Reading first keeps the common case (nothing to replace) from copying the text.
    if (!HoldsSeparator(QStringView(text).mid(from)))
        return 0;
    int replaced = 0;
    QChar* data = text.data();
    // Characters before `from` are left alone; for example "a|b|c" with from 2 becomes "a|b?c" and
    // the function returns 1.
    for (qsizetype i = from; i < text.size(); ++i) {
        if (IsSeparator(data[i].unicode())) {
            data[i] = QLatin1Char('?');
            ++replaced;
        }
    }
    return replaced;
}

bool HoldsSeparator(QStringView text) {
    for (QChar c : text)
        if (IsSeparator(c.unicode()))
            return true;
    return false;
}

QString SeparatorFreePattern() {
    return QStringLiteral("[^|\\r\\n]*");
}

// The checks run in this order and the first failing one gives the message, so a letter holding
// "|" is reported for the separator even when it is also too long.
QString LetterNumberProblem(const QString& letter) {
    if (HoldsSeparator(letter))
        return QStringLiteral("No Surat tidak boleh berisi tanda \"|\" atau pindah baris...!");
    if (FileFieldBreakAt(letter) >= 0)
        return QStringLiteral("No Surat tidak boleh berisi karakter kontrol...!");
    if (CharacterCount(letter) > kLetterNumberWidth)
        return QStringLiteral("No Surat lebih dari %1 karakter...!").arg(kLetterNumberWidth);
    return {};
}

} // namespace mirel::exports
