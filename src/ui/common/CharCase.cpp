/*
 * Line-edit helpers: SetCharCase rewrites edited text into one letter case, and SetDigitsOnly
 * installs a validator for digits and dots.
 */
#include "ui/common/CharCase.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace mirel::ui {

void SetCharCase(QLineEdit* edit, CharCase charCase) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, charCase](const QString& text) {
        const QString cased = charCase == CharCase::Upper ? text.toUpper() : text.toLower();
        // textEdited is not emitted for setText, so the rewrite cannot loop; text already in case
        // is left untouched.
        if (cased == text)
            return;
        // setText moves the cursor to the end, so the old position is restored.
        const int pos = edit->cursorPosition();
        edit->setText(cased);
        edit->setCursorPosition(pos);
    });
}

void SetDigitsOnly(QLineEdit* edit) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
}

} // namespace mirel::ui
