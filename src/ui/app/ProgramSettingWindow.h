#pragma once
// Tfr_ProgramSetting: the grid colours, the update fields and the stored
// connection entries, behind the login's "Setting" button. Status 0 untouched,
// 1 changed, 2 saved; connection entries are written when New, Edit or Delete
// completes, the rest only by Save.
#include "core/app/ProgramSetting.h"
#include "ui/common/FormTemplate.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mirel::ui {

class ColourBox;

class ProgramSettingWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit ProgramSettingWindow(DataModule& dm, QWidget* parent = nullptr);

    int status() const { return status_; }

    ColourBox* colourBox(const QString& name) const;
    QLineEdit* field(const QString& name) const;
    QComboBox* connectionList() const { return connectionList_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool FormCloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramSettingFields fields() const;
    void setFields(const ProgramSettingFields& f);
    // Opens the connection-entry window on the row; stores what it saved.
    void openEntry(int row, bool isNew);
    void showConnections(int selected);
    void showDetails(int row);

    int status_ = 0;
    ProgramConnections connections_;
    QLineEdit* gridRow_;
    QComboBox* connectionList_;
    QPushButton* new_;
    QPushButton* edit_;
    QPushButton* delete_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace mirel::ui
