#pragma once
// A login window's world for the window tests: the login seed, and the window's
// own session, prompter and connection.
#include "support/LoginSeed.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>

namespace mirel::test {

struct WindowWorld {
    Session session;
    ScriptedPrompter prompter;
    DataModule dm{session, prompter};
    explicit WindowWorld(TestDb& t) {
        session.FileIni = t.session().FileIni;
        session.FolderAplikasi = t.session().FolderAplikasi;
    }
};

// Runs `act` on the modal window of type W once it is shown.
template <typename W>
void WhenModal(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            act(w);
        else
            WhenModal<W>(act);
    });
}

// <build dir>/screenshots, created when missing.
inline QString ScreenshotDir() {
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots"));
}

} // namespace mirel::test
