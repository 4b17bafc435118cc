#pragma once
#include "ui/common/FormTemplate.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace mirel::ui {

// `Tfr_AddMemo`: one line of free text under the caller's caption. Status 2 =
// confirmed with a non-blank text.
class AddMemoWindow final : public FormTemplate {
    Q_OBJECT
public:
    AddMemoWindow(DataModule& dm, const QString& caption, const QString& text, QWidget* parent = nullptr);

    int status() const { return status_; }
    QString text() const;
    // The text when the window ended confirmed (Status 2).
    std::optional<QString> confirmedText() const;
    QLineEdit* textField() const { return memo_; }

    void confirm(); // "Ok"

private:
    int status_ = 0;
    QLineEdit* memo_;
    QPushButton* ok_;
    QPushButton* close_;
};

} // namespace mirel::ui
