#include "workspace/WorkspaceClose.h"

#include "common/Prompter.h"
#include "common/UserAccess.h"
#include "data/DataModule.h"

namespace mirel {

bool ConfirmCloseWorkspace(DataModule& dm) {
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Keluar dan kembali ke menu utama ?")))
        return false;
    ReleaseLoginSession(dm, LoginSessionKey(dm.session().UserLogin));
    return true;
}

} // namespace mirel
