#pragma once
#include <QMenu>
#include <functional>

namespace mirel {
class DataModule;
}

namespace mirel::ui {

// The main window's "Setting" menu: records per file, skins, the screen
// time-out and the users' rights.
class SettingMenu final : public QMenu {
    Q_OBJECT
public:
    // skinChanged runs after a skin item or Skin On/Off has been applied.
    SettingMenu(DataModule& dm, std::function<void()> skinChanged, QWidget* parent);

private:
    void editMaxRecords();
    void switchSkin(bool on);
    void chooseSkin(const QString& name);
    void editScreenTimeOut();
    void openUserAdministrator();

    DataModule& dm_;
    std::function<void()> skinChanged_;
};

} // namespace mirel::ui
