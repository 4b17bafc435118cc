/*
 * Checks and flattens the free-text window's input. A blank text gets a kind-2 warning through the
 * prompter.
 */
#include "core/lookup/MemoText.h"

#include "core/base/Prompter.h"
#include "core/base/Text.h"

namespace mirel {

bool AcceptMemoText(Prompter& prompter, const QString& text) {
    if (!IsBlank(text))
        return true;
    ShowMessageKind(prompter, 2, QStringLiteral("Isian masih kosong !"));
    return false;
}

QString OneLineText(const QString& text) {
    QString t = text;
    // "\r\n" is replaced first, so a Windows line break becomes one blank, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

} // namespace mirel
