/*
 * Login dialog: a side panel with logo and version, user, password and connection fields, and
 * buttons for Login, Cancel, a hidden Setting, and Check Update. Choosing a connection loads its
 * server, port and user from the settings file; server and port live in hidden read-only edits
 * that still feed the login. runLogin hands the fields to login_ with callbacks for the
 * system-date dialog and the schema upgrade, then maps the result to staying, ending the program
 * or accepting. outcome_ keeps that result for the caller, and UpdateRunner's endProgram signal
 * can end the dialog at any time.
 */
#include "ui/app/LoginWindow.h"

#include "ui/app/ProgramSettingWindow.h"
#include "ui/app/SystemDateWindow.h"
#include "ui/app/UpdateRunner.h"
#include "core/update/ManualCheck.h"
#include "ui/common/CharCase.h"
#include "core/base/Prompter.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"
#include "core/schema/SchemaUpgrade.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {
// The bank's logo beside the program: the first of these that exists.
QString logoFile(const QString& folder, std::initializer_list<const char*> names) {
    // Returns the first name in list order that exists under folder; an empty result means no
    // logo.
    for (const char* n : names) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(n));
        if (QFile::exists(path))
            return path;
    }
    return {};
}

// Rules are keyed by object names, so renaming a widget silently drops its styling.
const char* kStyle = R"(
QFrame#sidePanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #163a69); }
QFrame#sidePanel QLabel { color: white; }
QLabel#lb_app_name { font-size: 26px; font-weight: 700; letter-spacing: 2px; }
QLabel#lb_app_subtitle { color: #d7e3f4; }
QLabel#Version { color: #c6d6ee; }
QLabel#lb_notice { color: #c6d6ee; font-size: 11px; }
QFrame#sPanel0 { background: #1f4e8c; }
QFrame#sPanel0 QLabel { color: white; font-weight: 600; }
QLabel#lb_welcome { font-size: 16px; font-weight: 600; color: #1f2d3d; }
QLabel#lb_hint { color: #5b6b7c; }
QFrame#line_buttons { color: #d5dce4; }
QPushButton#bt_ok { background: #1f4e8c; color: white; border: 1px solid #163a69; border-radius: 4px;
                    padding: 5px 16px; font-weight: 600; }
QPushButton#bt_ok:hover { background: #2a5fa8; }
QPushButton#bt_ok:disabled { background: #9fb3cc; border-color: #9fb3cc; }
)";
} // namespace

LoginWindow::LoginWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_LoginBPR"), parent), login_(dm), titlePanel_(new QFrame(this)),
      fieldsPanel_(new QFrame(this)), logo_(new QLabel(this)), version_(new QLabel(this)), notice_(new QLabel(this)),
      user_(new QLineEdit(this)), password_(new QLineEdit(this)), connections_(new QComboBox(this)),
      server_(new QLineEdit(this)), port_(new QLineEdit(this)), ok_(new QPushButton(QStringLiteral("Login"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      config_(new QPushButton(QStringLiteral("Setting"), this)),
      checkUpdate_(new QPushButton(QStringLiteral("Check Update"), this)),
      updater_(new UpdateRunner(dm, this)) {
    setStyleSheet(QString::fromLatin1(kStyle));
    const Session& s = dm.session();

    // Title panel, hidden until Ctrl+F3.
    titlePanel_->setObjectName(QStringLiteral("sPanel0"));
    // The close button only hides the panel; Ctrl+F3 brings it back.
    auto* hideTitle = new QToolButton(titlePanel_);
    hideTitle->setObjectName(QStringLiteral("bt_hide_title"));
    hideTitle->setText(QStringLiteral("\u2715"));
    hideTitle->setAutoRaise(true);
    auto* titleCaption = new QLabel(QStringLiteral("Login"), titlePanel_);
    titleCaption->setObjectName(QStringLiteral("lb_title"));
    auto* titleRow = new QHBoxLayout(titlePanel_);
    titleRow->setContentsMargins(8, 4, 8, 4);
    titleRow->addWidget(hideTitle);
    titleRow->addWidget(titleCaption, 1);
    titlePanel_->setVisible(false);
    connect(hideTitle, &QToolButton::clicked, titlePanel_, &QFrame::hide);

    // Side panel: logo, program name and version.
    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("sidePanel"));
    side->setFixedWidth(210);
    logo_->setObjectName(QStringLiteral("ProgramIcon"));
    logo_->setAlignment(Qt::AlignCenter);
    // The logo shows only when one of these files exists in the application folder, scaled to fit
    // 150x110 with its aspect ratio kept.
    const QString logoPath = logoFile(s.FolderAplikasi, {"logoNIRWA.png", "logo_bpr.jpg"});
    if (!logoPath.isEmpty())
        logo_->setPixmap(QPixmap(logoPath).scaled(150, 110, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo_->setVisible(!logoPath.isEmpty());
    auto* appName = new QLabel(QStringLiteral("MIREL"), side);
    appName->setObjectName(QStringLiteral("lb_app_name"));
    appName->setAlignment(Qt::AlignCenter);
    auto* subtitle = new QLabel(QStringLiteral("Laporan Bulanan BPR"), side);
    subtitle->setObjectName(QStringLiteral("lb_app_subtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    version_->setObjectName(QStringLiteral("Version"));
    version_->setText(QStringLiteral("Versi ") + GetAppVersion());
    version_->setAlignment(Qt::AlignCenter);
    notice_->setObjectName(QStringLiteral("lb_notice"));
    notice_->setText(QStringLiteral("Digunakan oleh bank pemilik logo di atas"));
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setVisible(!logoFile(s.FolderAplikasi, {"logoNIRWA.jpg", "logo_bpr.jpg"}).isEmpty());
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(16, 28, 16, 18);
    sideLayout->addWidget(logo_);
    sideLayout->addWidget(appName);
    sideLayout->addWidget(subtitle);
    sideLayout->addStretch();
    sideLayout->addWidget(version_);
    sideLayout->addWidget(notice_);

    // Fields.
    fieldsPanel_->setObjectName(QStringLiteral("sPanel3"));
    MarkField(user_, QStringLiteral("log_user"), QStringLiteral("User ID"));
    SetCharCase(user_, CharCase::Lower);
    MarkField(password_, QStringLiteral("log_password"), QStringLiteral("Password Case Sensitif"));
    password_->setEchoMode(QLineEdit::Password);
    MarkField(connections_, QStringLiteral("cb_db"), QStringLiteral("Koneksi"));
    MarkField(server_, QStringLiteral("log_server"), QStringLiteral("Server"));
    MarkField(port_, QStringLiteral("log_port"), QStringLiteral("Port"));
    // Server and port are filled only from the chosen connection, never typed, yet runLogin and
    // updateDefaultButton still read them.
    for (QLineEdit* hidden : {server_, port_}) {
        hidden->setReadOnly(true);
        hidden->setVisible(false);
    }
    user_->setPlaceholderText(QStringLiteral("nama user"));
    password_->setPlaceholderText(QStringLiteral("password"));
    // The list is typed as QWidget* because its three elements have different widget types.
    for (QWidget* w : std::initializer_list<QWidget*>{user_, password_, connections_})
        w->setMinimumHeight(30);
    auto* welcome = new QLabel(QStringLiteral("Selamat datang"), fieldsPanel_);
    welcome->setObjectName(QStringLiteral("lb_welcome"));
    auto* hint = new QLabel(QStringLiteral("Masuk dengan user dan password anda."), fieldsPanel_);
    hint->setObjectName(QStringLiteral("lb_hint"));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    // Each caption label gets its object name and is buddied to its field, so the label's mnemonic
    // moves focus there.
    auto addRow = [&](const char* name, const char* text, QWidget* field) {
        auto* label = new QLabel(QString::fromLatin1(text), fieldsPanel_);
        label->setObjectName(QString::fromLatin1(name));
        label->setBuddy(field);
        form->addRow(label, field);
    };
    addRow("Label1", "User ID", user_);
    addRow("Label2", "Password", password_);
    addRow("Label3", "Koneksi", connections_);
    auto* fieldsLayout = new QVBoxLayout(fieldsPanel_);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->setSpacing(6);
    fieldsLayout->addWidget(welcome);
    fieldsLayout->addWidget(hint);
    fieldsLayout->addSpacing(14);
    fieldsLayout->addLayout(form);

    ok_->setObjectName(QStringLiteral("bt_ok"));
    cancel_->setObjectName(QStringLiteral("bt_cancel"));
    config_->setObjectName(QStringLiteral("bt_config"));
    // Hidden until Ctrl+F6 reveals it.
    config_->setVisible(false);
    checkUpdate_->setObjectName(QStringLiteral("bt_cek_update"));
    checkUpdate_->setToolTip(QStringLiteral("Check Update"));
    ok_->setMinimumWidth(96);
    cancel_->setMinimumWidth(96);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(checkUpdate_);
    buttons->addWidget(config_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(24, 24, 24, 18);
    main->addWidget(fieldsPanel_);
    main->addStretch();
    main->addWidget(server_);
    main->addWidget(port_);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_buttons"));
    line->setFrameShape(QFrame::HLine);
    main->addWidget(line);
    main->addSpacing(6);
    main->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(side);
    body->addLayout(main, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(titlePanel_);
    outer->addLayout(body, 1);
    setFixedSize(600, 300);

    FormCreate();

    // Done after FormCreate and before the signals are connected; fillConnections loads the
    // selected entry's fields itself.
    const ConnectionChoice choice = PrepareLoginSettings(s);
    fillConnections(choice.selected, choice.names);
    // The title is kept in title_ as well as shown.
    title_ = QApplication::applicationName() + QStringLiteral(" Ver.") + GetAppVersion();
    setWindowTitle(title_);

    // The index is -1 while the combo is empty, and loadFields is skipped then.
    connect(connections_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            loadFields(i);
    });
    // Every field the default-button rule reads re-checks it; a connection change reaches it
    // through setText on server, port and user.
    for (QLineEdit* e : {server_, port_, user_, password_})
        connect(e, &QLineEdit::textChanged, this, &LoginWindow::updateDefaultButton);
    connect(ok_, &QPushButton::clicked, this, &LoginWindow::runLogin);
    connect(cancel_, &QPushButton::clicked, this, &LoginWindow::reject);
    connect(config_, &QPushButton::clicked, this, &LoginWindow::openSettings);
    // The filter lets Ctrl+F6 and Ctrl+F3 work while the Setting button has focus, since the
    // button would otherwise take the key press.
    config_->installEventFilter(this);
    connect(checkUpdate_, &QPushButton::clicked, this, [this] {
        // The manual update starts only when OpenForManualCheck approves it for the current
        // connection index.
        if (update::OpenForManualCheck(this->dm(), connections_->currentIndex()))
            updater_->startManual();
    });
    // Ending from the updater sets EndProgram before rejecting, so the caller can tell it apart
    // from Cancel, which leaves outcome_ as it was.
    connect(updater_, &UpdateRunner::endProgram, this, [this] {
        outcome_ = LoginOutcome::EndProgram;
        done(QDialog::Rejected);
    });
    // Sets the first state for the fields just loaded, before any text is edited.
    updateDefaultButton();
}

void LoginWindow::fillConnections(int selected, const QStringList& names) {
    // The blocker stops currentIndexChanged during clear, addItems and setCurrentIndex, so
    // loadFields runs once, here, for the chosen index; signals resume when block leaves scope.
    const QSignalBlocker block(connections_);
    connections_->clear();
    connections_->addItems(names);
    connections_->setCurrentIndex(selected);
    loadFields(selected);
}

void LoginWindow::loadFields(int index) {
    // The password is not loaded and keeps whatever was typed.
    const LoginFields f = ConnectionFields(dm().session().FileIni, index);
    server_->setText(f.server);
    port_->setText(f.port);
    user_->setText(f.user);
}

void LoginWindow::updateDefaultButton() {
    // Enter triggers Login as the default only when none of the four fields is blank; e.g. an
    // entry stored without a port never makes Login the default.
    ok_->setDefault(!IsBlank(server_->text()) && !IsBlank(port_->text()) && !IsBlank(user_->text()) &&
                    !IsBlank(password_->text()));
}

void LoginWindow::showEvent(QShowEvent* event) {
    FormTemplate::showEvent(event);
    // Focus is decided in two steps; when both fields are blank the password check runs last and
    // takes focus.
    if (IsBlank(user_->text()))
        user_->setFocus();
    if (IsBlank(password_->text()))
        password_->setFocus();
}

bool LoginWindow::handleShortcut(QKeyEvent* event) {
    // Only Ctrl combinations are handled; anything else returns false and goes on to normal
    // handling.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() == Qt::Key_F6) {
        config_->setVisible(!config_->isVisible());
        return true;
    }
    if (event->key() == Qt::Key_F3) {
        titlePanel_->setVisible(!titlePanel_->isVisible());
        return true;
    }
    return false;
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    // Keys not taken as shortcuts still reach FormTemplate's handling.
    if (!handleShortcut(event))
        FormTemplate::keyPressEvent(event);
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps a handled shortcut from reaching the button.
    if (watched == config_ && event->type() == QEvent::KeyPress && handleShortcut(static_cast<QKeyEvent*>(event)))
        return true;
    return FormTemplate::eventFilter(watched, event);
}

void LoginWindow::openSettings() {
    {
        ProgramSettingWindow settings(dm(), this);
        settings.exec();
    }
    // Entries may have been added or renamed, so both names and selection are read fresh from the
    // file.
    const ConnectionChoice choice = ReadConnectionChoice(dm().session().FileIni);
    fillConnections(choice.selected, choice.names);
}

void LoginWindow::runLogin() {
    // Server and port come from the hidden edits filled by loadFields.
    const LoginFields fields{server_->text(), port_->text(), user_->text(), password_->text()};
    LoginResult r;
    try {
        // The first callback shows the system-date window and reports whether it was accepted; the
        // second runs EnsureCurrentSchema on the working database.
        r = login_.login(
            connections_->currentIndex(), fields,
            [this] {
                SystemDateWindow date(dm(), this);
                return date.exec() == QDialog::Accepted;
            },
            [this] { return EnsureCurrentSchema(dm()); });
        // The update check runs only when the result asks for it; a started setup turns any
        // outcome into EndProgram.
        if (r.runUpdateCheck && updater_->checkNow() == update::UpdateEnd::SetupStarted)
            r.outcome = LoginOutcome::EndProgram;
    } catch (const db::DbError& e) {
        // A database error is shown, the dialog stays open and outcome_ keeps its old value.
        ShowMessageKind(dm().prompter(), 2, e.message());
        return;
    }
    // Stored before acting, so the caller reads the same outcome after done() ends the dialog.
    outcome_ = r.outcome;
    switch (r.outcome) {
    case LoginOutcome::Stay:
        // The result decides whether the user and password are wiped and whether the password
        // field takes focus.
        if (r.clearUserAndPassword) {
            user_->clear();
            password_->clear();
        }
        if (r.focusPassword)
            password_->setFocus();
        break;
    case LoginOutcome::EndProgram:
        done(QDialog::Rejected);
        break;
    case LoginOutcome::LoggedIn:
        // The password is wiped and the inputs disabled before accepting, so nothing can be
        // changed or re-sent while the dialog closes.
        password_->clear();
        fieldsPanel_->setEnabled(false);
        ok_->setEnabled(false);
        cancel_->setEnabled(false);
        done(QDialog::Accepted);
        break;
    }
}

} // namespace mirel::ui
