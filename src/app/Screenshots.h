#pragma once
// `mirel --screenshot FOLDER`: the README's pictures, taken from the real
// windows on a real database. The login window always; with the user's
// password in MIREL_PASSWORD (never on the command line, where `ps` shows it)
// the login runs, taking the business date the date window proposes, and the
// main window, Form 0600's loan list and Form 0100's statement follow, each
// opened by its button as a user opens it.
#include "core/base/Prompter.h"

#include <QString>
#include <functional>

namespace mirel {
class DataModule;
class IdleClock;
} // namespace mirel

namespace mirel::ui {
class LoginWindow;
}

namespace mirel::app {

// No dialog waits for a click: messages go to stderr, questions are answered No.
class QuietPrompter final : public Prompter {
public:
    bool message(Kind kind, const QString& text) override;
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFile(const QString&, const QString&, bool, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

struct ScreenshotRun {
    QString folder;
    std::function<QString()> workspaceTitle; // the main window's caption, once logged in
};

// Writes the pictures (a line per file on stdout); 0 when every one was
// written, 1 otherwise (the reason on stderr).
int TakeScreenshots(DataModule& dm, IdleClock& idle, ui::LoginWindow& login, const ScreenshotRun& run);

} // namespace mirel::app
