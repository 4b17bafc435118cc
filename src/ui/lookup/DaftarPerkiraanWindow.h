#pragma once
#include "ui/lookup/LookupWindow.h"
#include "core/lookup/AccountPicker.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace mirel::ui {

class LookupTableModel;

// `Tfr_DaftarPerkiraan`, "Daftar Master Perkiraan": picks an account of the chart.
// The caller sets the status to 1; 2 = an account was picked (pickedCode()).
class DaftarPerkiraanWindow final : public LookupWindow {
    Q_OBJECT
public:
    explicit DaftarPerkiraanWindow(DataModule& dm, QWidget* parent = nullptr);

    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }
    std::optional<QString> pickedCode() const { return picked_; }

    const SortState& sort() const { return sort_; }

    // Re-reads the list in the current order and moves to the searched account.
    void search();
    // A click on a column title.
    void sortByColumn(int column);
    // "Pilih" and a double click.
    void pick();

protected:
    bool lookupKey(QObject* watched, QKeyEvent* key) override;

private:
    SortState sort_ = InitialAccountSort();
    QList<AccountRow> rows_;
    int status_ = 0;
    std::optional<QString> picked_;
    QPushButton* pilih_;
    QPushButton* refresh_;
    QPushButton* close_;
};

} // namespace mirel::ui
