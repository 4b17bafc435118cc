#pragma once
#include "ui/lookup/LookupWindow.h"
#include "core/lookup/CodeTableEditor.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace mirel::ui {

// What a caller sets before showing the code-table editor.
struct TemplateMasterDataSetup {
    CodeTableSetup table;
    QString caption;       // the window's caption, e.g. "Data Master Menu Group"
    bool showPick = true;  // the "Pilih" button (hidden for "New Group")
};

// `Tfr_TemplateMasterData`: lists, adds and edits the rows of a simple code table.
// Status 2 = a row was picked with "Pilih" (picked()).
class TemplateMasterDataWindow final : public LookupWindow {
    Q_OBJECT
public:
    // Throws LookupError when a table or column name of the setup is not plain.
    TemplateMasterDataWindow(DataModule& dm, const TemplateMasterDataSetup& setup, QWidget* parent = nullptr);

    int status() const { return status_; }
    std::optional<CodeRow> picked() const { return picked_; }

    QCheckBox* activeOnlyBox() const { return activeOnly_; }
    QGroupBox* editPanel() const { return panel_; }
    QLineEdit* codeField() const { return code_; }
    QLineEdit* nameField() const { return name_; }
    QCheckBox* activeBox() const { return active_; }
    bool changed() const { return changed_; }

    void add();       // "Tambah"
    void edit();      // "Edit"
    void save();      // "Save"
    void cancel();    // "Cancel" on the panel
    void pick();      // "Pilih"
    void sortByColumn(int column);

protected:
    bool FormCloseQuery() override;

private:
    void reload();
    void openPanel(CodeEntryMode mode, const CodeRow& row);
    void closePanel();

    CodeTableEditor editor_;
    QList<CodeRow> rows_;
    CodeEntryMode mode_ = CodeEntryMode::Add;
    QString originalCode_;
    bool changed_ = false;
    int status_ = 0;
    std::optional<CodeRow> picked_;

    QCheckBox* activeOnly_;
    QPushButton* tambah_;
    QPushButton* edit_;
    QPushButton* pilih_;
    QPushButton* close_;
    QGroupBox* panel_;
    QLabel* nameLabel_;
    QLineEdit* code_;
    QLineEdit* name_;
    QCheckBox* active_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace mirel::ui
