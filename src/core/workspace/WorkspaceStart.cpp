/*
 * Gathers what the main window needs when it opens: the two reporting codes from stored
 * parameters, the stored period, the screen time-out read from the session's settings file, and
 * the set of bottom buttons the user may use.
 */
#include "core/workspace/WorkspaceStart.h"

#include "core/common/ScreenTimeOut.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/report/ReportPeriod.h"

namespace mirel {

ReportingCodes ReadReportingCodes(DataModule& dm) {
    // kodeSektorLjk falls back to "010201" when the parameter is not stored.
    return ReportingCodes{
        .kodeSektorLjk = GetParameter(dm, QStringLiteral("MIREL_KODE_SEKTOR_LJK"), QStringLiteral("010201")),
        // The bank's own code is installation data; until it is set the field stays empty.
        .kodeLjk = GetParameter(dm, QStringLiteral("MIREL_KODE_LJK"), QString())};
}

WorkspaceStart StartWorkspace(DataModule& dm) {
    WorkspaceStart s;
    const ReportingCodes codes = ReadReportingCodes(dm);
    s.kodeSektorLjk = codes.kodeSektorLjk;
    s.kodeLjk = codes.kodeLjk;
    // The period comes from LoadReportPeriod, so the screen shows the stored period rather than
    // the one it had before.
    s.period = LoadReportPeriod(dm);
    s.screenTimeOutMinutes = ReadScreenTimeOut(dm.session().FileIni);
    // Writes into the shared session, so the active-menu name changes on every call, including the
    // calls made after a period change or restore.
    dm.session().MenuAktif = QStringLiteral("fr_MIRELMenu");
    // Rights are checked last and afresh, so a reload also picks up changed menu grants.
    s.granted = GrantedWorkspaceActions(dm);
    return s;
}

} // namespace mirel
