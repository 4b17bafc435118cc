// The month's bulk paths on a demo bank, each broken halfway: the server
// connection killed, a table refusing its writes, the disk full, the folder
// taken away. Afterwards every table is as it was, no regulator's file or
// workbook is half written, the user was told why and the error files hold
// one line; run again, each path completes.
#include "core/excel/ExportAllExcel.h"
#include "core/excel/ListExport.h"
#include "core/export/ExportAll.h"
#include "core/forms/Corrections.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionList.h"
#include "core/forms/PositionRules.h"
#include "core/forms/RecordList.h"
#include "core/common/Offices.h"
#include "core/reference/ReferenceLoader.h"
#include "core/textimport/ImportAll.h"
#include "core/textimport/ImportText.h"
#include "core/workspace/WorkspaceStart.h"
#include "support/DemoCore.h"
#include "support/Faults.h"
#include "support/FolderContents.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace mirel;
using namespace mirel::test;

namespace {

// Runs each of the month's bulk paths against a demo bank, breaks one run halfway, and checks that
// the failure left no trace. addPaths builds a BulkPath for each path: a prepare step that resets
// what the path writes, a run that reports an Outcome, and the Fault kinds to try it under.
// initTestCase builds the bank, runs the form imports and writes the month's files once, because
// later paths read those files. faultLeavesEverythingAsItWas first runs a path cleanly through a
// counting StepFault, then reruns it with the fault striking at half that count. It then compares
// table checksums, folder contents, prompts and new error-file lines, and finally requires a
// third, unbroken run to complete.
enum class Fault { Killed, KilledInStatement, Refused, DiskFull, FolderGone };

// The reporting month, given by its last day, for every path.
const QDate kMonth(2024, 12, 31);

// What a run reported: whether it completed, and the reason when not.
struct Outcome {
    bool completed = false;
    // Can be empty even when the run failed; the exports fill none and rely on the prompter's
    // texts instead.
    QString reason;
};

// A bulk path as the tests drive it.
struct BulkPath {
    // Called before the clean run, the broken run and the rerun, so each starts from the same
    // rows.
    std::function<void()> prepare = [] {};   // the state before each run
    std::function<Outcome(Progress&)> run{};
    // Also the table that KilledInStatement holds a statement on.
    QString refused{};                        // the table the Refused fault locks against writes
    // Left empty for paths that write no files; then no folder is compared or recreated.
    QString folder{};                         // file writers: where they write
    // Each Refused entry also adds a KilledInStatement row.
    QList<Fault> faults{};
};

// Files may grow to this size while the disk is "full".
constexpr rlim_t kRoom = 2048;

// Until destroyed, a file write past kRoom fails (EFBIG) instead of killing the process.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the soft limit is lowered, so no write in between can end the
    // process; only rlim_cur changes, which lets the destructor raise it back.
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = kRoom;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undoes the constructor in reverse order: the old limit comes back first, then the old
    // handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// Gives the text used in the data row names, such as "export-all, disk full".
QString faultName(Fault f) {
    switch (f) {
    case Fault::Killed:
        return QStringLiteral("connection killed");
    case Fault::KilledInStatement:
        return QStringLiteral("connection killed in a statement");
    case Fault::Refused:
        return QStringLiteral("a table refuses writes");
    case Fault::DiskFull:
        return QStringLiteral("disk full");
    case Fault::FolderGone:
        return QStringLiteral("folder removed");
    }
    return {};
}

} // namespace

// Registers Fault so that it can be a QTest data column.
Q_DECLARE_METATYPE(Fault)

class MonthFaultsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Built on *t, so it is reset before t in cleanupTestCase.
    std::unique_ptr<DemoCore> bank;
    // Parent of every folder the file writers use; it is removed when the test object goes.
    QTemporaryDir dir;
    // Keyed by path name; QMap keeps the data rows in name order.
    QMap<QString, BulkPath> paths;
    // The second office ReportOffices returns, the one the pyad correction runs for.
    Office headOffice;

    QString work() const { return bank->views(); }
    // Forty yes answers cover every confirmation one run may ask for.
    void answerYes() { t->prompter().answers = QList<bool>(40, true); }

    // A regular (not correction) report of kMonth, with a fixed institution code and no
    // confirmation of the kind, written to folder.
    exports::ExportAllRequest monthFiles(const QString& folder) {
        const ReportingCodes codes = ReadReportingCodes(t->dm());
        return {.scope = {.choice = {.kind = 0, .correction = false, .correctionNumber = 1, .period = ReportMonth(kMonth)},
                          .sectorCode = codes.kodeSektorLjk,
                          .institutionCode = QStringLiteral("600999")},
                .folder = folder,
                .confirmKind = false};
    }
    // mkpath also succeeds when the folder already exists, so paths can share "read".
    QString folder(const QString& name) {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    void emptyTable(const QString& table) { t->exec(QStringLiteral("DELETE FROM `%1`.%2").arg(work(), table)); }

    // A record-list form's pull, or a position form's lines for every branch.
    BulkPath formImport(const forms::FormDecl& form) {
        BulkPath p;
        const QString table = QString::fromLatin1(form.table);
        p.prepare = [this, table] { emptyTable(table); };
        if (form.shape == forms::FormShape::PositionList) {
            // The lines stay (an import makes them before its question); their amounts go.
            QStringList zero;
            // Every Number column becomes a "`col` = 0" assignment, and all of them go into one
            // UPDATE.
            for (const forms::ColumnDecl& c : form.columns)
                if (c.type == forms::ColumnType::Number)
                    zero << QStringLiteral("`%1` = 0").arg(QString::fromLatin1(c.name));
            p.prepare = [this, table, zero] {
                t->exec(QStringLiteral("UPDATE `%1`.%2 SET %3").arg(work(), table, zero.join(QStringLiteral(", "))));
            };
        }
        p.refused = table;
        p.faults = {Fault::Killed, Fault::Refused};
        // Forms with their own import run take RunFormImport for the consolidated office; position
        // lists with a sandi_kantor column import all branches from the first one, and the others
        // import the whole bank at once.
        p.run = [this, &form](Progress& gauge) -> Outcome {
            if (form.import->run) {
                const forms::ImportRun r = forms::RunFormImport(t->dm(), form, kMonth, ConsolidatedOffice(), gauge);
                return {r.outcome == forms::ImportRun::Outcome::Imported, r.error};
            }
            forms::PositionList list(t->dm(), form, kMonth);
            forms::ImportRun r;
            if (form.findColumn("sandi_kantor")) {
                list.loadBranches();
                list.chooseBranch(0);
                r = list.importAll(gauge, gauge);
            } else {
                r = list.importWholeBank(gauge);
            }
            return {r.outcome == forms::ImportRun::Outcome::Imported, r.error};
        };
        return p;
    }

    void addPaths() {
        for (const forms::FormDecl* f : forms::AllForms())
            if (f->import)
                paths.insert(QStringLiteral("import ") + QString::fromLatin1(f->code), formImport(*f));

        // Update Konsol: "000" as the sums over the branches.
        for (const forms::FormDecl* f : forms::AllForms()) {
            // Only position forms whose rules ask for Update Konsol get this path.
            if (!f->positions || !forms::PositionRulesFor(*f).updateKonsol)
                continue;
            const forms::FormDecl& form = *f;
            const QString table = QString::fromLatin1(form.table);
            paths.insert(QStringLiteral("konsol ") + QString::fromLatin1(form.code),
                         {.prepare = [this, table] {
                              // Zeroing the '000' rows gives each run sums to write.
                              t->exec(QStringLiteral("UPDATE `%1`.%2 SET jumlah = 0 WHERE sandi_kantor = '000'").arg(work(), table));
                          },
                          .run = [this, &form](Progress& gauge) -> Outcome {
                              forms::PositionList list(t->dm(), form, kMonth);
                              list.loadBranches();
                              list.chooseBranch(0);
                              const forms::ImportRun r = list.updateKonsol(gauge);
                              return {r.outcome == forms::ImportRun::Outcome::Imported, r.error};
                          },
                          .refused = table,
                          .folder = {},
                          .faults = {Fault::Killed, Fault::Refused}});
        }

        const QString files = folder(QStringLiteral("export"));
        paths.insert(QStringLiteral("export-all"),
                     {.run = [this, files](Progress& gauge) -> Outcome {
                          // No reason is returned here, so a failure must reach the user through
                          // the prompter (checked at the "nobody was told" step).
                          const auto r = exports::RunExportAll(t->dm(), monthFiles(files), gauge, gauge);
                          return {r.outcome == exports::ExportOutcome::Completed, {}};
                      },
                      .folder = files,
                      .faults = {Fault::Killed, Fault::DiskFull, Fault::FolderGone}});
        const QString books = folder(QStringLiteral("excel"));
        paths.insert(QStringLiteral("export-excel --month"),
                     {.run = [this, books](Progress& gauge) -> Outcome {
                          const auto r = excel::RunExportAllExcel(t->dm(), {.files = monthFiles(books), .windowCaption = {}}, gauge, gauge);
                          return {r.outcome == exports::ExportOutcome::Completed, {}};
                      },
                      .folder = books,
                      .faults = {Fault::Killed, Fault::DiskFull, Fault::FolderGone}});

        const QString list = folder(QStringLiteral("list"));
        paths.insert(QStringLiteral("export-excel 0600"),
                     {.run = [this, list](Progress& gauge) -> Outcome {
                          forms::RecordList loans(t->dm(), *forms::FindForm(QStringLiteral("0600")), kMonth);
                          const auto r = excel::RunListExport(
                              loans, {.path = QDir(list).filePath(QStringLiteral("0600.xlsx")), .startFolder = {}, .now = {}},
                              gauge);
                          return {r.outcome == excel::ListExportOutcome::Completed, {}};
                      },
                      .folder = list,
                      // Not killed: its one streamed read either ends whole or fails (Result::next).
                      .faults = {Fault::DiskFull, Fault::FolderGone}});

        // The month's own files read back: every form, or the loans alone.
        const QString read = folder(QStringLiteral("read"));
        paths.insert(QStringLiteral("import-all"),
                     {.prepare = [this] {
                          // Empties the three tables that import-all fills from the files written
                          // in initTestCase.
                          for (const char* table : {"mirel_f0100", "mirel_f0600", "mirel_f1500"})
                              emptyTable(QString::fromLatin1(table));
                      },
                      .run = [this, read](Progress& gauge) -> Outcome {
                          const auto r = textimport::RunImportAll(t->dm(), monthFiles(read), gauge, gauge);
                          return {r.outcome == textimport::ImportOutcome::Completed,
                                  r.problems.lines().join(QLatin1Char(10))};
                      },
                      .refused = QStringLiteral("mirel_f1500"),
                      .faults = {Fault::Killed, Fault::Refused}});
        paths.insert(QStringLiteral("import-txt 0600"),
                     {.prepare = [this] { emptyTable(QStringLiteral("mirel_f0600")); },
                      .run = [this, read](Progress& gauge) -> Outcome {
                          // Takes the first file in "read" whose name matches *-0600-*;
                          // initTestCase's export wrote it.
                          const QStringList names = QDir(read).entryList({QStringLiteral("*-0600-*")});
                          const auto r = textimport::RunImportText(t->dm(), *forms::FindForm(QStringLiteral("0600")),
                                                                   QDir(read).filePath(names.value(0)), gauge);
                          return {r.outcome == textimport::TextImportRun::Outcome::Imported,
                                  r.problems.lines().join(QLatin1Char(10))};
                      },
                      .refused = QStringLiteral("mirel_f0600"),
                      .faults = {Fault::Killed, Fault::Refused}});

        // The head office's planted accrued-interest difference, corrected.
        const forms::FormDecl& loans = *forms::FindForm(QStringLiteral("0600"));
        paths.insert(QStringLiteral("adjust 0600 pyad"),
                     {.prepare = [this, &loans] {
                          // Re-importing 0600 restores the planted difference, so every run has
                          // something to correct.
                          answerYes();
                          NullProgress none;
                          QVERIFY(forms::RunFormImport(t->dm(), loans, kMonth, ConsolidatedOffice(), none).outcome ==
                                  forms::ImportRun::Outcome::Imported);
                      },
                      .run = [this, &loans](Progress& gauge) -> Outcome {
                          const auto r = forms::RunCorrection(t->dm(), loans, *forms::FindCorrection(loans, u"pyad"),
                                                              headOffice, gauge);
                          return {r.outcome == forms::CorrectionRun::Outcome::Corrected, r.error};
                      },
                      .refused = QStringLiteral("mirel_f0600"),
                      .faults = {Fault::Killed, Fault::Refused}});

        // The shipped reference lists over lists that lost their rows. A list
        // the server refuses leaves only its own table as it was (the loader's
        // own tests); a lost server leaves all of them.
        paths.insert(QStringLiteral("load-reference"),
                     {.prepare = [this] {
                          for (const char* table : {"mirel_ref_alasan_blokir", "mirel_ref_sandi_bank"})
                              emptyTable(QString::fromLatin1(table));
                      },
                      .run = [this](Progress& gauge) -> Outcome {
                          // The loader gets only the raw connection, so the working database is
                          // selected first.
                          t->exec(QStringLiteral("USE `%1`").arg(work()));
                          const QString lists = qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/db/reference");
                          const auto r = reference::LoadReferenceDirectory(t->con(), lists, gauge);
                          // Only the first problem becomes the reason.
                          return {r.ok(), r.ok() ? QString() : r.problems.front().toString()};
                      },
                      .faults = {Fault::Killed}});
    }

    // Every table of the working and the core database but the logs and the
    // lock holders' names (a killed run's row stays behind, never read again).
    QMap<QString, QString> tables() {
        // One checksum per table across the working and core databases, leaving out the three
        // named tables.
        return TableChecksums(t->con(), {work(), bank->core()},
                              {QStringLiteral("rakit_logbin"), QStringLiteral("user_log"),
                               QStringLiteral("mirel_kunci_form")});
    }
    // The lines of each error file.
    QList<QStringList> errorLines() {
        // A file that does not open gives an empty list, so the indexes of both files stay fixed
        // for the diff in the test.
        QList<QStringList> files;
        for (const char* name : {"/Mirel.err", "/DalimaOnline.err"}) {
            QFile f(t->folder() + QLatin1String(name));
            files << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                  : QStringList());
        }
        return files;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("faults"));
        // Two offices, 400 loans and twelve months ending at kMonth; the fixed seed makes the data
        // the same on every run.
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 3, .offices = 2, .loans = 400, .savings = 40,
                                                                    .deposits = 10, .months = 12,
                                                                    .period = ReportMonth(kMonth)},
                                          QStringLiteral("faults"));
        t->exec(QStringLiteral("REPLACE INTO `%1`.sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')").arg(work()));
        // Needs the sistem date set just above.
        headOffice = ReportOffices(t->dm()).value(1);
        addPaths();
        // The month's forms, then its files for the paths that read them.
        NullProgress none;
        // Every form import but 0016 runs first; 0016 is held back and run after all of them.
        for (const QString& name : paths.keys())
            if (name.startsWith(QStringLiteral("import ")) && name != QLatin1String("import 0016")) {
                answerYes();
                paths[name].run(none);
            }
        answerYes();
        paths[QStringLiteral("import 0016")].run(none);
        answerYes();
        // Writes the month's files into "read" for import-all and import-txt.
        QVERIFY(exports::RunExportAll(t->dm(), monthFiles(folder(QStringLiteral("read"))), none, none).outcome ==
                exports::ExportOutcome::Completed);
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    void faultLeavesEverythingAsItWas_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        // One row per path and fault, plus a KilledInStatement row for each Refused.
        for (auto it = paths.cbegin(); it != paths.cend(); ++it)
            for (Fault f : it.value().faults) {
                QTest::newRow(qPrintable(it.key() + QStringLiteral(", ") + faultName(f))) << it.key() << f;
                if (f == Fault::Refused) // the table it writes can hold a statement up to be killed
                    QTest::newRow(qPrintable(it.key() + QStringLiteral(", ") + faultName(Fault::KilledInStatement)))
                        << it.key() << Fault::KilledInStatement;
            }
    }
    void faultLeavesEverythingAsItWas() {
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        BulkPath& p = paths[path];

        // A clean run counts the steps; the fault strikes halfway through them.
        p.prepare();
        answerYes();
        // Strikes nothing and only counts the steps of the clean run.
        StepFault counter(0, {}, true);
        const Outcome clean = p.run(counter);
        QVERIFY2(clean.completed, qPrintable(clean.reason));
        // Half the steps, rounded up: 7 steps strike at 4, 1 at 1, 0 at 0.
        const qint64 at = (counter.steps() + 1) / 2;
        // With no steps there is nowhere to strike between statements.
        if (fault == Fault::Killed && at == 0)
            QSKIP("no gauge to strike at between its statements; killed in a statement instead");

        p.prepare();
        // Snapshots are taken after prepare, so they show exactly the state the broken run starts
        // from.
        const QMap<QString, QByteArray> filesBefore = p.folder.isEmpty() ? QMap<QString, QByteArray>() : FolderContents(p.folder);
        const QMap<QString, QString> before = tables();
        const QList<QStringList> logged = errorLines();
        t->prompter().shown.clear();
        answerYes();

        // A second connection does the killing or locking, since the victim is busy inside the
        // run.
        db::Connection other;
        other.open(ServerOptions());
        // The id of t's connection, the one the path uses.
        const QString victim = t->value(QStringLiteral("SELECT CONNECTION_ID()"));
        std::unique_ptr<RefusedWrites> refusal;
        std::unique_ptr<KillWhenSleeping> killer;
        std::unique_ptr<FileSizeLimit> limit;
        std::function<void()> strike;
        switch (fault) {
        case Fault::Killed:
            strike = [&] { other.exec(QStringLiteral("KILL CONNECTION ") + victim); };
            break;
        case Fault::KilledInStatement:
            // No strike is set here: the kill comes from the KillWhenSleeping watcher on the
            // victim's id while the RefusedWrites hold is on p.refused, and it is checked below
            // with killed().
            refusal = std::make_unique<RefusedWrites>(other, QStringLiteral("`%1`.%2").arg(work(), p.refused), QString(), 30);
            killer = std::make_unique<KillWhenSleeping>(ServerOptions(), victim);
            break;
        case Fault::Refused:
            refusal = std::make_unique<RefusedWrites>(other, QStringLiteral("`%1`.%2").arg(work(), p.refused),
                                                      QStringLiteral("tabel dikunci untuk uji"));
            break;
        case Fault::DiskFull:
            limit = std::make_unique<FileSizeLimit>();
            break;
        case Fault::FolderGone:
            // Removes the whole folder partway through, while files may still be open.
            strike = [&] { QDir(p.folder).removeRecursively(); };
            break;
        }
        // Faults with no strike pass 0, so the gauge only counts.
        StepFault gauge(strike ? at : 0, strike, true);
        const Outcome broken = p.run(gauge);
        // The size limit and the table hold are released before any check, so the reads below and
        // the rerun are free of them.
        limit.reset();
        refusal.reset();
        if (killer)
            QVERIFY2(killer->killed(), "the run never wrote the table the kill waited at");
        if (strike)
            QVERIFY2(gauge.fired(), "the run ended before the fault");

        QVERIFY2(!broken.completed, "a broken run reported success");
        const QMap<QString, QString> after = tables();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
        // After each table's checksum matches, comparing the keys also catches a table added or
        // dropped.
        QCOMPARE(after.keys(), before.keys());
        if (!p.folder.isEmpty()) {
            // The folder may be absent or empty, but it must hold no file.
            if (fault == Fault::FolderGone)
                QVERIFY2(!QDir(p.folder).exists() || QDir(p.folder).isEmpty(), "files written after the folder went");
            else
                QVERIFY2(FolderContents(p.folder) == filesBefore, "the folder changed");
        }
        const QStringList told = t->prompter().texts();
        // Either the Outcome carries a reason or the prompter showed something.
        QVERIFY2(!broken.reason.isEmpty() || !told.isEmpty(), "nobody was told");
        const QList<QStringList> now = errorLines();
        QStringList lines;
        // Skips the lines each file already held before the run, so only new lines count; exactly
        // one new line is required across both files.
        for (qsizetype i = 0; i < now.size(); ++i)
            lines += now[i].mid(logged[i].size());
        QVERIFY2(lines.size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));

        // Run again, the path completes.
        QDir().mkpath(p.folder.isEmpty() ? dir.path() : p.folder);
        p.prepare();
        answerYes();
        NullProgress none;
        const Outcome again = p.run(none);
        QVERIFY2(again.completed, qPrintable(again.reason));
    }
};

MIREL_TEST(MonthFaultsTest)
#include "tst_monthfaults.moc"
