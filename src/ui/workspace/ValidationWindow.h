#pragma once
// `fr_Validasi`, "Hasil Validasi": the month's findings grouped by form,
// filtered by severity and office, sortable, beside their counts per rule. A
// double click on a finding hands it to the opener (the form's list on the row).
#include "core/validation/Finding.h"
#include "ui/common/FormTemplate.h"

#include <QDate>
#include <functional>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableWidget;
class QTreeView;

namespace mirel::ui {

class ValidationWindow final : public FormTemplate {
    Q_OBJECT
public:
    using Opener = std::function<void(const validation::Finding&)>;
    ValidationWindow(DataModule& dm, validation::ValidationResult result, const QDate& reportDate, Opener opener,
                     QWidget* parent = nullptr);

    // The finding a row of the tree stands for; null for a form's group row.
    const validation::Finding* findingAt(const QModelIndex& index) const;
    // Saves the printable page ("Simpan Laporan").
    void saveReport();

private:
    void refill();
    void openAt(const QModelIndex& index);

    validation::ValidationResult result_;
    QDate reportDate_;
    Opener opener_;
    QList<validation::Finding> shown_;
    QComboBox* severity_;
    QComboBox* office_;
    QLabel* summary_;
    QTreeView* tree_;
    QStandardItemModel* model_;
    QTableWidget* rules_;
};

} // namespace mirel::ui
