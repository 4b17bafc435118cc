// mirel: the desktop program. The login window runs first; after a successful
// login the main window runs until it is closed, then the program ends.
#include "Screenshots.h"
#include "ui/app/LoginWindow.h"
#include "core/app/ProgramOptions.h"
#include "core/app/Skins.h"
#include "ui/common/GuiPrompter.h"
#include "ui/common/InputState.h"
#include "ui/common/SkinStyle.h"
#include "core/base/SystemInfo.h"
#include "core/data/DataModule.h"
#include "core/data/IniFile.h"
#include "core/data/Settings.h"
#include "core/workspace/WindowCaption.h"
#include "ui/workspace/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>
#include <cstring>

using namespace mirel;

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    // Answered before the window system is needed, so it works without a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("mirel %s\n", qPrintable(GetAppVersion()));
            return 0;
        }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MIREL :: Aplikasi Mirel"));
    QApplication::setApplicationVersion(GetAppVersion());

    QCommandLineParser parser;
    AddProgramOptions(parser);
    parser.addOption({QStringLiteral("user"), QStringLiteral("User name the login window starts with."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Write the login window as login.png into the folder and end. With the "
                                     "user's password in the environment variable MIREL_PASSWORD (never on the "
                                     "command line), log in (the business date proposed is taken) and write the "
                                     "main window (main.png), Form 0600's loan list (loans-0600.png) and Form "
                                     "0100's statement (position-0100.png) too."),
                      QStringLiteral("folder")});
    // A command line the parser rejects ends with 2 and the help text on stderr.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "mirel: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    // The loop at the top catches only the exact argument "--version"; this handles the option as
    // the parser reads it.
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("mirel %s\n", qPrintable(GetAppVersion()));
        return 0;
    }

    Session session;
    // FolderAplikasi is the ini file's folder with a trailing slash, e.g. /opt/mirel/mirel.ini
    // gives /opt/mirel/.
    session.FileIni = parser.isSet(QStringLiteral("ini")) ? parser.value(QStringLiteral("ini")) : DefaultIniPath();
    session.FolderAplikasi = QFileInfo(session.FileIni).absolutePath() + QLatin1Char('/');
    // A problem with the ini file ends the program with 1 before any window is shown.
    if (const QString problem = IniFileProblem(session.FileIni); !problem.isEmpty()) {
        std::fprintf(stderr, "mirel: %s\n", qPrintable(problem));
        return 1;
    }
    session.VersiAplikasi = GetAppVersion();

    const bool screenshots = parser.isSet(QStringLiteral("screenshot"));
    ui::GuiPrompter gui;
    app::QuietPrompter quiet;
    // Both prompters are declared before dm, so they outlive it; in screenshot mode no dialog
    // waits for a click.
    DataModule dm(session, screenshots ? static_cast<Prompter&>(quiet) : gui);
    IdleClock idle;
    ui::IdleInputFilter idleFilter(idle);
    // Installed on the application, so input to every window reaches the idle clock.
    app.installEventFilter(&idleFilter);

    // The stored skin applies from the first window on; the skin menu keeps the
    // setting up to date while the program runs.
    ui::ApplySkin(ReadSkinSetting(session.FileIni));

    ui::LoginWindow login(dm);
    gui.setParent(&login);
    if (parser.isSet(QStringLiteral("user")))
        login.userEdit()->setText(parser.value(QStringLiteral("user")));
    // The caption of the main window, once the login has read the bank.
    const auto workspaceTitle = [&] { return workspace::MainWindowCaption(login.applicationTitle(), session); };
    if (screenshots)
        return app::TakeScreenshots(dm, idle, login,
                                    {.folder = parser.value(QStringLiteral("screenshot")), .workspaceTitle = workspaceTitle});
    // A cancelled or unsuccessful login ends the program with 0, like a normal close.
    if (login.exec() != QDialog::Accepted || login.outcome() != LoginOutcome::LoggedIn)
        return 0;

    ui::MainWindow window(dm, idle);
    gui.setParent(&window);
    window.setWindowTitle(workspaceTitle());
    // Blocks until the main window is closed, then the program ends.
    window.exec();
    return 0;
}
