#pragma once
// What the update check shows and starts beyond questions and the gauge: the
// tray balloons, and the setup program. The desktop program puts them on a
// tray icon and a detached process; tests record them.
#include <QString>

namespace mirel::update {

class UpdateNotifier {
public:
    virtual ~UpdateNotifier() = default;
    // One balloon titled "Update Status :".
    virtual void balloon(const QString& text) = 0;
};

class SetupLauncher {
public:
    virtual ~SetupLauncher() = default;
    // Starts `program` (a verified file of the update folder) on its own, in
    // `folder`, without arguments; true when it started.
    virtual bool launch(const QString& program, const QString& folder) = 0;
};

} // namespace mirel::update
