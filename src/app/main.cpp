// mirel: the desktop program. The login window runs first; after a successful
// login the main window runs until it is closed, then the program ends.
#include "ui/app/LoginWindow.h"
#include "core/app/Skins.h"
#include "ui/common/GuiPrompter.h"
#include "ui/common/InputState.h"
#include "ui/common/SkinStyle.h"
#include "core/base/SystemInfo.h"
#include "core/data/DataModule.h"
#include "core/data/IniFile.h"
#include "core/data/Settings.h"
#include "ui/workspace/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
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
    parser.addHelpOption();
    parser.addOption({QStringLiteral("version"), QStringLiteral("Print the program version.")});
    parser.addOption({QStringLiteral("ini"),
                      QStringLiteral("Settings file (default: mirel.ini beside the program; installed: "
                                     "~/.config/mirel/mirel.ini)."),
                      QStringLiteral("path")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Write the login window as login.png into the folder and end."),
                      QStringLiteral("folder")});
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "mirel: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("mirel %s\n", qPrintable(GetAppVersion()));
        return 0;
    }

    Session session;
    session.FileIni = parser.isSet(QStringLiteral("ini")) ? parser.value(QStringLiteral("ini")) : DefaultIniPath();
    session.FolderAplikasi = QFileInfo(session.FileIni).absolutePath() + QLatin1Char('/');
    if (const QString problem = IniFileProblem(session.FileIni); !problem.isEmpty()) {
        std::fprintf(stderr, "mirel: %s\n", qPrintable(problem));
        return 1;
    }
    session.VersiAplikasi = GetAppVersion();

    ui::GuiPrompter prompter;
    DataModule dm(session, prompter);
    IdleClock idle;
    ui::IdleInputFilter idleFilter(idle);
    app.installEventFilter(&idleFilter);

    // The stored skin applies from the first window on; the skin menu keeps the
    // setting up to date while the program runs.
    ui::ApplySkin(ReadSkinSetting(session.FileIni));

    ui::LoginWindow login(dm);
    prompter.setParent(&login);
    if (parser.isSet(QStringLiteral("screenshot"))) {
        const QString folder = parser.value(QStringLiteral("screenshot"));
        QDir().mkpath(folder);
        login.show();
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(QStringLiteral("login.png"));
        if (!login.grab().save(file)) {
            std::fprintf(stderr, "mirel: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
        return 0;
    }
    if (login.exec() != QDialog::Accepted || login.outcome() != LoginOutcome::LoggedIn)
        return 0;

    ui::MainWindow window(dm, idle);
    prompter.setParent(&window);
    window.setWindowTitle(login.applicationTitle() + QStringLiteral(" - ") + session.NamaBank + QStringLiteral(" (") +
                          session.NamaDatabase + QLatin1Char(')'));
    window.exec();
    return 0;
}
