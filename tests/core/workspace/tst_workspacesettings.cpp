// The Setting menu's stored values and the close question.
#include "support/WorkspaceFixture.h"
#include "core/app/Skins.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"
#include "core/workspace/WorkspaceClose.h"
#include "core/workspace/WorkspaceSettings.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// init resets the workspace state before every test. Each row therefore starts from a stored count
// of "1000" and an empty prompter.
class WorkspaceSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // The value is read back as stored text, so a trimmed answer is compared exactly: " 2500 "
    // must be stored as "2500".
    QString maxRecords() { return t->value(QStringLiteral("SELECT value FROM parameter WHERE id='MIREL_JUMLAH_REC_PERFILE'")); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("set"));
        AddWorkspaceUsers(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() { ResetWorkspaceState(*t); }

    // A count is stored only when it is a trimmed positive number that differs from the current
    // one. Re-entering "1000" returns false even though the value is unchanged. A blank,
    // cancelled, non-numeric or zero answer keeps 1000.
    void maxRecordsPerFile_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("after");
        QTest::newRow("new count") << true << "500" << true << "500";
        QTest::newRow("trimmed") << true << " 2500 " << true << "2500";
        QTest::newRow("same count") << true << "1000" << false << "1000";
        QTest::newRow("blank") << true << "  " << false << "1000";
        QTest::newRow("cancelled") << false << "" << false << "1000";
        QTest::newRow("not a number") << true << "seribu" << false << "1000";
        QTest::newRow("zero") << true << "0" << false << "1000";
    }
    void maxRecordsPerFile() {
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        QFETCH(QString, after);
        // When no input is queued, the prompter is left without an answer; this is how the row
        // named cancelled is modelled.
        if (answered)
            t->prompter().inputs = {answer};
        QCOMPARE(EditMaxRecordsPerFile(t->dm()), stored);
        // The question is shown in every row, including the cancelled one.
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Max Record Per File")});
        QCOMPARE(maxRecords(), after);
    }

    // The default skin is active. Turning skins off writes only SkinAktif=0, and choosing a skin
    // writes both keys and turns skins back on. An unknown name falls back to the default skin.
    void skins() {
        const QString ini = t->session().FileIni;
        SkinSetting s = ReadSkinSetting(ini);
        QCOMPARE(s.name, QStringLiteral("WLM (internal)"));
        QVERIFY(s.active);
        s = SwitchSkin(ini, false);
        QVERIFY(!s.active);
        QCOMPARE(ReadIniText(ini, "Configuration", "SkinAktif"), QStringLiteral("0"));
        QCOMPARE(ReadIniText(ini, "Configuration", "Skin"), QString()); // Skin Off leaves the name alone
        s = ChooseSkin(ini, QStringLiteral("Wood (internal)"));
        QCOMPARE(s.name, QStringLiteral("Wood (internal)"));
        QVERIFY(s.active);
        QCOMPARE(ReadIniText(ini, "Configuration", "Skin"), QStringLiteral("Wood (internal)"));
        QCOMPARE(ReadIniText(ini, "Configuration", "SkinAktif"), QStringLiteral("1"));
        // The skin list holds eight entries.
        QCOMPARE(int(Skins().size()), 8);
        QCOMPARE(SkinNamed(QStringLiteral("no such skin")).name, QStringLiteral("WLM (internal)"));
    }

    void closeQuestionReleasesTheSession() {
        // The session key for "staf" is the daftar_dblock key LOGIN_MIREL_STAF counted below.
        const QString key = LoginSessionKey(QStringLiteral("staf"));
        t->session().TanggalSistem = QDate(2024, 1, 31);
        // Registering must return false here and leave one row for the key.
        QVERIFY(!RegisterLoginSession(t->dm(), key));
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM daftar_dblock WHERE key_name='LOGIN_MIREL_STAF'");

        QVERIFY(!ConfirmCloseWorkspace(t->dm())); // No is the default answer
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Keluar dan kembali ke menu utama ?")});
        // Declining the question leaves the session row in place.
        QCOMPARE(t->value(rows), QStringLiteral("1"));

        // One queued yes answer; accepting removes the row, so the count drops to 0.
        t->prompter().answers = {true};
        QVERIFY(ConfirmCloseWorkspace(t->dm()));
        QCOMPARE(t->value(rows), QStringLiteral("0"));
    }
};

MIREL_TEST(WorkspaceSettingsTest)
#include "tst_workspacesettings.moc"
