#pragma once
#include <QDialog>

namespace mirel {
struct FormButton;
}

namespace mirel::ui {

// Stands in for a report form's list window until that window is built: it
// names the form and closes.
class FormPlaceholderWindow final : public QDialog {
    Q_OBJECT
public:
    FormPlaceholderWindow(const FormButton& form, QWidget* parent = nullptr);
};

} // namespace mirel::ui
