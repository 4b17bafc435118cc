#pragma once
// `Tfr_MIREL`: the workspace of one reporting month. It shows the period and
// the report kind, opens the report forms and carries the month's workflow
// buttons; the work itself is done by core/workspace.
#include "ui/common/FormTemplate.h"
#include "core/export/ExportScope.h"
#include "core/report/ReportChoice.h"
#include "core/workspace/WorkspaceActions.h"

#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace mirel {
class IdleClock;
class Progress;
struct FormButton;
} // namespace mirel

namespace mirel::validation {
struct Finding;
}

namespace mirel::ui {

class CollapsibleGroup;

class MainWindow final : public FormTemplate {
    Q_OBJECT
public:
    MainWindow(DataModule& dm, IdleClock& idle, QWidget* parent = nullptr);

    // The top area's values as every operation of the month reads them.
    ReportChoice reportChoice() const;

    // Codes, period, time-out and the workflow buttons' rights, read again.
    void startUp();
    // Enables the form buttons for the period's month.
    void FormActivate();
    // The password check, shown until a password passes.
    void lockScreen();

    QTimer* idleTimer() const { return timer1_; }
    QMenu* settingMenu() const { return settingMenu_; }
    int screenTimeOutMinutes() const { return timeOutMinutes_; }
    // Re-reads the palette-dependent look after a skin change.
    void restyle();

protected:
    bool FormCloseQuery() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFormPanel();
    QWidget* buildReportPanel();
    QWidget* buildButtonBar();
    QPushButton* addActionButton(WorkspaceAction action);

    void openForm(const FormButton& form);
    void runAction(WorkspaceAction action);
    // Export All and Import All with this window's gauges: Export All and the
    // kind box wait while `work` runs; a completed run (true) leaves the kind
    // fixed and opens Save Point.
    void monthFilesRun(const std::function<bool(Progress&, Progress&)>& work);
    exports::ExportScope exportScope() const;
    void exportAll();
    // "Validasi": the month's checks with the forms gauge, then the findings window.
    void validate();
    // A finding's form opened on its office and row.
    void openFinding(const validation::Finding& finding);
    void importAll();
    void exportAllExcel();
    // Save Point, Update Status and the restores through core/archive, with
    // the forms gauge and the buttons' states.
    void archiveAction(WorkspaceAction action);
    void onIdleTick();
    void onKindChanged(int index);
    void onPeriodChanged();
    void showArchiveCode();
    // Runs a step of the window; a database failure is shown, never thrown into Qt.
    void guarded(const std::function<void()>& step);

    IdleClock& idle_;
    int timeOutMinutes_ = 3;

    QComboBox* kind_ = nullptr;
    QCheckBox* correction_ = nullptr;
    QSpinBox* correctionNumber_ = nullptr;
    QLabel* letterLabel_ = nullptr;
    QLineEdit* letterNumber_ = nullptr;
    QLineEdit* sectorCode_ = nullptr;
    QLineEdit* institutionCode_ = nullptr;
    QDateEdit* period_ = nullptr;
    QLineEdit* archiveCode_ = nullptr;
    QProgressBar* gaugeForms_ = nullptr;
    QProgressBar* gaugeRecords_ = nullptr;
    QHash<QString, QPushButton*> formButtons_;
    QHash<WorkspaceAction, QPushButton*> actionButtons_;
    QMenu* settingMenu_ = nullptr;
    QString exportFolder_; // last folder chosen for Export All or Import All
    QTimer* timer1_ = nullptr;
};

} // namespace mirel::ui
