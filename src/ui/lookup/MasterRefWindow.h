#pragma once
#include "ui/common/FormTemplate.h"
#include "core/lookup/ReferencePicker.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace mirel::ui {

class LookupTableModel;

// `Tfr_MasterRefMIREL`, "Master Referensi MIREL": picks a code of a reference
// table. Status 2 = a row was picked (picked() holds it).
class MasterRefWindow final : public FormTemplate {
    Q_OBJECT
public:
    MasterRefWindow(DataModule& dm, const ReferenceSource& source, QWidget* parent = nullptr);

    int status() const { return status_; }
    std::optional<ReferenceRow> picked() const { return picked_; }

    QLineEdit* searchField() const { return search_; }
    QTableView* grid() const { return grid_; }
    // "Pilih" and a double click.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void moveRow(int step);

    ReferenceSource source_;
    QList<ReferenceRow> rows_;
    int status_ = 0;
    std::optional<ReferenceRow> picked_;
    QLineEdit* search_;
    QTableView* grid_;
    LookupTableModel* model_;
    QPushButton* pilih_;
    QPushButton* close_;
};

} // namespace mirel::ui
