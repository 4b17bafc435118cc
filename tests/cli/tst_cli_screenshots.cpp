// `mirel --screenshot FOLDER`, as scripts/screenshots runs it: the login
// window alone without a password; with the password in MIREL_PASSWORD the
// login, the main window and the lists of Forms 0600 and 0100; a refused
// login writes nothing more and fails.
#include "CliRun.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class CliScreenshotsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("shots"));
        SeedLogin(*t);
        t->exec(QStringLiteral("UPDATE user SET level=1 WHERE user='budi'")); // opens every form
    }
    void cleanupTestCase() { t.reset(); }

    void picturesOfTheWindows_data() {
        QTest::addColumn<QString>("password"); // null: MIREL_PASSWORD unset
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("no password") << QString() << 0 << QStringList{"login.png"};
        QTest::newRow("wrong password") << "salah" << 1 << QStringList{"login.png"};
        QTest::newRow("logged in") << "rahasia" << 0
                                   << QStringList{"loans-0600.png", "login.png", "main.png", "position-0100.png",
                                                  "validation.png"};
    }
    void picturesOfTheWindows() {
        QFETCH(QString, password);
        QFETCH(int, code);
        QFETCH(QStringList, pictures);
        QTemporaryDir folder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("MIREL_PASSWORD"));
        if (!password.isNull())
            env.insert(QStringLiteral("MIREL_PASSWORD"), password);
        const CliRun r = RunProgram(QStringLiteral("mirel"),
                                    {QStringLiteral("--ini"), t->session().FileIni, QStringLiteral("--user"),
                                     QStringLiteral("budi"), QStringLiteral("--screenshot"), folder.path()},
                                    env);
        QVERIFY2(r.code == code, qPrintable(QString::number(r.code) + QLatin1Char('\n') + r.out + r.err));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), pictures);
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), pictures.size()); // a line per file
        for (const QString& picture : pictures) {
            const QImage image(folder.filePath(picture));
            QVERIFY2(image.width() > 300 && image.height() > 200, qPrintable(picture));
        }
        // The session row of the login is released again.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM daftar_dblock")), QStringLiteral("0"));
    }
};

MIREL_TEST(CliScreenshotsTest)
#include "tst_cli_screenshots.moc"
