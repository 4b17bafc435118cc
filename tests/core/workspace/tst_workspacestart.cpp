// What the main window reads when it opens: codes, time-out, active menu and
// the workflow buttons each user may see.
#include "support/WorkspaceFixture.h"
#include "core/data/IniFile.h"
#include "support/TestRegistry.h"
#include "core/workspace/WorkspaceStart.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// init resets the workspace state before each test. The screen time-out rows write the ini, and
// later rows may see keys left by earlier ones.
class WorkspaceStartTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Walks WorkspaceActions in its own order, so the captions come back in the order of the
    // action table. A QSet has no order and could not be compared to a list on its own.
    static QStringList captions(const QSet<WorkspaceAction>& granted) {
        QStringList out;
        for (const WorkspaceActionInfo& a : WorkspaceActions())
            if (granted.contains(a.action))
                out << a.caption;
        return out;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("wst"));
        AddWorkspaceUsers(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() { ResetWorkspaceState(*t); }

    void buttonsFollowTheRights() {
        // Without a trust row a staff member sees none of the workflow buttons.
        QVERIFY(StartWorkspace(t->dm()).granted.isEmpty());
        // Nine workflow menus exist, one for each caption an administrator sees below.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM menu WHERE kd_menu LIKE 'fr_MIRELMenu%'")),
                 QStringLiteral("9"));
        QVERIFY(t->prompter().shown.isEmpty()); // checked silently

        // Two trust rows grant two menus. The captions follow the action table, so Import All
        // comes before Ganti Bulan, whatever order the rows were inserted in.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_MIRELMenuGantiBulan'), "
                               "('staf','fr_MIRELMenuImport')"));
        QCOMPARE(captions(StartWorkspace(t->dm()).granted),
                 (QStringList{QStringLiteral("Import All"), QStringLiteral("Ganti Bulan")}));

        // The administrator sees all nine buttons without any trust row.
        t->session().UserLogin = QStringLiteral("admin");
        QCOMPARE(captions(StartWorkspace(t->dm()).granted),
                 (QStringList{"Export All", "Save Point", "Import All", "Export All Excel", "Update Status",
                              "Restore Point", "Restore Data", "Ganti Bulan", "Validasi"}));
        QVERIFY(t->prompter().shown.isEmpty());
    }

    void codesAndActiveMenu() {
        // Any other active menu is replaced by fr_MIRELMenu when the workspace starts.
        t->session().MenuAktif = QStringLiteral("fr_Other");
        WorkspaceStart s = StartWorkspace(t->dm());
        QCOMPARE(s.kodeSektorLjk, QStringLiteral("010201"));
        QCOMPARE(s.kodeLjk, QString());
        QCOMPARE(t->session().MenuAktif, QStringLiteral("fr_MIRELMenu"));
        // The period ends on the system date stored in the reset state.
        QCOMPARE(s.period.lastDay(), QDate(2018, 12, 31));
        // Reading a missing parameter stores it, so the installation can fill in its code.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM parameter WHERE id IN "
                                         "('MIREL_KODE_SEKTOR_LJK','MIREL_KODE_LJK')")),
                 QStringLiteral("2"));
        // A second start picks up the changed code and date, so nothing from the first start is
        // reused.
        t->exec(QStringLiteral("UPDATE parameter SET value='600123' WHERE id='MIREL_KODE_LJK'"));
        t->exec(QStringLiteral("UPDATE sistem SET tanggal='2024-03-31'"));
        s = StartWorkspace(t->dm());
        QCOMPARE(s.kodeLjk, QStringLiteral("600123"));
        QCOMPARE(s.period.lastDay(), QDate(2024, 3, 31));
    }

    // Any key that is missing, blank, not a number or zero falls back to 3 minutes.
    void screenTimeOut_data() {
        QTest::addColumn<QString>("stored"); // "-": no key
        QTest::addColumn<int>("minutes");
        QTest::newRow("no key") << "-" << 3;
        QTest::newRow("blank") << "" << 3;
        QTest::newRow("ten") << "10" << 10;
        QTest::newRow("not a number") << "abc" << 3;
        QTest::newRow("zero would lock at once") << "0" << 3;
    }
    void screenTimeOut() {
        QFETCH(QString, stored);
        QFETCH(int, minutes);
        // The "-" row writes nothing; it is the first row, so no earlier row has stored a key.
        if (stored != QLatin1String("-"))
            QVERIFY(WriteIniText(t->session().FileIni, QStringLiteral("Configuration"), QStringLiteral("ScreenTimeOut"),
                                 stored));
        QCOMPARE(StartWorkspace(t->dm()).screenTimeOutMinutes, minutes);
    }
};

MIREL_TEST(WorkspaceStartTest)
#include "tst_workspacestart.moc"
