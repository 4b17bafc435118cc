// The month's whole cycle on a small generated bank, through the engine:
// import, Export All, Save Point, Update Status, Ganti Bulan; the next month
// imported; then Restore Data of the first month brings its rows and period
// back, and exporting again writes the same files to the byte.
#include "core/archive/MonthArchive.h"
#include "core/base/Progress.h"
#include "core/common/Offices.h"
#include "core/export/ExportAll.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionList.h"
#include "core/report/ReportPeriod.h"
#include "core/workspace/PeriodChange.h"
#include "support/DemoCore.h"
#include "support/FolderContents.h"
#include "support/TestRegistry.h"
#include "support/WorkspaceFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
// The month imported first and later restored; November is the one after it.
const QDate kOctober(2024, 10, 31);
const QDate kNovember(2024, 11, 30);
// The institution code passed to both export and archive requests.
const QString kBank = QStringLiteral("600999");
} // namespace

class MonthCycleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Generated bank data with two offices, two months of figures and November as its period.
    std::unique_ptr<DemoCore> bank;
    NullProgress none;

    // Imports Form 0600 for the first reporting office, then every position form through the Form
    // 0100 list for its first branch; answers are queued before each run, two and then three.
    void importMonth(const QDate& period) {
        t->prompter().answers = {true, true};
        const forms::FormDecl* loans = forms::FindForm(u"0600");
        // front() needs a reporting office; the bank is generated with two.
        QCOMPARE(loans->import->run(t->dm(), period, ReportOffices(t->dm()).front(), none).outcome,
                 forms::ImportRun::Outcome::Imported);
        forms::PositionList list(t->dm(), *forms::FindForm(u"0100"), period);
        list.loadBranches();
        list.chooseBranch(0);
        t->prompter().answers = {true, true, true};
        QVERIFY(list.importAll(none, none));
    }
    QMap<QString, QByteArray> exportMonth(const QDate& period) {
        // Files are read into the map before the temporary folder is removed at return.
        QTemporaryDir dir;
        t->prompter().answers = {true};
        const exports::ExportAllResult r = exports::RunExportAll(
            t->dm(),
            exports::ExportAllRequest{.scope = {.choice = {.period = ReportMonth(period)}, .sectorCode = QStringLiteral("010201"),
                                                .institutionCode = kBank},
                                      .folder = dir.path(),
                                      .confirmKind = false},
            none, none);
        // The lambda absorbs QCOMPARE's early return, which cannot compile in a function returning
        // a map; a failure still marks the test failed.
        [&] { QCOMPARE(r.outcome, exports::ExportOutcome::Completed); }();
        return FolderContents(dir.path());
    }
    ArchiveRequest request(const QDate& period) {
        // A routine report: kind and correction stay at their defaults, and no retry is offered.
        return ArchiveRequest{.choice = {.period = ReportMonth(period)}, .institutionCode = kBank, .offerRetry = false};
    }
    QString value(const QString& sql) { return t->value(sql); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("cycle"));
        bank = std::make_unique<DemoCore>(*t,
                                          demo::DemoBankOptions{.seed = 11,
                                                                .offices = 2,
                                                                .loans = 300,
                                                                .savings = 60,
                                                                .deposits = 20,
                                                                .months = 2,
                                                                .period = ReportMonth(kNovember)},
                                          QStringLiteral("cycle"));
        t->session().UserId = QStringLiteral("S1");
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    void wholeCycle() {
        DataModule& dm = t->dm();
        const QString log = dm.qualified(QStringLiteral("mirel_backup_log"));
        // October becomes the stored period before its rows are imported.
        QVERIFY(StoreReportPeriod(dm, ReportMonth(kOctober)));
        importMonth(kOctober);
        const QString loans = dm.qualified(QStringLiteral("mirel_f0600"));
        // A count and sum of baki_debet fingerprint the loan rows for comparison after November's
        // import and after the restore.
        const QString octoberLoans =
            value(QStringLiteral("SELECT CONCAT(COUNT(*),'/',SUM(baki_debet)) FROM ") + loans);
        const QMap<QString, QByteArray> october = exportMonth(kOctober);
        // Export All must have written more than thirty files.
        QVERIFY(october.size() > 30);

        // Ganti Bulan refuses before Update Status.
        t->prompter().shown.clear();
        // With no Update Status logged, Ganti Bulan returns false and names the month in its first
        // message.
        QVERIFY(!ChangeToNextMonth(dm, {.period = ReportMonth(kOctober)}, {}));
        QVERIFY(t->prompter().texts().first().startsWith(
            QStringLiteral("Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=Oktober Tahun=2024")));

        t->prompter().answers = {true};
        QCOMPARE(RunSavePoint(dm, request(kOctober), none).outcome, ArchiveOutcome::Completed);
        t->prompter().answers = {true};
        const ArchiveResult status = RunUpdateStatus(dm, request(kOctober), none);
        QCOMPARE(status.outcome, ArchiveOutcome::Completed);
        // A routine October report gets archive code 1 followed by the month and year.
        QCOMPARE(status.archiveCode, QStringLiteral("1_102024"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM ") + log), QStringLiteral("1"));

        int reloads = 0;
        t->prompter().answers = {true};
        // The reload callback runs once when the month changes.
        QVERIFY(ChangeToNextMonth(dm, {.period = ReportMonth(kOctober)}, [&] { ++reloads; }));
        QCOMPARE(reloads, 1);
        QCOMPARE(StoredReportPeriod(dm), std::optional<ReportMonth>(ReportMonth(kNovember)));

        importMonth(kNovember);
        // November's import must change the loan fingerprint and the exported files, so the final
        // equalities cannot pass by the data never changing.
        QVERIFY(value(QStringLiteral("SELECT CONCAT(COUNT(*),'/',SUM(baki_debet)) FROM ") + loans) != octoberLoans);
        QVERIFY(exportMonth(kNovember) != october);

        ArchiveRequest restore = request(kNovember);
        // Chooses October's archive while November is on screen.
        restore.chooseArchive = [&] { return FindArchive(dm, QStringLiteral("1_102024")); };
        t->prompter().answers = {true};
        const ArchiveResult restored = RunRestoreData(dm, restore, none);
        QCOMPARE(restored.outcome, ArchiveOutcome::Completed);
        // The result and the stored period both return to October.
        QCOMPARE(restored.period, ReportMonth(kOctober));
        QCOMPARE(StoredReportPeriod(dm), std::optional<ReportMonth>(ReportMonth(kOctober)));
        QCOMPARE(value(QStringLiteral("SELECT CONCAT(COUNT(*),'/',SUM(baki_debet)) FROM ") + loans), octoberLoans);
        // Exporting again after the restore writes the same file names and the same bytes.
        QCOMPARE(exportMonth(kOctober), october);
    }
};

MIREL_TEST(MonthCycleTest)
#include "tst_monthcycle.moc"
