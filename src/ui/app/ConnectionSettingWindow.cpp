/*
 * Edits one connection entry in a modal form. The form holds a Server group and a Database group
 * of line edits built from two field tables, plus Test Connection and Online check boxes. status_
 * tracks the form: setForm resets it to 0, any typed edit or toggle sets 1, and a save that
 * AcceptConnectionForm approves sets 2 and accepts the dialog. Closing asks to drop changes only
 * at status 1, and savedForm returns data only at status 2. form and setForm find fields by the
 * object names in the tables, so those names must stay in step.
 */
#include "ui/app/ConnectionSettingWindow.h"

#include "ui/common/CharCase.h"
#include "core/base/Prompter.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {
// One table row: object name, caption, placeholder, whether input is hidden, and an optional case
// the field forces on typed text.
struct ConnectionField {
    const char* name;
    const char* label;
    const char* hint;
    bool masked;
    std::optional<CharCase> charCase;
};

// The fields in their order; label = caption beside the field.
const ConnectionField kServerFields[] = {
    {"con_name", "Nama Koneksi", "Nama Koneksi", false, CharCase::Upper},
    {"db_host", "IP Server", "IP Server", false, CharCase::Lower},
    {"db_port", "Port", "Port Database Server", false, std::nullopt},
    {"db_host_id", "Host ID", "Server ID", false, CharCase::Upper},
    {"db_ip_vpn", "Host IP VPN", "IP VPN Server", false, CharCase::Upper},
};
// User and password are masked and have no case forcing, so their text is kept exactly as typed.
const ConnectionField kDatabaseFields[] = {
    {"db_name_slik", "Database Slik", "Nama Database Mirel", false, CharCase::Lower},
    {"db_name_core", "Database Core", "Nama Database Core", false, CharCase::Lower},
    {"db_username", "User", "Nama User Database", true, std::nullopt},
    {"db_password", "Password", "Password Database", true, std::nullopt},
};
} // namespace

ConnectionSettingWindow::ConnectionSettingWindow(DataModule& dm, int index, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_SettingKoneksi"), parent), index_(index),
      testConnection_(new QCheckBox(QStringLiteral("Test Connection"), this)),
      online_(new QCheckBox(QStringLiteral("Online"), this)), test_(new QPushButton(QStringLiteral("Test"), this)),
      save_(new QPushButton(QStringLiteral("Save"), this)), cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setWindowTitle(QStringLiteral("Setting Koneksi Database"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(12);

    // Generic lambda so one body serves both arrays; each row gets a line edit, plus a label named
    // "lb_" followed by the field name and buddied to it, so its mnemonic focuses the field.
    auto addGroup = [&](const QString& title, const auto& specs) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setHorizontalSpacing(12);
        for (const ConnectionField& s : specs) {
            QLineEdit* e = addField(QString::fromLatin1(s.name), QString::fromLatin1(s.hint), s.masked);
            if (s.charCase)
                SetCharCase(e, *s.charCase);
            auto* label = new QLabel(QString::fromLatin1(s.label), box);
            label->setObjectName(QStringLiteral("lb_") + QString::fromLatin1(s.name));
            label->setBuddy(e);
            form->addRow(label, e);
        }
        layout->addWidget(box);
        return box;
    };
    addGroup(QStringLiteral("Server"), kServerFields);
    addGroup(QStringLiteral("Database"), kDatabaseFields);
    // Done after both groups exist, because field() finds the port edit by its object name.
    SetDigitsOnly(field(QStringLiteral("db_port")));

    testConnection_->setObjectName(QStringLiteral("chk_test_koneksi"));
    // Both boxes start checked; setForm overwrites them with the stored values.
    testConnection_->setChecked(true);
    online_->setObjectName(QStringLiteral("chk_online"));
    online_->setChecked(true);
    auto* checks = new QHBoxLayout;
    checks->addWidget(testConnection_);
    checks->addWidget(online_);
    checks->addStretch();
    layout->addLayout(checks);

    test_->setObjectName(QStringLiteral("bt_test"));
    save_->setObjectName(QStringLiteral("bt_save"));
    cancel_->setObjectName(QStringLiteral("bt_cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(test_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    FormCreate();

    // textEdited fires only on user typing, not on setText, so setForm does not mark the form
    // changed.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { status_ = 1; });
    // toggled also fires on setChecked from code; setForm clears status_ afterwards to undo that.
    for (QCheckBox* c : {testConnection_, online_})
        connect(c, &QCheckBox::toggled, this, [this] { status_ = 1; });
    connect(test_, &QPushButton::clicked, this, [this] {
        // Tests what is on screen now, unsaved edits included, not what is stored for index_.
        TestConnectionEntry(this->dm().prompter(), this->dm().session().FileIni, index_, form().entry);
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        // When AcceptConnectionForm refuses, the window stays open with its status unchanged.
        if (!AcceptConnectionForm(this->dm().prompter(), this->dm().session().FileIni, index_, form()))
            return;
        // Set before accept, so a close query made during accept sees the form as saved and asks
        // nothing.
        status_ = 2;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &ConnectionSettingWindow::reject);
}

QLineEdit* ConnectionSettingWindow::addField(const QString& name, const QString& hint, bool masked) {
    auto* e = new QLineEdit(this);
    MarkField(e, name, hint);
    e->setPlaceholderText(hint);
    e->setMinimumWidth(220);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QLineEdit* ConnectionSettingWindow::field(const QString& name) const { return findChild<QLineEdit*>(name); }

std::optional<ConnectionForm> ConnectionSettingWindow::savedForm() const {
    // Any other status, e.g. after Cancel, yields nullopt.
    return status_ == 2 ? std::optional(form()) : std::nullopt;
}

ConnectionForm ConnectionSettingWindow::form() const {
    ConnectionForm f;
    // Reads each field by name and trims it; a name not in the tables would make findChild return
    // null.
    auto v = [this](const char* n) { return field(QString::fromLatin1(n))->text().trimmed(); };
    f.entry.name = v("con_name");
    f.entry.host = v("db_host");
    f.entry.port = v("db_port");
    f.entry.databaseName = v("db_name_slik");
    f.entry.databaseCore = v("db_name_core");
    f.entry.id = v("db_host_id");
    f.entry.hostVPN = v("db_ip_vpn");
    // User and password are read untrimmed, so leading or trailing blanks stay part of them.
    f.entry.userName = field(QStringLiteral("db_username"))->text();
    f.entry.password = field(QStringLiteral("db_password"))->text();
    // Online is stored as "Y" or "N".
    f.entry.online = online_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    f.testConnection = testConnection_->isChecked();
    return f;
}

void ConnectionSettingWindow::setForm(const ConnectionForm& f) {
    auto set = [this](const char* n, const QString& text) { field(QString::fromLatin1(n))->setText(text); };
    set("con_name", f.entry.name);
    set("db_host", f.entry.host);
    set("db_port", f.entry.port);
    set("db_name_slik", f.entry.databaseName);
    set("db_name_core", f.entry.databaseCore);
    set("db_host_id", f.entry.id);
    set("db_ip_vpn", f.entry.hostVPN);
    set("db_username", f.entry.userName);
    set("db_password", f.entry.password);
    // Any stored value other than "Y" leaves Online unchecked.
    online_->setChecked(f.entry.online == QLatin1String("Y"));
    testConnection_->setChecked(f.testConnection);
    // Reset last, because the setChecked calls above fire toggled and set status_ to 1.
    status_ = 0;
}

bool ConnectionSettingWindow::FormCloseQuery() {
    // Status 0 or 2 closes freely; status 1 closes only when the user confirms dropping the
    // changes.
    return status_ != 1 || ShowMessageKind(dm().prompter(), 3, QStringLiteral("Batalkan perubahan data ?"));
}

} // namespace mirel::ui
