// Two workstations on one working database: a run that writes a form's rows
// or reads them for the month's files holds the form; a second run on another
// connection is refused at once with the holder named, writes nothing, and
// the first run's result is exactly that of a run alone.
#include "ArchiveFixture.h"

#include "core/archive/MonthArchive.h"
#include "core/base/SystemInfo.h"
#include "core/data/Db.h"
#include "core/excel/ExportAllExcel.h"
#include "core/export/ExportAll.h"
#include "core/forms/Corrections.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormDecl.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionList.h"
#include "core/report/FormLock.h"
#include "core/sheetload/ExcelLoad.h"
#include "core/textimport/ImportAll.h"
#include "core/textimport/ImportText.h"
#include "support/FolderContents.h"
#include "support/TestRegistry.h"
#include "support/WorkspaceFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// The last day of the month the runs work on; ReportMonth turns it into the month the locks and
// refusals name.
const QDate kNovember(2024, 11, 30);
const QString kBank = QStringLiteral("600999");

// The four runs secondRunRefused pairs as first and second.
enum class Operation { Import, ExportAll, SavePoint, UpdateStatus };
// The other runs that hold a form.
enum class Path {
    ImportText,
    ExcelLoad,
    PositionImportAll,
    PositionImportChosen,
    UpdateKonsol,
    WholeBankImport,
    Correction,
    ImportAll,
    ExportAllExcel,
    RestorePoint,
    RestoreData
};

// The label expected in the refusal's parentheses; secondRunRefused builds its expected text from
// it, so each label must match what the run records.
QString OperationName(Operation op) {
    switch (op) {
    case Operation::Import:
        return QStringLiteral("Import");
    case Operation::ExportAll:
        return QStringLiteral("Export All");
    case Operation::SavePoint:
        return QStringLiteral("Save Point");
    case Operation::UpdateStatus:
        return QStringLiteral("Update Status");
    }
    // Reached only for a value outside the enum.
    return {};
}

// Month kind 0 for the test month and no retry offered, so a failure ends the run instead of
// asking again.
ArchiveRequest Request() {
    return ArchiveRequest{.choice = {.kind = 0, .period = ReportMonth(kNovember)},
                          .institutionCode = kBank,
                          .offerRetry = false};
}

// Form 0600's pull standing in for the real one: it replaces the rows in its
// transaction and, halfway through, lets the test act (`gMiddle`, once).
std::function<void()> gMiddle;
bool gFails = false;

// Replaces Form 0600's rows with two IMP rows in one transaction and commits; a DbError from any
// statement skips the commit and becomes a Failed run carrying the server's message.
forms::ImportRun StandInImport(DataModule& dm, const QDate&, const Office&, Progress&) {
    try {
        db::Transaction tx(dm.con());
        const QString table = dm.qualified(QStringLiteral("mirel_f0600"));
        dm.con().exec(QStringLiteral("DELETE FROM ") + table);
        dm.con().exec(QStringLiteral("INSERT INTO ") + table +
                      QStringLiteral(" (no_rekening, baki_debet) VALUES ('IMP-1', 5), ('IMP-2', 7)"));
        // std::exchange clears the hook before calling it, so a nested run that reaches this point
        // cannot fire it again.
        if (auto middle = std::exchange(gMiddle, nullptr))
            middle();
        // The table does not exist, so this statement throws after the rows were written inside
        // the transaction.
        if (gFails)
            dm.con().exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        tx.commit();
    } catch (const db::DbError& e) {
        return {.outcome = forms::ImportRun::Outcome::Failed, .error = e.message()};
    }
    return {.outcome = forms::ImportRun::Outcome::Imported};
}

// Installed on the test's copy of Form 0600 in initTestCase, so only this test's imports use it.
constexpr forms::FormImport kStandIn{.run = StandInImport};

// The name the refusal is expected to show for this machine: the PC name, or the local IP address
// when that is empty.
QString Workstation() {
    const QString name = GetPCName();
    return name.isEmpty() ? GetLocalIPAddress() : name;
}

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(FormLockHolder)

class FormLockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // The second workstation: its own session, prompter and connection.
    Session session2;
    ScriptedPrompter prompter2;
    std::unique_ptr<DataModule> dm2;
    forms::FormDecl form0600;
    // A progress sink for calls whose progress is not checked.
    NullProgress none;

    QString value(const QString& sql) { return t->value(sql); }

    // The first workstation's user and its month, the second's user.
    void prepare(bool savePointFirst) {
        ResetTwoFormSet(*t, kNovember);
        prompter2.shown.clear();
        prompter2.answers.clear();
        gMiddle = nullptr;
        gFails = false;
        // Update Status needs a restore point, so a yes-answered Save Point runs first when asked;
        // the prompts are cleared after it so checks see only the case's own.
        if (savePointFirst) {
            t->prompter().answers = {true};
            QCOMPARE(RunSavePoint(t->dm(), Request(), none).outcome, ArchiveOutcome::Completed);
        }
        t->prompter().shown.clear();
    }

    // What a run leaves: every form table, restore point and archive row by
    // row, the forms' months, the archive list's codes, who holds a form.
    QMap<QString, QStringList> state() {
        QMap<QString, QStringList> s = ArchiveState(*t);
        s.remove(QStringLiteral("mirel_backup_log")); // its time stamp is the server's
        // Only the archive codes are kept from that log.
        s.insert(QStringLiteral("backup codes"), t->column(QStringLiteral("SELECT kode_arsip FROM mirel_backup_log")));
        s.insert(QStringLiteral("months"),
                 t->column(QStringLiteral("SELECT CONCAT_WS('|', kode_arsip, kode_form, tgl_laporan, sandi_kantor, "
                                          "sumber) FROM mirel_bulan_form ORDER BY kode_arsip, kode_form")));
        // Names of lock rows left behind; a finished run must leave none.
        s.insert(QStringLiteral("holders"), t->column(QStringLiteral("SELECT nama_kunci FROM mirel_kunci_form")));
        return s;
    }

    // One run on a workstation; `gauge` is the forms gauge of the month runs.
    bool run(DataModule& dm, ScriptedPrompter& prompter, Operation op, const QString& folder, Progress& gauge) {
        switch (op) {
        case Operation::Import:
            return forms::RunFormImport(dm, form0600, kNovember, ConsolidatedOffice(), none).outcome ==
                   forms::ImportRun::Outcome::Imported;
        case Operation::ExportAll:
            // Export All writes the month's files into folder; true only on a completed outcome.
            return exports::RunExportAll(
                       dm,
                       exports::ExportAllRequest{.scope = {.choice = {.kind = 0, .period = ReportMonth(kNovember)},
                                                           .sectorCode = QStringLiteral("010201"),
                                                           .institutionCode = kBank},
                                                 .folder = folder,
                                                 .confirmKind = false},
                       gauge, none)
                       .outcome == exports::ExportOutcome::Completed;
        case Operation::SavePoint:
            // Answers yes to the run's confirmation.
            prompter.answers = {true};
            return RunSavePoint(dm, Request(), gauge).outcome == ArchiveOutcome::Completed;
        case Operation::UpdateStatus:
            prompter.answers = {true};
            return RunUpdateStatus(dm, Request(), gauge).outcome == ArchiveOutcome::Completed;
        }
        return false;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("flock"));
        AddWorkspaceUsers(*t);
        // Copies the first session and changes only the login, so a refusal can tell the two
        // workstations apart.
        session2 = t->session();
        session2.UserLogin = QStringLiteral("kedua");
        dm2 = std::make_unique<DataModule>(session2, prompter2);
        // The second module opens its own connection to the same test database; server locks
        // belong to a connection, which is what makes it a second workstation.
        db::ConnectOptions o = ServerOptions();
        o.database = t->name();
        dm2->connect(o);
        form0600 = *forms::FindForm(QStringLiteral("0600"));
        form0600.import = &kStandIn;
    }
    void cleanupTestCase() {
        dm2.reset();
        t.reset();
    }

    // The second run starts while the first is halfway: it is refused with
    // the holder named and writes nothing; the first ends exactly as alone,
    // its files byte for byte; once it has ended the second may run.
    void secondRunRefused_data() {
        QTest::addColumn<Operation>("first");
        QTest::addColumn<Operation>("second");
        QTest::addColumn<QString>("form"); // the form the refusal names
        QTest::newRow("two imports of one form and month") << Operation::Import << Operation::Import << "0600";
        QTest::newRow("an import while Export All runs") << Operation::ExportAll << Operation::Import << "0600";
        QTest::newRow("Export All while an import runs") << Operation::Import << Operation::ExportAll << "0600";
        QTest::newRow("two Export All into one folder") << Operation::ExportAll << Operation::ExportAll << "0001";
        QTest::newRow("Update Status while an import runs")
            << Operation::Import << Operation::UpdateStatus << "0600";
        QTest::newRow("an import while Update Status runs")
            << Operation::UpdateStatus << Operation::Import << "0600";
        QTest::newRow("an import while Save Point runs") << Operation::SavePoint << Operation::Import << "0600";
    }
    void secondRunRefused() {
        QFETCH(Operation, first);
        QFETCH(Operation, second);
        QFETCH(QString, form);
        // When either run is Update Status, both passes begin with a Save Point, so the run alone
        // and the interrupted run start from the same state.
        const bool savePointFirst = first == Operation::UpdateStatus || second == Operation::UpdateStatus;

        // The first run alone.
        prepare(savePointFirst);
        QTemporaryDir alone;
        // The first run alone gives the state and files the interrupted run must match.
        QVERIFY(run(t->dm(), t->prompter(), first, alone.path(), none));
        const auto expected = state();
        const auto expectedFiles = FolderContents(alone.path());

        // Again, with the second workstation starting halfway, into the same folder.
        prepare(savePointFirst);
        QTemporaryDir shared;
        // Starts true so the !secondDone check fails if the second run never comes back refused.
        bool secondDone = true;
        bool tried = false;
        const auto middle = [&] {
            if (tried)
                return;
            tried = true;
            gMiddle = nullptr;
            secondDone = run(*dm2, prompter2, second, shared.path(), none);
        };
        StepFault gauge(1, middle);
        gMiddle = middle;
        // The first run must still succeed with the second started and refused in between.
        QVERIFY(run(t->dm(), t->prompter(), first, shared.path(), gauge));
        QVERIFY(tried);
        QVERIFY(!secondDone);

        const QString refusal = prompter2.shown.isEmpty() ? QString() : prompter2.shown.last().text;
        QCOMPARE(prompter2.shown.last().kind, Prompter::Kind::Warning);
        // The expected start names the form, the month, the first run's label, its user and this
        // machine; the time after "sejak" varies, so only the start and the fixed tail are
        // compared.
        const QString named = QStringLiteral("Form %1 bulan November 2024 sedang diproses (%2) oleh staf di %3 sejak ")
                                  .arg(form, OperationName(first), Workstation());
        QVERIFY2(refusal.startsWith(named), qPrintable(refusal));
        QVERIFY2(refusal.endsWith(QStringLiteral(".\nProses dibatalkan, tidak ada data yang diubah. Silahkan coba "
                                                 "lagi setelah proses tersebut selesai.")),
                 qPrintable(refusal));
        // The same state and the same files as the run alone: the refused run wrote nothing, even
        // into the shared folder.
        QCOMPARE(state(), expected);
        QCOMPARE(FolderContents(shared.path()), expectedFiles);

        // The first has ended: its forms are free again.
        prompter2.shown.clear();
        // Once the first run has ended its forms are free, the second succeeds, and no lock row is
        // left.
        QVERIFY2(run(*dm2, prompter2, second, shared.path(), none), qPrintable(prompter2.texts().join('\n')));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_kunci_form")), QStringLiteral("0"));
    }

    // Every other run that writes a form's rows or reads them for files is
    // refused while another workstation holds the form, before it writes.
    void everyPathRefusesAHeldForm_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("form");
        QTest::newRow("Import TXT") << Path::ImportText << "0600";
        // Each path is tried on the form it would write or read, and only that form is held.
        QTest::newRow("Buka File Excel") << Path::ExcelLoad << "0007";
        QTest::newRow("position Import All") << Path::PositionImportAll << "0100";
        QTest::newRow("position Import of a branch") << Path::PositionImportChosen << "0100";
        QTest::newRow("whole-bank Import") << Path::WholeBankImport << "0014";
        QTest::newRow("Update Konsol") << Path::UpdateKonsol << "0101";
        QTest::newRow("a list's correction") << Path::Correction << "0600";
        QTest::newRow("Import All") << Path::ImportAll << "0600";
        QTest::newRow("Export All Excel") << Path::ExportAllExcel << "0600";
        QTest::newRow("Restore Point") << Path::RestorePoint << "0600";
        QTest::newRow("Restore Data") << Path::RestoreData << "0600";
    }
    void everyPathRefusesAHeldForm() {
        QFETCH(Path, path);
        QFETCH(QString, form);
        prepare(false);
        // The second workstation holds the form under the label Import; the refusal must name that
        // label and its login.
        FormLocks held(*dm2, {form}, ReportMonth(kNovember), QStringLiteral("Import"));
        QVERIFY(held.tryTake());
        const auto before = state();
        QTemporaryDir dir;
        const exports::ExportAllRequest files{.scope = {.choice = {.kind = 0, .period = ReportMonth(kNovember)},
                                                        .sectorCode = QStringLiteral("010201"),
                                                        .institutionCode = kBank},
                                              .folder = dir.path(),
                                              .confirmKind = false};
        ArchiveRequest restore = Request();
        // A fixed archive entry for the test month, so both restore paths reach their locks
        // without asking which archive to use.
        restore.chooseArchive = [] {
            ArchiveEntry chosen;
            chosen.code = QStringLiteral("1_112024");
            chosen.period = kNovember;
            return std::optional<ArchiveEntry>(chosen);
        };
        DataModule& dm = t->dm();
        // Any confirmation is answered yes, so a refusal comes from the held form and not from a
        // declined question.
        t->prompter().answers = {true};
        // Starts true so a path that never sets it fails the check below.
        bool done = true;
        switch (path) {
        case Path::ImportText:
            // The file named does not exist in the empty folder; the refusal text checked below is
            // what shows the held form stopped the run.
            done = textimport::RunImportText(dm, *forms::FindForm(form), dir.filePath(QStringLiteral("a.txt")), none)
                       .outcome != textimport::TextImportRun::Outcome::Failed;
            break;
        case Path::ExcelLoad:
            done = sheetload::RunExcelLoad(dm, *forms::FindForm(form), dir.filePath(QStringLiteral("a.xls")), none)
                       .outcome != sheetload::ExcelLoadRun::Outcome::Failed;
            break;
        case Path::PositionImportAll:
        case Path::PositionImportChosen: {
            forms::PositionList list(dm, *forms::FindForm(form), kNovember);
            // The list call must fail, and the list must record that it was refused.
            done = bool(path == Path::PositionImportAll ? list.importAll(none, none) : list.importChosen(none));
            QVERIFY(list.refused());
            break;
        }
        case Path::UpdateKonsol: {
            forms::PositionList list(dm, *forms::FindForm(form), kNovember);
            done = bool(list.updateKonsol(none));
            QVERIFY(list.refused());
            break;
        }
        case Path::WholeBankImport: {
            forms::PositionList list(dm, *forms::FindForm(form), kNovember);
            const forms::ImportRun r = list.importWholeBank(none);
            done = r.outcome != forms::ImportRun::Outcome::Failed;
            // The run fails with no error text: the refusal reaches the user only as the warning
            // prompt.
            QCOMPARE(r.error, QString());
            break;
        }
        case Path::Correction: {
            const forms::FormDecl& f = *forms::FindForm(form);
            const forms::CorrectionRun r = forms::RunCorrection(
                dm, f, *forms::ReconciliationOf(f)->corrections.begin(), ConsolidatedOffice(), none);
            done = r.outcome != forms::CorrectionRun::Outcome::Failed;
            QCOMPARE(r.error, QString());
            break;
        }
        case Path::ImportAll:
            done = textimport::RunImportAll(dm, files, none, none).outcome != textimport::ImportOutcome::Failed;
            break;
        case Path::ExportAllExcel:
            done = excel::RunExportAllExcel(dm, {.files = files, .windowCaption = {}}, none, none).outcome !=
                   exports::ExportOutcome::Failed;
            // A refused Export All Excel leaves the folder empty.
            QVERIFY(QDir(dir.path()).isEmpty());
            break;
        case Path::RestorePoint:
            done = RunRestorePoint(dm, restore, none).outcome != ArchiveOutcome::Failed;
            break;
        case Path::RestoreData:
            done = RunRestoreData(dm, restore, none).outcome != ArchiveOutcome::Failed;
            break;
        }
        // Every path must end refused, with a warning as its last prompt and no change to any
        // table.
        QVERIFY(!done);
        QVERIFY(!t->prompter().shown.isEmpty());
        QCOMPARE(t->prompter().shown.last().kind, Prompter::Kind::Warning);
        const QString refusal = t->prompter().shown.last().text;
        QVERIFY2(refusal.startsWith(QStringLiteral("Form %1 bulan November 2024 sedang diproses (Import) oleh kedua di ")
                                        .arg(form)),
                 qPrintable(refusal));
        QCOMPARE(state(), before);
    }

    // A run that fails or is declined lets go of its forms.
    void releasedAfterFailure_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("importFails");
        QTest::addColumn<bool>("folderMissing");
        // A failed import, a folder that cannot be used, and Update Status with no restore point;
        // each must fail and leave the state as it was.
        QTest::newRow("import rolled back") << Operation::Import << true << false;
        QTest::newRow("Export All into a missing folder") << Operation::ExportAll << false << true;
        QTest::newRow("Update Status without Save Point") << Operation::UpdateStatus << false << false;
    }
    void releasedAfterFailure() {
        QFETCH(Operation, operation);
        QFETCH(bool, importFails);
        QFETCH(bool, folderMissing);
        prepare(false);
        const auto before = state();
        gFails = importFails;
        QTemporaryDir dir;
        // Two levels under the temporary folder, neither of them created.
        const QString folder = folderMissing ? dir.filePath(QStringLiteral("gone/deeper")) : dir.path();
        QVERIFY(!run(t->dm(), t->prompter(), operation, folder, none));
        QCOMPARE(state(), before);
        // The second workstation can take both forms at once, so the failed run kept no hold.
        FormLocks other(*dm2, {QStringLiteral("0001"), QStringLiteral("0600")}, ReportMonth(kNovember),
                        QStringLiteral("Import"));
        QVERIFY(other.tryTake());
    }

    // The server's lock is the truth: a killed holder's connection frees the
    // form, and the row it left behind neither blocks nor names anyone.
    void killedHolderFreesTheForm() {
        prepare(false);
        // The server lock name of Form 0600 in this database, used to probe the lock directly.
        const QString name = FormLockName(t->name(), QStringLiteral("0600"));
        // The second connection's id, read before it is killed.
        const QString victim = [&] {
            db::Result r = dm2->con().query(QStringLiteral("SELECT CONNECTION_ID()"));
            return r.next() ? r.text(0) : QString();
        }();
        {
            FormLocks held(*dm2, {QStringLiteral("0600")}, ReportMonth(kNovember), QStringLiteral("Import"));
            QVERIFY(held.tryTake());
            // The refusal reads the holder's row: the second session's login and the id of the
            // connection that took the lock.
            FormLocks refused(t->dm(), {QStringLiteral("0600")}, ReportMonth(kNovember), QStringLiteral("Import"));
            QVERIFY(!refused.tryTake());
            QCOMPARE(refused.holder().user, QStringLiteral("kedua"));
            QCOMPARE(QString::number(refused.holder().connectionId), victim);

            // Killed from the first connection.
            t->exec(QStringLiteral("KILL CONNECTION ") + victim);
            // The server frees the lock as the connection ends.
            QCOMPARE(value(QStringLiteral("SELECT GET_LOCK('%1', 30)").arg(name)), QStringLiteral("1"));
            QCOMPARE(value(QStringLiteral("SELECT RELEASE_LOCK('%1')").arg(name)), QStringLiteral("1"));
        } // its release finds the connection gone: nothing to undo
        // The killed holder's row is still there, with its login and connection id.
        QCOMPARE(value(QStringLiteral("SELECT CONCAT(user_login, '/', id_koneksi) FROM mirel_kunci_form")),
                 QStringLiteral("kedua/") + victim);

        // Another holder that wrote no row: the dead one's row is not read as its.
        {
            // A plain connection takes the server lock without writing any row.
            db::Connection raw;
            db::ConnectOptions o = ServerOptions();
            o.database = t->name();
            raw.open(o);
            db::Result r = raw.query(QStringLiteral("SELECT CONNECTION_ID(), GET_LOCK('%1', 0)").arg(name));
            QVERIFY(r.next());
            QCOMPARE(r.text(1), QStringLiteral("1"));
            // The refused run reports that connection's id and no user: the leftover row carries
            // another connection id and is not taken as this holder's.
            FormLocks refused(t->dm(), {QStringLiteral("0600")}, ReportMonth(kNovember), QStringLiteral("Import"));
            QVERIFY(!refused.tryTake());
            QCOMPARE(refused.holder().user, QString());
            QCOMPARE(QString::number(refused.holder().connectionId), r.text(0));
            QVERIFY(FormLockRefusal(refused.holder()).contains(QStringLiteral("oleh workstation lain")));
        }

        // The leftover never blocks: the import runs and its row replaces it.
        QCOMPARE(value(QStringLiteral("SELECT GET_LOCK('%1', 30)").arg(name)), QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("SELECT RELEASE_LOCK('%1')").arg(name)), QStringLiteral("1"));
        // The import runs despite the leftover row, and afterwards no lock row remains.
        QVERIFY(run(t->dm(), t->prompter(), Operation::Import, {}, none));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600 WHERE no_rekening LIKE 'IMP-%'")),
                 QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_kunci_form")), QStringLiteral("0"));
        // The killed workstation's new connection runs again.
        QVERIFY(run(*dm2, prompter2, Operation::Import, {}, none));
    }

    // A lost connection takes the locks with it: the run offered again holds
    // the forms again before it goes on, so another workstation is still refused.
    void retryAfterALostConnectionHoldsAgain() {
        prepare(false);
        const auto rows = [this] { return t->column(QStringLiteral("SELECT no_rekening FROM mirel_f0600 ORDER BY 1")); };
        const QStringList before = rows();
        // The first connection's id, which the gauge has killed at its first step.
        const QString victim = value(QStringLiteral("SELECT CONNECTION_ID()"));
        bool killed = false;
        bool secondDone = true;
        bool tried = false;
        // A gauge that only forwards each step count to onStep.
        struct Steps final : Progress {
            std::function<void(qint64)> onStep;
            void start(const QString&, qint64) override {}
            void step(qint64 done) override { onStep(done); }
            void finish() override {}
        } gauge;
        // At step 1 the first time, the first connection is killed; at step 1 again, once the
        // retry question has been shown, the second workstation tries an import, which must be
        // refused because the retried run holds the forms again.
        gauge.onStep = [&](qint64 done) {
            if (done != 1)
                return;
            if (!killed) {
                killed = true;
                dm2->con().exec(QStringLiteral("KILL CONNECTION ") + victim);
            } else if (!tried && t->prompter().texts().contains(QStringLiteral("Proses Error, Coba Lagi ?"))) {
                tried = true;
                secondDone = run(*dm2, prompter2, Operation::Import, {}, none);
            }
        };
        ArchiveRequest request = Request();
        request.offerRetry = true;
        // Yes to the Save Point and yes to the retry.
        t->prompter().answers = {true, true};
        QCOMPARE(RunSavePoint(t->dm(), request, gauge).outcome, ArchiveOutcome::Completed);
        QVERIFY(killed);
        QVERIFY(tried);
        QVERIFY(!secondDone);
        // The refusal may name either form the retried Save Point holds.
        QVERIFY2(prompter2.texts().last().startsWith(
                     QStringLiteral("Form 0001 bulan November 2024 sedang diproses (Save Point) oleh staf di ")) ||
                     prompter2.texts().last().startsWith(
                         QStringLiteral("Form 0600 bulan November 2024 sedang diproses (Save Point) oleh staf di ")),
                 qPrintable(prompter2.texts().last()));
        // The live rows are unchanged, the Save Point's copy of Form 0600 holds its two rows, and
        // no lock row is left.
        QCOMPARE(rows(), before);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600_112024")), QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM mirel_kunci_form")), QStringLiteral("0"));
    }

    // A run inside another on the same connection keeps the outer run's hold
    // and its row: the other workstation still sees the outer run.
    void runInsideAnotherKeepsTheHold() {
        prepare(false);
        // The outer hold is taken on the first connection under the label Import All.
        FormLocks outer(t->dm(), {QStringLiteral("0600")}, ReportMonth(kNovember), QStringLiteral("Import All"));
        QVERIFY(outer.tryTake());
        // The inner Import on the same connection is not refused by the outer hold.
        QVERIFY(run(t->dm(), t->prompter(), Operation::Import, {}, none));
        FormLocks other(*dm2, {QStringLiteral("0600")}, ReportMonth(kNovember), QStringLiteral("Import"));
        // After the inner run ends, the second workstation still sees the outer holder and its
        // label; only the outer release frees the form.
        QVERIFY(!other.tryTake());
        QCOMPARE(other.holder().operation, QStringLiteral("Import All"));
        outer.release();
        QVERIFY(other.tryTake());
    }

    // The refusal as the second workstation reads it.
    void refusalText_data() {
        QTest::addColumn<FormLockHolder>("holder");
        QTest::addColumn<QString>("text");
        const QString tail = QStringLiteral(".\nProses dibatalkan, tidak ada data yang diubah. Silahkan coba lagi "
                                            "setelah proses tersebut selesai.");
        // With a month the text adds "bulan" and the month name; the time is shown as
        // day/month/year with seconds.
        QTest::newRow("the holder wrote its row")
            << FormLockHolder{.formCode = QStringLiteral("0600"), .month = ReportMonth(QDate(2024, 12, 1)),
                              .operation = QStringLiteral("Import"), .user = QStringLiteral("budi"),
                              .workstation = QStringLiteral("PC-KREDIT"),
                              .since = QDateTime(QDate(2025, 1, 6), QTime(9, 5, 7)), .connectionId = 42}
            << QStringLiteral("Form 0600 bulan Desember 2024 sedang diproses (Import) oleh budi di PC-KREDIT sejak "
                              "06/01/2025 09:05:07") + tail;
        // Without a month that part is left out, and a missing user is shown as "-".
        QTest::newRow("no month, no user")
            << FormLockHolder{.formCode = QStringLiteral("0007"), .operation = QStringLiteral("Import TXT"),
                              .workstation = QStringLiteral("10.0.0.5"),
                              .since = QDateTime(QDate(2025, 1, 6), QTime(23, 59, 0)), .connectionId = 7}
            << QStringLiteral("Form 0007 sedang diproses (Import TXT) oleh - di 10.0.0.5 sejak 06/01/2025 23:59:00") +
                   tail;
        // With only a connection id, the text names another workstation and the connection in
        // place of a user and machine.
        QTest::newRow("no row yet: the connection alone")
            << FormLockHolder{.formCode = QStringLiteral("0100"), .connectionId = 913}
            << QStringLiteral("Form 0100 sedang diproses oleh workstation lain (koneksi 913)") + tail;
    }
    void refusalText() {
        QFETCH(FormLockHolder, holder);
        QFETCH(QString, text);
        QCOMPARE(FormLockRefusal(holder), text);
    }

    // Lock names are the server's 64 characters at most, one per database
    // and form, whatever the names hold.
    void lockNames_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("form");
        QTest::newRow("plain") << "mirel2" << "0600";
        QTest::newRow("64-character database") << QString(64, QLatin1Char('d')) << "0600";
        QTest::newRow("quote and dot") << "bank'a.b" << "0600";
        QTest::newRow("long form code") << "mirel2" << QString(80, QLatin1Char('9'));
    }
    void lockNames() {
        QFETCH(QString, database);
        QFETCH(QString, form);
        // The name must fit in 64 characters, come out the same each time and change when either
        // the database or the form changes.
        const QString name = FormLockName(database, form);
        QVERIFY(name.size() <= 64);
        QCOMPARE(FormLockName(database, form), name);
        QVERIFY(FormLockName(database + QLatin1Char('x'), form) != name);
        QVERIFY(FormLockName(database, form + QLatin1Char('1')) != name);
        // A name that needs quoting still works on the server.
        FormLocks lock(t->dm(), {form}, ReportMonth(), QStringLiteral("x'y"));
        QVERIFY(lock.tryTake());
    }
};

MIREL_TEST(FormLockTest)
#include "tst_formlock.moc"
