#pragma once
// The list window of a position form (fr_FormMirelNNNN): the branch box
// `cb_kantor` (hidden on whole-bank forms), the grid of report lines with
// in-grid editing, the totals panel, the gauges `sGauge1` (lines) and
// `sGaugeCabang` (branches) and the form's buttons from its rules. Everything
// it does is a call into forms::PositionList.
//
// Opening, as the main window does it:
//     PositionListWindow w(dm, *forms::FindForm(code), period, this);
//     if (w.openList())   // branch filter of the period, the user's branch chosen
//         w.exec();       // (its rows created when it has none), list read
// openList() shows a database error as a warning and returns false.
#include "ui/common/FormTemplate.h"
#include "ui/common/BarProgress.h"
#include "core/forms/PositionList.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace mirel::forms {
class PositionListModel;
}

namespace mirel::ui {

class ErrorList;
class PositionGridDelegate;

class PositionListWindow : public FormTemplate {
    Q_OBJECT
public:
    PositionListWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate, QWidget* parent = nullptr);
    ~PositionListWindow() override;

    // The opener's steps: reads the branch list under the period's filter,
    // chooses the user's branch and reads its lines. False after a database
    // error (already shown).
    bool openList();
    // The branch a finding names, by its regulator's code; false when the form has no such branch.
    bool showBranch(const QString& sandiCabang);

    forms::PositionList& list() { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    // Runs a button's work; a database error becomes a warning.
    void guarded(const std::function<void()>& work);
    void refresh();
    void refreshPressed();
    void refreshTotals();
    const forms::PositionRow* currentRow() const;
    int currentMappingSlot() const;

    void branchChosen(int index);
    void importChosen();
    void importAll();
    void importItem();
    void importText();
    void updateKonsol();
    void setting();
    void pickAccount();
    void konsolToggled(bool down);
    void correctCheck();

    forms::PositionList list_;
    forms::PositionListModel* model_ = nullptr;
    PositionGridDelegate* delegate_ = nullptr;
    QComboBox* branchBox_ = nullptr;
    QTableView* grid_ = nullptr;
    QGridLayout* totals_ = nullptr;
    // The form's check beside the totals: its text and small button.
    QLabel* checkText_ = nullptr;
    ErrorList* errors_ = nullptr;
    QProgressBar* lineBar_ = nullptr;
    QProgressBar* branchBar_ = nullptr;
    std::unique_ptr<BarProgress> lineGauge_;
    std::unique_ptr<BarProgress> branchGauge_;
    QHash<QString, QPushButton*> buttons_;
};

} // namespace mirel::ui
