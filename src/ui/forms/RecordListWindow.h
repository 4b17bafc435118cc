#pragma once
// Tfr_FormMirelNNNN of a record-list form: the grid over the form table (rows
// read on demand), Tambah/Edit/Delete by the user's rights, the entry window
// or the in-window group panel, in-grid editing where the form edits there,
// search, the totals panel and the form's other buttons. All work is done by
// the form's RecordList; this window only shows it.
#include "ui/common/FormTemplate.h"
#include "core/forms/RecordList.h"

#include <QDate>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QGroupBox;

namespace mirel::forms {
struct CorrectionDecl;
} // namespace mirel::forms

namespace mirel::ui {

class EntryFields;
class ErrorList;
class ReconciliationPanel;

class RecordListWindow : public FormTemplate {
    Q_OBJECT
public:
    RecordListWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate, QWidget* parent = nullptr);
    ~RecordListWindow() override;

    forms::RecordList& list() { return *list_; }
    QTableView* grid() const { return grid_; }
    // Opens the list (the main window's last step before showing it).
    void openList();
    // The row a finding names: its office chosen (`office` by its regulator's
    // code, "" keeps the office), the row by its key values joined by "/"
    // selected. False when the row is not in the list.
    bool showRow(const QString& office, const QString& rowKey);

    void addRow();
    void editRow();
    void deleteRow();
    void search();
    // The form's Import for the chosen office, or (Import All) for every branch.
    void runImport(bool all = false);
    void exportList();
    // A correction of the reconciliation for the chosen office; the list is read again.
    void runCorrection(const forms::CorrectionDecl& correction);
    // The rows just read: columns fitted, the first row chosen, the totals.
    void showList();
    int currentRow() const;

protected:
    bool FormCloseQuery() override;

private:
    void refresh();
    void showTotals();
    void openPanel(bool editing);
    void savePanel();
    bool closePanel();
    void addButton(const forms::ListButton& b);
    void officeChosen(int index);
    void konsolToggled(bool down);

    std::unique_ptr<forms::RecordList> list_;
    QTableView* grid_;
    QLineEdit* searchEdit_ = nullptr;
    QLabel* totals_;
    ReconciliationPanel* reconciliation_ = nullptr;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* delete_;
    QWidget* buttonBar_;
    forms::RecordList::Rights rights_;
    // Office filter and the Import's gauge and error list, where the form has them.
    QComboBox* officeBox_ = nullptr;
    QList<Office> offices_;
    QProgressBar* gauge_ = nullptr;
    ErrorList* errors_ = nullptr;
    // Group panel forms: the panel, its fields and whether it edits.
    QGroupBox* panel_ = nullptr;
    EntryFields* panelFields_ = nullptr;
    bool panelEditing_ = false;
    bool panelChanged_ = false;
    forms::RecordValues panelKey_;
};

} // namespace mirel::ui
