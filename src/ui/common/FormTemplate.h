#pragma once
// The base of every window of the program: fixed formats, Enter moving to the
// next field, Escape closing through the window's close question, required fields
// painted yellow, the stored customisation of captions and display names
// (label_form) with an administrator's right-click to change them, and the
// required-field check Cek_Validasi. Conventions: see WindowConventions.h.
#include <QDialog>
#include <QList>

namespace mirel {
class DataModule;
}

namespace mirel::ui {

class FormTemplate : public QDialog {
    Q_OBJECT
public:
    FormTemplate(DataModule& dm, const QString& name, QWidget* parent = nullptr);

    DataModule& dm() { return dm_; }

    // True when every required field is filled; otherwise one warning lists the
    // missing ones, they are painted yellow and the last of them has the focus.
    bool Cek_Validasi();

    // An administrator's change of the control's caption, tag, display name or
    // column titles, stored in label_form at once.
    void customizeControl(QWidget* control);
    // Right-clicks on the control (an edit or a grid) open customizeControl for
    // administrators; labels get this in FormCreate.
    void attachCustomization(QWidget* control);

    // Paints every required edit, memo, amount and combo box yellow.
    void paintRequiredFields();

    // The window's components in component order (depth first, creation order),
    // without the parts inside composite controls and without child windows.
    QList<QWidget*> components() const;

    // Escape and the frame's close button come here: closes when FormCloseQuery allows.
    void reject() override;

protected:
    // The template's creation steps; a derived window calls it at the end of its
    // constructor, once its controls exist.
    void FormCreate();
    // Asked before the window closes without accept(); false keeps it open.
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStoredCustomization();
    bool currentUserIsAdmin();

    DataModule& dm_;
};

} // namespace mirel::ui
