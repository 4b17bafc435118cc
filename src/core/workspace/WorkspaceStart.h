#pragma once
// What the main window shows when it opens, and again after every period
// change or restore.
#include "core/workspace/WorkspaceActions.h"

#include "core/report/ReportMonth.h"

#include <QSet>
#include <QString>

namespace mirel {

class DataModule;

// The sector and institution codes every regulator file carries (parameters
// `MIREL_KODE_SEKTOR_LJK`, default "010201", and `MIREL_KODE_LJK`).
struct ReportingCodes {
    QString kodeSektorLjk;
    QString kodeLjk;
};

ReportingCodes ReadReportingCodes(DataModule& dm);

struct WorkspaceStart {
    QString kodeSektorLjk;
    QString kodeLjk;
    ReportMonth period;
    int screenTimeOutMinutes = 3;
    QSet<WorkspaceAction> granted; // bottom buttons to show
};

// Reads the codes, the period (rewriting one before 2018) and the time-out,
// makes the window's menu the active one and checks the buttons' rights.
WorkspaceStart StartWorkspace(DataModule& dm);

} // namespace mirel
