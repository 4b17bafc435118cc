/*
 * Asks before leaving the workspace. Only on yes is the user's login session row released (keyed
 * by the login name) and true returned; on no the session stays held and the window stays open.
 */
#include "core/workspace/WorkspaceClose.h"

#include "core/base/Prompter.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"

namespace mirel {

bool ConfirmCloseWorkspace(DataModule& dm) {
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Keluar dan kembali ke menu utama ?")))
        return false;
    ReleaseLoginSession(dm, LoginSessionKey(dm.session().UserLogin));
    return true;
}

} // namespace mirel
