/*
 * Implements the Prompter calls with Qt's standard dialogs, all opened over the widget given at
 * construction or through setParent. Information and warning boxes beep first and report true. A
 * confirmation is true only for Yes, and No is its default button. The folder, file and text
 * prompts return nullopt when cancelled.
 */
#include "ui/common/GuiPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace mirel::ui {

bool GuiPrompter::message(Kind kind, const QString& raw) {
    // The system's texts break lines with CR LF; a label wants a plain line feed.
    QString text = raw;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    switch (kind) {
    case Kind::Information:
        QApplication::beep();
        QMessageBox::information(parent_, QStringLiteral("Informasi"), text);
        return true;
    case Kind::Warning:
        QApplication::beep();
        QMessageBox::warning(parent_, QStringLiteral("Perhatian"), text);
        return true;
    case Kind::Confirmation:
        return QMessageBox::question(parent_, QStringLiteral("Konfirmasi"), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }
    // Reached only for a Kind value outside the three cases.
    return false;
}

std::optional<QString> GuiPrompter::chooseFolder(const QString& title, const QString& start) {
    const QString dir = QFileDialog::getExistingDirectory(parent_, title, start);
    // Cancelling the folder or file dialog gives an empty string, which is mapped to nullopt.
    return dir.isEmpty() ? std::nullopt : std::optional<QString>(dir);
}

std::optional<QString> GuiPrompter::chooseFile(const QString& title, const QString& filter, bool forSave,
                                               const QString& proposed) {
    const QString f = forSave ? QFileDialog::getSaveFileName(parent_, title, proposed, filter)
                              : QFileDialog::getOpenFileName(parent_, title, proposed, filter);
    return f.isEmpty() ? std::nullopt : std::optional<QString>(f);
}

std::optional<QString> GuiPrompter::inputText(const QString& title, const QString& label, const QString& initial) {
    bool ok = false;
    const QString t = QInputDialog::getText(parent_, title, label, QLineEdit::Normal, initial, &ok);
    // An accepted empty text is still a value; only cancelling gives nullopt.
    return ok ? std::optional<QString>(t) : std::nullopt;
}

} // namespace mirel::ui
