#pragma once
// Tfr_LoginBPR: the program's first window. Picks a stored connection, takes the
// user and password and runs the login; its result tells the program whether to
// open the main window (LoggedIn) or to end.
#include "core/app/Login.h"
#include "ui/common/FormTemplate.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mirel::ui {

class UpdateRunner;

class LoginWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit LoginWindow(DataModule& dm, QWidget* parent = nullptr);

    // How the window's run ended; Stay while it is open or after Cancel.
    LoginOutcome outcome() const { return outcome_; }
    // "MIREL :: Aplikasi Mirel Ver.<version>", the caption of this window.
    QString applicationTitle() const { return title_; }

    QLineEdit* userEdit() const { return user_; }
    QLineEdit* passwordEdit() const { return password_; }
    QComboBox* connectionList() const { return connections_; }
    QPushButton* loginButton() const { return ok_; }
    QPushButton* configButton() const { return config_; }
    QPushButton* checkUpdateButton() const { return checkUpdate_; }
    UpdateRunner* updater() const { return updater_; }
    QFrame* titlePanel() const { return titlePanel_; }

    void runLogin();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillConnections(int selected, const QStringList& names);
    void loadFields(int index);
    void updateDefaultButton();
    void openSettings();
    bool handleShortcut(QKeyEvent* event);

    LoginService login_;
    LoginOutcome outcome_ = LoginOutcome::Stay;
    QString title_;
    QFrame* titlePanel_;
    QFrame* fieldsPanel_;
    QLabel* logo_;
    QLabel* version_;
    QLabel* notice_;
    QLineEdit* user_;
    QLineEdit* password_;
    QComboBox* connections_;
    QLineEdit* server_;
    QLineEdit* port_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* config_;
    QPushButton* checkUpdate_;
    UpdateRunner* updater_;
};

} // namespace mirel::ui
