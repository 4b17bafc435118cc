#pragma once
#include "ui/common/FormTemplate.h"
#include "core/users/Holders.h"
#include "core/users/Rights.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mirel::ui {

// `Tfr_UserAdministrator`: the menu rights of groups and users. Every change is
// stored at once; the lists are read back after it, so they show what is stored.
class UserAdministratorWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit UserAdministratorWindow(DataModule& dm, QWidget* parent = nullptr);

    QListWidget* holderList() const { return holders_; }
    QListWidget* assignedList() const { return assigned_; }
    QListWidget* availableList() const { return available_; }
    QComboBox* copySource() const { return copySource_; }
    QCheckBox* inactiveBox() const { return inactive_; }
    QLineEdit* searchField() const { return search_; }

    void selectHolder(const QString& holder);
    void grant();       // "<"
    void revoke();      // ">"
    void grantAll();    // "<<"
    void revokeAll();   // ">>"
    void copyRights();  // "OK"
    void search(const QString& text);
    void newGroup();
    void removeGroup();
    void enrollFinger();

private:
    void fill();
    void showList(const users::HolderList& list);
    void showHolder();
    QString holder() const;
    void report(const users::RightsChange& change);
    void setEditable(bool on);

    users::Rights rights_;
    QListWidget* holders_;
    QListWidget* assigned_;
    QListWidget* available_;
    QComboBox* copySource_;
    QPushButton* copy_;
    QCheckBox* inactive_;
    QLineEdit* search_;
    QList<QWidget*> editors_;
};

} // namespace mirel::ui
