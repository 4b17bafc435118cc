/*
 * Declares the dialog-backed Prompter; its only state is the parent widget its dialogs open over.
 */
#pragma once
#include "core/base/Prompter.h"

class QWidget;

namespace mirel::ui {

// Real dialogs for the engine's messages and questions.
class GuiPrompter final : public Prompter {
public:
    explicit GuiPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    // Dialogs opened after this call use the new parent; null gives parentless dialogs.
    void setParent(QWidget* parent) { parent_ = parent; }

    bool message(Kind kind, const QString& text) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
    std::optional<QString> chooseFile(const QString& title, const QString& filter, bool forSave,
                                      const QString& proposed) override;
    std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) override;

private:
    // Not deleted by this class; may be null.
    QWidget* parent_;
};

} // namespace mirel::ui
