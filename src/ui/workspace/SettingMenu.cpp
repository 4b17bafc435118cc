/*
 * Builds the Setting menu as a QMenu whose actions each call one private handler, and gives every
 * action an object name so it can be found by that name. Skin items are made from Skins() in its
 * order. A skin change goes through the session's FileIni, is applied, and then the skinChanged
 * callback lets the owner restyle. The records-per-file and user-administrator handlers catch
 * db::DbError and show it as a kind 2 message, so a database failure never leaves a slot as an
 * exception.
 */
#include "ui/workspace/SettingMenu.h"

#include "core/app/Skins.h"
#include "core/base/Prompter.h"
#include "ui/common/ScreenTimeOutWindow.h"
#include "ui/users/UserAdministratorWindow.h"
#include "ui/common/SkinStyle.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/workspace/WorkspaceSettings.h"

namespace mirel::ui {

namespace {
// Creates the action and sets its object name, so the item can be looked up by name rather than by
// its visible text.
QAction* addItem(QMenu* menu, const QString& name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}
} // namespace

SettingMenu::SettingMenu(DataModule& dm, std::function<void()> skinChanged, QWidget* parent)
    : QMenu(parent), dm_(dm), skinChanged_(std::move(skinChanged)) {
    setObjectName(QStringLiteral("pm_setting"));
    connect(addItem(this, QStringLiteral("mn_max_record"), QStringLiteral("Setting Max. Record Per File")),
            &QAction::triggered, this, &SettingMenu::editMaxRecords);
    addSeparator();
    connect(addItem(this, QStringLiteral("mn_skin_on"), QStringLiteral("Skin On")), &QAction::triggered, this,
            [this] { switchSkin(true); });
    connect(addItem(this, QStringLiteral("mn_skin_off"), QStringLiteral("Skin Off")), &QAction::triggered, this,
            [this] { switchSkin(false); });
    QMenu* skins = addMenu(QStringLiteral("Skin"));
    skins->setObjectName(QStringLiteral("pm_skin"));
    // Skin items are numbered from 1 in Skins() order, so the second skin becomes mn_skin_2. The
    // name is captured by value, so each lambda still holds its skin's name after the loop ends.
    int n = 0;
    for (const Skin& s : Skins()) {
        const QString name = s.name;
        connect(addItem(skins, QStringLiteral("mn_skin_%1").arg(++n), name), &QAction::triggered, this,
                [this, name] { chooseSkin(name); });
    }
    addSeparator();
    connect(addItem(this, QStringLiteral("mn_screen_time_out"), QStringLiteral("ScreenTimeOut")), &QAction::triggered,
            this, &SettingMenu::editScreenTimeOut);
    connect(addItem(this, QStringLiteral("mn_akses_menu"), QStringLiteral("Akses Menu")), &QAction::triggered, this,
            &SettingMenu::openUserAdministrator);
}

void SettingMenu::editMaxRecords() {
    try {
        EditMaxRecordsPerFile(dm_);
    } catch (const db::DbError& e) {
        ShowMessageKind(dm_.prompter(), 2, e.message());
    }
}

void SettingMenu::switchSkin(bool on) {
    // The callback runs only after ApplySkin has finished, so the owner re-reads the palette that
    // is now in force. A menu built without a callback still applies the skin.
    ApplySkin(SwitchSkin(dm_.session().FileIni, on));
    if (skinChanged_)
        skinChanged_();
}

void SettingMenu::chooseSkin(const QString& name) {
    ApplySkin(ChooseSkin(dm_.session().FileIni, name));
    if (skinChanged_)
        skinChanged_();
}

void SettingMenu::editScreenTimeOut() {
    // The window lives on the stack and exec blocks until it closes, so the time-out dialog is
    // modal and is destroyed when this method returns.
    ScreenTimeOutWindow w(dm_, parentWidget());
    w.exec();
}

void SettingMenu::openUserAdministrator() {
    try {
        // The rights check comes first. MenuAktif is set to this form's name and the window opened
        // only when the check passes; a refusal returns from here without a message of this
        // method's own.
        if (!CheckMenuAccess(dm_, dm_.session().UserLogin, QStringLiteral("fr_UserAdministrator"),
                             QStringLiteral("User Administrator"), true))
            return;
        dm_.session().MenuAktif = QStringLiteral("fr_UserAdministrator");
        UserAdministratorWindow w(dm_, parentWidget());
        w.exec();
    } catch (const db::DbError& e) {
        ShowMessageKind(dm_.prompter(), 2, e.message());
    }
}

} // namespace mirel::ui
