#pragma once
// The settings entry reachable from the login's "Setting" button: the stored
// connection entries, added or edited through the connection-entry window.
#include "ui/common/FormTemplate.h"

class QListWidget;
class QPushButton;

namespace mirel::ui {

class ConnectionListWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit ConnectionListWindow(DataModule& dm, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // Opens the entry window for the section; writes it back when it was saved.
    void editEntry(int index, bool isNew);

private:
    void reload();

    QListWidget* list_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* close_;
};

} // namespace mirel::ui
