/*
 * Takes PNG pictures of the program's real windows: always the login window, and, when
 * MIREL_PASSWORD is set, the main window after a real login, each form list in kFormShots and the
 * validation findings. Windows that open modally are reached through withModal, whose timer fires
 * inside the modal window's own event loop, hands the window over, and lets the callback close it
 * so the blocking call returns. save writes each picture and prints its path, and every failure
 * goes to stderr and turns the exit code to 1. QuietPrompter stands in for dialogs so nothing
 * waits for a click.
 */
#include "Screenshots.h"

#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "ui/app/LoginWindow.h"
#include "ui/app/SystemDateWindow.h"
#include "ui/workspace/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace mirel::app {

namespace {

struct FormShot {
    const char* code;
    const char* file;
};

constexpr FormShot kFormShots[] = {{"0600", "loans-0600.png"}, {"0100", "position-0100.png"}};

// processEvents runs pending paint and layout events first so grab captures the window as it is
// drawn; it returns false when the file cannot be written, which the callers turn into exit code
// 1.
bool save(QWidget& w, const QString& folder, const char* name) {
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(QString::fromLatin1(name));
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "mirel: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout); // each line as its file is written
    return true;
}

// Runs `open`, which shows a window modally, and hands that window to `act`
// once it is up. Nothing happens when `open` shows none.
void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
    // The timer is started before open because open blocks in the modal window's event loop, where
    // the timer still fires; it is polled every 50 ms and stopped before act so act runs once, and
    // since it lives on this frame it dies when withModal returns.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll.stop();
            act(w);
        }
    });
    poll.start();
    open();
}

bool logIn(ui::LoginWindow& login) {
    withModal([&] { login.runLogin(); },
              [](QWidget* w) {
                  // The date window is accepted with the business date it proposes; if it stays
                  // visible the date was refused, and closing it lets runLogin return.
                  if (auto* date = qobject_cast<ui::SystemDateWindow*>(w))
                      date->okButton()->click();
                  if (w->isVisible()) // the date was refused (the reason is on stderr)
                      w->close();
              });
    // Success is judged by the login's outcome, not by how the modal window ended.
    return login.outcome() == LoginOutcome::LoggedIn;
}

// The form's list, opened by its button in the main window.
bool saveForm(ui::MainWindow& window, const FormShot& shot, const QString& folder) {
    // The button is found by object name, the prefix plus the form code, e.g. "bt_form0600" for
    // Form 0600.
    auto* button = window.findChild<QPushButton*>(QStringLiteral("bt_form") + QString::fromLatin1(shot.code));
    if (!button || !button->isEnabled()) {
        std::fprintf(stderr, "mirel: the button of Form %s is not there or not enabled in this month\n", shot.code);
        return false;
    }
    bool saved = false;
    withModal([&] { button->click(); },
              [&](QWidget* w) {
                  saved = save(*w, folder, shot.file);
                  // Closing the window ends its modal loop, so button->click() returns and the
                  // next picture can start.
                  w->close();
              });
    if (!saved)
        std::fprintf(stderr, "mirel: Form %s's window did not open\n", shot.code);
    return saved;
}

// The month's findings, opened by "Validasi" in the main window.
bool saveValidation(ui::MainWindow& window, const QString& folder) {
    auto* button = window.findChild<QPushButton*>(QStringLiteral("bt_validasi"));
    // A hidden button means the user's rights do not include validation; no picture is attempted
    // then.
    if (!button || button->isHidden()) {
        std::fprintf(stderr, "mirel: the user may not run Validasi\n");
        return false;
    }
    bool saved = false;
    withModal([&] { button->click(); },
              [&](QWidget* w) {
                  saved = save(*w, folder, "validation.png");
                  w->close();
              });
    return saved;
}

} // namespace

bool QuietPrompter::message(Kind kind, const QString& text) {
    std::fprintf(stderr, "mirel: %s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    // Line breaks become spaces so each message stays on one stderr line; only a Confirmation
    // returns false, so questions are answered No and other kinds go on.
    return kind != Kind::Confirmation;
}

int TakeScreenshots(DataModule& dm, IdleClock& idle, ui::LoginWindow& login, const ScreenshotRun& run) {
    QDir().mkpath(run.folder);
    const bool logsIn = qEnvironmentVariableIsSet("MIREL_PASSWORD");
    if (logsIn)
        login.passwordEdit()->setText(qEnvironmentVariable("MIREL_PASSWORD"));
    login.show();
    // The login picture is taken before any login; with no password set the run ends here with 0.
    if (!save(login, run.folder, "login.png"))
        return 1;
    if (!logsIn)
        return 0;
    if (!logIn(login)) {
        std::fprintf(stderr, "mirel: the login did not succeed; no other picture written\n");
        return 1;
    }
    bool all = false;
    {
        // The main window lives in this block so it is destroyed before the session row is
        // released.
        ui::MainWindow window(dm, idle);
        window.setWindowTitle(run.workspaceTitle());
        window.show();
        all = save(window, run.folder, "main.png");
        for (const FormShot& shot : kFormShots)
            all = saveForm(window, shot, run.folder) && all;
        all = saveValidation(window, run.folder) && all;
    }
    // As closing the main window does: the user's session row goes.
    ReleaseLoginSession(dm, LoginSessionKey(dm.session().UserLogin));
    return all ? 0 : 1;
}

} // namespace mirel::app
