#pragma once
// The month's workflow buttons at the bottom of the main window. Each is shown
// only to users granted its menu code.
#include <QSet>
#include <QString>
#include <span>

namespace mirel {

class DataModule;

enum class WorkspaceAction { ExportAll, SavePoint, ImportAll, ExportAllExcel, UpdateStatus, RestorePoint, RestoreData,
                             GantiBulan, Validasi };

struct WorkspaceActionInfo {
    WorkspaceAction action;
    QString buttonName; // object name of the button
    QString caption;
    QString menuCode;
    QString hint;
};

std::span<const WorkspaceActionInfo> WorkspaceActions();
const WorkspaceActionInfo& WorkspaceActionOf(WorkspaceAction action);

// The actions whose menu code the session's user holds, checked without a
// refusal message.
QSet<WorkspaceAction> GrantedWorkspaceActions(DataModule& dm);

} // namespace mirel
