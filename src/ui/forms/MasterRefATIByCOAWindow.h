#pragma once
// Tfr_MasterRefATIByCOA ("Master ATI by COA"), opened by Form 0800's
// Parameter: the asset categories of a source of acquisition and an asset
// status, and the ledger accounts of their cost, depreciation and impairment,
// each set through the memo window. The work is
// forms::fixedassets (core/forms/catalog/Form0800/AssetMapping.h).
#include "core/forms/catalog/Form0800/AssetMapping.h"
#include "ui/common/FormTemplate.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace mirel::ui {

class LookupTableModel;

class MasterRefATIByCOAWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit MasterRefATIByCOAWindow(DataModule& dm, QWidget* parent = nullptr);

    // The three Setting buttons on the current row: nothing unless it is selectable.
    void setAccounts(forms::fixedassets::MappingList list);
    // Reads the grid for the chosen source and status.
    void filter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* source_;
    QComboBox* status_;
    QTableView* grid_;
    LookupTableModel* model_;
    QList<forms::fixedassets::MappingRow> rows_;
    bool opened_ = false;
};

} // namespace mirel::ui
