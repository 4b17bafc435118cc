// The month a form's rows belong to: recorded by an import in the import's
// own transaction, carried by Save Point, Update Status and Restore Data, and
// asked about by Export All, Save Point and Update Status of another month.
// A form filled by hand has no record and is never asked about.
#include "core/archive/MonthArchive.h"
#include "core/base/Progress.h"
#include "core/data/Db.h"
#include "core/export/ExportAll.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormDecl.h"
#include "core/forms/FormImport.h"
#include "core/report/FormMonths.h"
#include "core/textimport/ImportText.h"
#include "ArchiveFixture.h"
#include "support/TestRegistry.h"
#include "support/WorkspaceFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

const QDate kOctober(2024, 10, 31);
const QDate kNovember(2024, 11, 30);
const QString kBank = QStringLiteral("600999");
const QString kAskedNovember = QStringLiteral("Data pada tabel form bukan data bulan November 2024:\n"
                                              "Form 0600 berisi data bulan Oktober 2024\n"
                                              "Lanjutkan ?");

enum class Operation { ExportAll, SavePoint, UpdateStatus };
// What the form table holds before the run of November.
enum class Held { October, November, ByHand };

exports::ExportScope Scope(const QDate& period) {
    return exports::ExportScope{.choice = {.kind = 0, .period = ReportMonth(period)},
                                .sectorCode = QStringLiteral("010201"),
                                .institutionCode = kBank};
}

ArchiveRequest Request(const QDate& period) {
    return ArchiveRequest{.choice = {.kind = 0, .period = ReportMonth(period)},
                          .institutionCode = kBank,
                          .offerRetry = false};
}

// Imports standing in for a form's pull: each does its work on the real
// table and ends as the case says.
enum class Ending { Commits, RollsBack, NoTransaction, Declined };
Ending gEnding = Ending::Commits;

forms::ImportRun StandInImport(DataModule& dm, const QDate&, const Office&, Progress&) {
    using Outcome = forms::ImportRun::Outcome;
    const QString insert = QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("mirel_f0600")) +
                           QStringLiteral(" (no_rekening, baki_debet) VALUES ('IMP-1', 5)");
    switch (gEnding) {
    case Ending::Declined:
        return {.outcome = Outcome::Declined};
    case Ending::NoTransaction:
        dm.con().exec(insert);
        return {.outcome = Outcome::Imported};
    case Ending::Commits:
    case Ending::RollsBack:
        try {
            db::Transaction tx(dm.con());
            dm.con().exec(insert);
            if (gEnding == Ending::RollsBack)
                dm.con().exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
            tx.commit();
        } catch (const db::DbError& e) {
            return {.outcome = Outcome::Failed, .error = e.message()};
        }
        return {.outcome = Outcome::Imported};
    }
    return {};
}

constexpr forms::FormImport kStandIn{.run = StandInImport};

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Held)
Q_DECLARE_METATYPE(Ending)

class FormMonthTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    NullProgress none;

    QString value(const QString& sql) { return t->value(sql); }
    QString recorded(const QString& place = {}) {
        return value(QStringLiteral("SELECT tgl_laporan FROM mirel_bulan_form WHERE kode_form='0600' AND "
                                    "kode_arsip='") + place + QLatin1Char('\''));
    }
    bool exists(const QString& table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                    "AND TABLE_NAME='%1'").arg(table)) == QLatin1String("1");
    }

    exports::ExportAllResult exportMonth(const QDate& period, const QString& folder, const QList<bool>& answers) {
        t->prompter().answers = answers;
        return exports::RunExportAll(t->dm(),
                                     exports::ExportAllRequest{.scope = Scope(period), .folder = folder,
                                                               .confirmKind = false},
                                     none, none);
    }
    // Form 0600's rows of the month read back from the month's own file:
    // the form now holds that month.
    void importMonth(const QDate& period) {
        QTemporaryDir dir;
        QCOMPARE(exportMonth(period, dir.path(), {}).outcome, exports::ExportOutcome::Completed);
        const QString file = dir.filePath(QStringLiteral("LBBPRK-0600-R-M-%1-%2-01.txt")
                                              .arg(period.toString(QStringLiteral("yyyyMMdd")), kBank));
        t->prompter().answers = {true};
        QCOMPARE(textimport::RunImportText(t->dm(), *forms::FindForm(QStringLiteral("0600")), file, none).outcome,
                 textimport::TextImportRun::Outcome::Imported);
        QCOMPARE(recorded(), period.toString(Qt::ISODate));
    }
    ArchiveOutcome savePoint(const QDate& period, const QList<bool>& answers) {
        t->prompter().answers = answers;
        return RunSavePoint(t->dm(), Request(period), none).outcome;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("fmonth"));
        AddWorkspaceUsers(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        ResetTwoFormSet(*t, kNovember);
    }

    // November's run over what the form holds: asked only about a recorded
    // other month; declined, nothing is written; accepted, the run goes on.
    void askedAboutAnotherMonth_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Held>("held");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("proceeds");
        const std::pair<const char*, Operation> operations[] = {{"export all", Operation::ExportAll},
                                                                {"save point", Operation::SavePoint},
                                                                {"update status", Operation::UpdateStatus}};
        for (const auto& [name, op] : operations) {
            const QString n = QString::fromLatin1(name);
            QTest::newRow(qPrintable(n + ": October's rows, declined"))
                << op << Held::October << false << true << false;
            QTest::newRow(qPrintable(n + ": October's rows, accepted")) << op << Held::October << true << true << true;
            QTest::newRow(qPrintable(n + ": November's rows")) << op << Held::November << false << false << true;
            QTest::newRow(qPrintable(n + ": rows keyed in by hand")) << op << Held::ByHand << false << false << true;
        }
    }
    void askedAboutAnotherMonth() {
        QFETCH(Operation, operation);
        QFETCH(Held, held);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, proceeds);
        if (held != Held::ByHand)
            importMonth(held == Held::October ? kOctober : kNovember);
        else
            QCOMPARE(recorded(), QString());
        // Update Status archives what Save Point kept, so that is done first.
        if (operation == Operation::UpdateStatus)
            QCOMPARE(savePoint(kNovember, {true, true}), ArchiveOutcome::Completed);
        t->prompter().shown.clear();

        QTemporaryDir dir;
        bool done = false;
        switch (operation) {
        case Operation::ExportAll: {
            const exports::ExportAllResult r = exportMonth(kNovember, dir.path(), {answer});
            done = r.outcome == exports::ExportOutcome::Completed;
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), proceeds ? 2 : 0);
            QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_header WHERE periode_data='2024-11-30'")),
                     QString::number(proceeds ? 2 : 0));
            break;
        }
        case Operation::SavePoint:
            done = savePoint(kNovember, {true, answer}) == ArchiveOutcome::Completed;
            QCOMPARE(exists(QStringLiteral("mirel_f0600_112024")), proceeds);
            break;
        case Operation::UpdateStatus: {
            t->prompter().answers = {true, answer};
            done = RunUpdateStatus(t->dm(), Request(kNovember), none).outcome == ArchiveOutcome::Completed;
            QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_backup_log")), QString::number(proceeds ? 1 : 0));
            QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600_arsip")),
                     QString::number(proceeds ? 2 : 0));
            // Declined, Save Point's copies are still there for another try.
            QCOMPARE(exists(QStringLiteral("mirel_f0600_112024")), !proceeds);
            break;
        }
        }
        QCOMPARE(done, proceeds);
        QCOMPARE(t->prompter().texts().contains(kAskedNovember), asked);
    }

    // The month travels with the rows: Save Point keeps it for the restore
    // point, Update Status for the archive code, Restore Data brings it back.
    void monthTravelsWithTheRows() {
        importMonth(kOctober);
        QCOMPARE(savePoint(kOctober, {true}), ArchiveOutcome::Completed);
        QCOMPARE(recorded(QStringLiteral("_102024")), QStringLiteral("2024-10-31"));
        t->prompter().answers = {true};
        QCOMPARE(RunUpdateStatus(t->dm(), Request(kOctober), none).outcome, ArchiveOutcome::Completed);
        QCOMPARE(recorded(QStringLiteral("1_102024")), QStringLiteral("2024-10-31"));

        // Rows of some other month keyed in by hand over them: month unknown.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 1"));
        t->exec(QStringLiteral("DELETE FROM mirel_bulan_form WHERE kode_arsip=''"));
        ArchiveRequest r = Request(kNovember);
        r.chooseArchive = [this] { return FindArchive(t->dm(), QStringLiteral("1_102024")); };
        t->prompter().answers = {true};
        QCOMPARE(RunRestoreData(t->dm(), r, none).outcome, ArchiveOutcome::Completed);
        QCOMPARE(recorded(), QStringLiteral("2024-10-31"));
        QCOMPARE(recorded(QStringLiteral("_102024")), QStringLiteral("2024-10-31"));
        QCOMPARE(value(QStringLiteral("SELECT SUM(baki_debet) FROM mirel_f0600")), QStringLiteral("30.000000"));
        // October's rows back under October: no question.
        t->prompter().shown.clear();
        QTemporaryDir dir;
        QCOMPARE(exportMonth(kOctober, dir.path(), {true}).outcome, exports::ExportOutcome::Completed);
        QVERIFY(!t->prompter().texts().join(QLatin1Char('\n')).contains(QStringLiteral("bukan data bulan")));
    }

    // The question names every form with its month, a line per month.
    void questionNamesFormsAndMonths() {
        const QList<FormOfOtherMonth> forms{{QStringLiteral("0100"), ReportMonth(kOctober)},
                                            {QStringLiteral("0600"), ReportMonth(QDate(2024, 9, 30))},
                                            {QStringLiteral("1100"), ReportMonth(kOctober)}};
        QCOMPARE(OtherMonthsQuestion(forms, ReportMonth(kNovember)),
                 QStringLiteral("Data pada tabel form bukan data bulan November 2024:\n"
                                "Form 0100, 1100 berisi data bulan Oktober 2024\n"
                                "Form 0600 berisi data bulan September 2024\n"
                                "Lanjutkan ?"));
    }

    // A form's import records its month with its own transaction: a rolled
    // back or declined import leaves the record as it was.
    void importRecordsItsMonth_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("rows");
        QTest::newRow("committed") << Ending::Commits << "2024-11-30" << 3;
        QTest::newRow("rolled back") << Ending::RollsBack << "2024-10-31" << 2;
        QTest::newRow("one statement, no transaction") << Ending::NoTransaction << "2024-11-30" << 3;
        QTest::newRow("declined") << Ending::Declined << "2024-10-31" << 2;
    }
    void importRecordsItsMonth() {
        QFETCH(Ending, ending);
        QFETCH(QString, month);
        QFETCH(int, rows);
        importMonth(kOctober);
        forms::FormDecl form = *forms::FindForm(QStringLiteral("0600"));
        form.import = &kStandIn;
        gEnding = ending;
        Office office = ConsolidatedOffice();
        forms::RunFormImport(t->dm(), form, QDate(2024, 11, 5), office, none);
        QCOMPARE(recorded(), month);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QString::number(rows));
        QCOMPARE(value(QStringLiteral("SELECT sandi_kantor FROM mirel_bulan_form WHERE kode_arsip=''")),
                 QStringLiteral("000"));
        // Nothing is left to ride on a later, unrelated commit.
        QVERIFY(!t->con().hasCommitNotes());
    }
};

MIREL_TEST(FormMonthTest)
#include "tst_formmonth.moc"
