#pragma once
#include "ui/common/FormTemplate.h"
#include "core/lookup/AccountPicker.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace mirel::ui {

class LookupTableModel;

// `Tfr_DaftarPerkiraan`, "Daftar Master Perkiraan": picks an account of the chart.
// The caller sets the status to 1; 2 = an account was picked (pickedCode()).
class DaftarPerkiraanWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit DaftarPerkiraanWindow(DataModule& dm, QWidget* parent = nullptr);

    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }
    std::optional<QString> pickedCode() const { return picked_; }

    QLineEdit* searchField() const { return search_; }
    QTableView* grid() const { return grid_; }
    const SortState& sort() const { return sort_; }

    // Re-reads the list in the current order and moves to the searched account.
    void search();
    // A click on a column title.
    void sortByColumn(int column);
    // "Pilih" and a double click.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SortState sort_ = InitialAccountSort();
    QList<AccountRow> rows_;
    int status_ = 0;
    std::optional<QString> picked_;
    QLineEdit* search_;
    QTableView* grid_;
    LookupTableModel* model_;
    QPushButton* pilih_;
    QPushButton* refresh_;
    QPushButton* close_;
};

} // namespace mirel::ui
