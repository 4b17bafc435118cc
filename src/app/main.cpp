// mirel: the desktop program.
#include "app/StartWindow.h"
#include "common/GuiPrompter.h"
#include "common/SystemInfo.h"
#include "data/ConnectionTarget.h"
#include "data/DataModule.h"
#include "data/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

using namespace mirel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MIREL :: Aplikasi Mirel"));
    QApplication::setApplicationVersion(GetAppVersion());

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("version"), QStringLiteral("Print the program version.")});
    parser.addOption({QStringLiteral("ini"), QStringLiteral("Settings file."), QStringLiteral("path")});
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
    session.VersiAplikasi = GetAppVersion();

    ui::StartWindow window;
    window.setWindowTitle(QApplication::applicationName() + QStringLiteral(" Ver.") + GetAppVersion());
    ui::GuiPrompter prompter(&window);
    DataModule dm(session, prompter);

    const ConnectionTarget target = ResolveConnection(session.FileIni, 0, {});
    session.NamaDatabase = target.database;
    session.NamaDatabaseCore = target.coreDatabase;
    try {
        dm.connect(target.options);
        dm.con().selectDatabase(target.database);
        window.showStatus(QStringLiteral("Terhubung ke database %1 di %2 (server %3).")
                              .arg(target.database, DescribeServer(target.options), dm.con().serverVersion()));
    } catch (const db::DbError& e) {
        window.showStatus(QStringLiteral("Maaf, tidak dapat terhubung ke database !\n%1: %2")
                              .arg(DescribeServer(target.options), e.message()));
    }
    window.show();
    return app.exec();
}
