// Save Point, Update Status, Restore Point and Restore Data on a small report
// set: names and codes, the archive log, restores across months, and runs
// broken halfway that must leave every table as it was.
#include "ArchiveFixture.h"
#include "core/archive/MonthArchive.h"
#include "support/TestRegistry.h"
#include "support/WorkspaceFixture.h"

#include <QScopeGuard>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Periods are named by the last day of their month; restore point names and archive codes carry
// the month and year of these dates.
const QDate kMarch(2024, 3, 31);
const QDate kMay(2024, 5, 31);
const QDate kDecember(2024, 12, 31);
// Header rows under this institution code are the ones archived; fillMonth also writes one header
// row under another code that must stay out.
const QString kBank = QStringLiteral("600123");

// The four archive operations, used as a test data column, which needs the metatype declaration
// below.
enum class Operation { SavePoint, UpdateStatus, RestorePoint, RestoreData };

} // namespace

Q_DECLARE_METATYPE(Operation)

class MonthArchiveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Passed as the forms progress wherever no step fault is injected.
    NullProgress none;

    QString value(const QString& sql) { return t->value(sql); }
    // An empty where counts the whole table; count("t", "x=1") runs SELECT COUNT(*) FROM t WHERE
    // x=1.
    int count(const QString& table, const QString& where = {}) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)).toInt();
    }
    // Looks only in the current database, so a table of the same name in another schema does not
    // count.
    bool exists(const QString& table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                    "AND TABLE_NAME='%1'").arg(table)) == QLatin1String("1");
    }

    // The month's rows, marked by `tag`, in every form of the small set.
    void fillMonth(const QString& tag, const QDate& period, int kind = 0) {
        // Each call first empties the four form tables, so only this tag's rows remain: 2 in 0001,
        // 2 in 0500, 3 in 0600 and 1 in 0700, the counts the archive checks expect.
        for (const char* table : {"mirel_f0001", "mirel_f0500", "mirel_f0600", "mirel_f0700"})
            t->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (nama, no_identitas, jumlah_nominal) VALUES "
                               "('%1','%1-1',10.5),('%1','%1-2',20)").arg(tag));
        t->exec(QStringLiteral("INSERT INTO mirel_f0500 (sandi_bank, jumlah, jangka_waktu_mulai) VALUES "
                               "('%1',1,'2024-01-02'),('%1',2,NULL)").arg(tag));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('%1-1',100),('%1-2',200),"
                               "('%1-3',300)").arg(tag));
        t->exec(QStringLiteral("INSERT INTO mirel_f0700 (alamat_agunan, jumlah) VALUES ('%1-1',5)").arg(tag));
        // REPLACE overwrites rows that collide on a unique key instead of failing. The status
        // column takes kind, so the header rows carry the report kind being archived; the 999999
        // row belongs to another institution and must never reach the header archive.
        t->exec(QStringLiteral("REPLACE INTO mirel_header (sandi_bpr, periode_data, kode_form_laporan, "
                               "kode_status_koreksi) VALUES ('%1','%2','0600','%3'),('%1','%2','0001','%3'),"
                               "('999999','%2','0600','%3')")
                    .arg(kBank, period.toString(Qt::ISODate))
                    .arg(kind));
        // The stored period is moved to the filled month, so operations run with that month on
        // screen.
        SetStoredPeriod(*t, period.toString(Qt::ISODate));
    }
    QStringList column(const QString& sql) { return t->column(sql); }

    // A positive correction turns the request into that correction number; zero leaves the flag
    // off with number 1. request(d, 3, 2) gives kind 3, correction true, number 2.
    ArchiveRequest request(const QDate& period, int kind = 0, int correction = 0) {
        return ArchiveRequest{.choice = {.kind = kind,
                                         .correction = correction > 0,
                                         .correctionNumber = correction > 0 ? correction : 1,
                                         .period = ReportMonth(period)},
                              .institutionCode = kBank,
                              .offerRetry = false};
    }
    ArchiveRequest choosing(const QDate& period, const QString& code) {
        ArchiveRequest r = request(period);
        // The lookup runs when the operation asks for a choice, so the code must be findable by
        // then; code is captured by value.
        r.chooseArchive = [this, code] { return FindArchive(t->dm(), code); };
        return r;
    }
    ArchiveOutcome run(Operation op, const ArchiveRequest& r, Progress& forms) {
        // Prepended so the confirmation is answered yes before any answers the test already
        // queued.
        t->prompter().answers.prepend(true); // the confirmation
        switch (op) {
        case Operation::SavePoint:
            return RunSavePoint(t->dm(), r, forms).outcome;
        case Operation::UpdateStatus:
            return RunUpdateStatus(t->dm(), r, forms).outcome;
        case Operation::RestorePoint:
            return RunRestorePoint(t->dm(), r, forms).outcome;
        case Operation::RestoreData:
            return RunRestoreData(t->dm(), r, forms).outcome;
        }
        // Reached only by a value outside the four enumerators.
        return ArchiveOutcome::Failed;
    }
    // Save Point and Update Status of a month.
    void archive(const QDate& period, int kind = 0, int correction = 0) {
        QCOMPARE(run(Operation::SavePoint, request(period, kind, correction), none), ArchiveOutcome::Completed);
        QCOMPARE(run(Operation::UpdateStatus, request(period, kind, correction), none), ArchiveOutcome::Completed);
    }

private slots:
    void initTestCase() {
        // One database serves every slot; init resets its state before each.
        t = std::make_unique<TestDb>(QStringLiteral("arch"));
        AddWorkspaceUsers(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        ResetWorkspaceState(*t);
        // A small report set: plain forms, Form 0500 with its row number, Form 0700 with the archive's.
        t->exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) VALUES "
                               "('0700','Form 0700','mirel_f0700'),('0001','Form 0001','mirel_f0001'),"
                               "('0600','Form 0600','mirel_f0600'),('0500','Form 0500','mirel_f0500')"));
        // Drops restore points and their __new or __old companions left by earlier slots: form
        // code, an optional K_ and correction number, six month-year digits and an optional
        // suffix, as in mirel_f0600_K_1122024__old.
        for (const QString& table : column(QStringLiteral(
                 "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
                 "TABLE_NAME REGEXP '^mirel_f[0-9]{4}_(K_[0-9]+)?[0-9]{6}(__new|__old)?$'")))
            t->exec(QStringLiteral("DROP TABLE `%1`").arg(table));
        // mirel_header is emptied too, so the only header rows are those fillMonth writes.
        for (const char* table : {"mirel_f0001_arsip", "mirel_f0500_arsip", "mirel_f0600_arsip", "mirel_f0700_arsip",
                                  "mirel_header_arsip", "mirel_header"})
            t->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Every slot starts with December on screen.
        fillMonth(QStringLiteral("dec"), kDecember);
    }

    // Routine and correction reports of one month: their own restore points and archive codes.
    void namesAndCodes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("correction");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("code");
        // Codes expected: kind plus one, then K_ and the correction number for corrections, then
        // the month's six digits; kind 3 with correction 2 gives prefix 4 and K_2. Restore point
        // names put the same tail after the form table.
        QTest::newRow("routine") << 0 << 0 << "mirel_f0600_122024" << "1_122024";
        QTest::newRow("bank's correction") << 1 << 1 << "mirel_f0600_K_1122024" << "2_K_1122024";
        QTest::newRow("auditor's, second") << 3 << 2 << "mirel_f0600_K_2122024" << "4_K_2122024";
    }
    void namesAndCodes() {
        QFETCH(int, kind);
        QFETCH(int, correction);
        QFETCH(QString, point);
        QFETCH(QString, code);
        // Refilled with kind as the header status, so the header rows match the kind archived.
        fillMonth(QStringLiteral("dec"), kDecember, kind);
        QCOMPARE(run(Operation::SavePoint, request(kDecember, kind, correction), none), ArchiveOutcome::Completed);
        QCOMPARE(t->prompter().texts(), (QStringList{"Data Hasil Export akan diarsipkan, lanjutkan ?",
                                                     "Data Hasil Export sudah berhasil diarsipkan..."}));
        QVERIFY(exists(point));
        // A full copy, Form 0500's row number included.
        const QMap<QString, QStringList> saved = ArchiveState(*t);
        for (const char* form : {"mirel_f0001", "mirel_f0500", "mirel_f0600", "mirel_f0700"})
            QCOMPARE(saved.value(QString(point).replace(QStringLiteral("mirel_f0600"), QLatin1String(form))),
                     saved.value(QLatin1String(form)));

        // Cleared so the texts compared next come from Update Status only.
        t->prompter().shown.clear();
        QCOMPARE(run(Operation::UpdateStatus, request(kDecember, kind, correction), none), ArchiveOutcome::Completed);
        QCOMPARE(t->prompter().texts(), (QStringList{"Data Hasil Pengiriman akan dibackup, lanjutkan ?",
                                                     "Data Hasil Export sudah berhasil diarsipkan..."}));
        // Update Status consumes the restore point it archived.
        QVERIFY(!exists(point));
        QCOMPARE(count(QStringLiteral("mirel_f0600_arsip"), QStringLiteral("kode_arsip='%1'").arg(code)), 3);
        QCOMPARE(count(QStringLiteral("mirel_f0001_arsip"), QStringLiteral("kode_arsip='%1'").arg(code)), 2);
        // Form 0500: the record's columns under the archive's own numbering.
        QCOMPARE(column(QStringLiteral("SELECT CONCAT(sandi_bank,'/',jumlah,'/',IFNULL(jangka_waktu_mulai,'-')) FROM "
                                       "mirel_f0500_arsip WHERE kode_arsip='%1' ORDER BY id").arg(code)),
                 (QStringList{"dec/1.000000/2024-01-02", "dec/2.000000/-"}));
        // Counts only rows whose id is above zero, so the archived row must carry an assigned id.
        QCOMPARE(count(QStringLiteral("mirel_f0700_arsip"), QStringLiteral("kode_arsip='%1' AND id>0").arg(code)), 1);
        // Only this bank's header rows of the month and kind.
        QCOMPARE(column(QStringLiteral("SELECT kode_form_laporan FROM mirel_header_arsip WHERE kode_arsip='%1' "
                                       "ORDER BY 1").arg(code)),
                 (QStringList{"0001", "0600"}));
        // created_by takes the session's user; updateStatusTwiceReplaces switches it to A1 and
        // expects the log to follow.
        QCOMPARE(column(QStringLiteral("SELECT CONCAT(kode_arsip,' ',tgl_laporan,' ',created_by) FROM mirel_backup_log")),
                 QStringList{code + QStringLiteral(" 2024-12-31 S1")});
    }

    // A second Update Status of the same month replaces its archive and refreshes the single log
    // row rather than adding to either.
    void updateStatusTwiceReplaces() {
        archive(kDecember);
        // Backdated so a refreshed last_created shows up as later than this value.
        t->exec(QStringLiteral("UPDATE mirel_backup_log SET last_created='2000-01-01'"));
        // Three rows become two, so a count of 2 rather than 5 proves replacement.
        t->exec(QStringLiteral("DELETE FROM mirel_f0600 WHERE no_rekening='dec-3'"));
        t->session().UserId = QStringLiteral("A1");
        archive(kDecember);
        QCOMPARE(count(QStringLiteral("mirel_f0600_arsip")), 2);
        QCOMPARE(count(QStringLiteral("mirel_f0500_arsip")), 2);
        QCOMPARE(count(QStringLiteral("mirel_header_arsip")), 2);
        QCOMPARE(column(QStringLiteral("SELECT CONCAT(kode_arsip,' ',created_by,' ',last_created>'2000-01-01') "
                                       "FROM mirel_backup_log")),
                 QStringList{QStringLiteral("1_122024 A1 1")});
    }

    void updateStatusNeedsSavePoint() {
        // ArchiveState maps table names to their rows; the failed run must leave it equal.
        const auto before = ArchiveState(*t);
        QCOMPARE(run(Operation::UpdateStatus, request(kDecember), none), ArchiveOutcome::Failed);
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Table Restore Point tidak ditemukan...!"));
        QCOMPARE(ArchiveState(*t), before);
    }

    // A second Save Point of the month replaces the first one whole.
    void savePointAgainReplaces() {
        QCOMPARE(run(Operation::SavePoint, request(kDecember), none), ArchiveOutcome::Completed);
        t->exec(QStringLiteral("DELETE FROM mirel_f0600 WHERE no_rekening='dec-1'"));
        QCOMPARE(run(Operation::SavePoint, request(kDecember), none), ArchiveOutcome::Completed);
        // Two rows means the second Save Point copied the current table rather than adding to or
        // keeping the first copy.
        QCOMPARE(count(QStringLiteral("mirel_f0600_122024")), 2);
        // No __old or __new table may remain after the replacement.
        QVERIFY(!exists(QStringLiteral("mirel_f0600_122024__old")));
        QVERIFY(!exists(QStringLiteral("mirel_f0600_122024__new")));
    }

    void restorePoint() {
        QCOMPARE(run(Operation::SavePoint, request(kDecember), none), ArchiveOutcome::Completed);
        const auto saved = ArchiveState(*t);
        // Gives the code a log entry without running Update Status, which would consume the
        // restore point.
        t->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES ('1_122024','2024-12-31')"));
        fillMonth(QStringLiteral("may"), kMay);
        t->prompter().shown.clear();
        int reloads = 0;
        ArchiveRequest r = choosing(kMay, QStringLiteral("1_122024"));
        // The reload callback must run exactly once after the restore.
        r.reload = [&] { ++reloads; };
        QCOMPARE(run(Operation::RestorePoint, r, none), ArchiveOutcome::Completed);
        QCOMPARE(t->prompter().texts(), (QStringList{"Restore Data dari Restore Point, lanjutkan ?",
                                                     "Restore Data Hasil Pengiriman berhasil..."}));
        QCOMPARE(reloads, 1);
        // The period comes from the chosen archive, December, not the request's May.
        QCOMPARE(StoredPeriod(*t), QStringLiteral("2024-12-31"));
        const auto restored = ArchiveState(*t);
        // Live tables must equal what the December point held before the restore.
        for (const char* form : {"mirel_f0001", "mirel_f0500", "mirel_f0600", "mirel_f0700"})
            QCOMPARE(restored.value(QLatin1String(form)), saved.value(QString::fromLatin1(form) + "_122024"));
    }

    void restorePointAfterUpdateStatusFindsNothing() {
        // After archive() the restore point is consumed, so Restore Point fails with the same
        // message as a missing Save Point.
        archive(kDecember);
        const auto before = ArchiveState(*t);
        QCOMPARE(run(Operation::RestorePoint, choosing(kDecember, QStringLiteral("1_122024")), none),
                 ArchiveOutcome::Failed);
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Table Restore Point tidak ditemukan...!"));
        QCOMPARE(ArchiveState(*t), before);
    }

    // March archived, the screen on May: March's rows, period and restore points come back.
    void restoreDataOfMarchFromMay() {
        fillMonth(QStringLiteral("mar"), kMarch);
        // Taken before archiving, since Update Status consumes the point and the live tables are
        // then refilled with May.
        const auto march = ArchiveState(*t);
        archive(kMarch);
        fillMonth(QStringLiteral("may"), kMay);
        t->prompter().shown.clear();
        QCOMPARE(run(Operation::RestoreData, choosing(kMay, QStringLiteral("1_032024")), none), ArchiveOutcome::Completed);
        QCOMPARE(t->prompter().texts(), (QStringList{"Restore Data Hasil Pengiriman, lanjutkan ?",
                                                     "Restore Data Hasil Pengiriman berhasil..."}));
        QCOMPARE(StoredPeriod(*t), QStringLiteral("2024-03-31"));
        const auto restored = ArchiveState(*t);
        // Form 0500 is left out because its ids are renumbered on restore.
        for (const char* form : {"mirel_f0001", "mirel_f0600", "mirel_f0700"}) {
            QCOMPARE(restored.value(QLatin1String(form)), march.value(QLatin1String(form)));
            // Restore Data also rebuilds the month's restore points from the archive.
            QCOMPARE(restored.value(QString::fromLatin1(form) + "_032024"), march.value(QLatin1String(form)));
        }
        // Form 0500 numbers its rows again, in the archived order.
        QCOMPARE(column(QStringLiteral("SELECT CONCAT(sandi_bank,'/',jumlah) FROM mirel_f0500 ORDER BY id")),
                 (QStringList{"mar/1.000000", "mar/2.000000"}));
        QCOMPARE(count(QStringLiteral("mirel_f0500_032024"), QStringLiteral("sandi_bank='mar'")), 2);
        // The restore points are the month's again: Restore Point finds them.
        QCOMPARE(run(Operation::RestorePoint, choosing(kMay, QStringLiteral("1_032024")), none), ArchiveOutcome::Completed);
    }

    // A form column the archive does not keep takes its default.
    void restoreDataWithColumnsTheArchiveLacks() {
        archive(kDecember);
        // NOT NULL with a default, so rows restored without this column still insert.
        t->exec(QStringLiteral("ALTER TABLE mirel_f0600 ADD COLUMN catatan VARCHAR(5) NOT NULL DEFAULT 'baru'"));
        // The guard drops the column at scope exit, even when a QCOMPARE returns early, so later
        // slots see the original table.
        const auto cleanup = qScopeGuard([&] { t->exec(QStringLiteral("ALTER TABLE mirel_f0600 DROP COLUMN catatan")); });
        fillMonth(QStringLiteral("jan"), QDate(2025, 1, 31));
        // 'lama' on every live row, so 'baru' afterwards can only come from the default.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET catatan='lama'"));
        QCOMPARE(run(Operation::RestoreData, choosing(kDecember, QStringLiteral("1_122024")), none), ArchiveOutcome::Completed);
        QCOMPARE(column(QStringLiteral("SELECT CONCAT(no_rekening,' ',catatan) FROM mirel_f0600 ORDER BY 1")),
                 (QStringList{"dec-1 baru", "dec-2 baru", "dec-3 baru"}));
    }

    // No to the question, or no archive chosen: nothing touched, and the button can run again.
    void cancelled_data() {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("save point, no") << Operation::SavePoint << false;
        QTest::newRow("update status, no") << Operation::UpdateStatus << false;
        QTest::newRow("restore point, list closed") << Operation::RestorePoint << true;
        QTest::newRow("restore data, list closed") << Operation::RestoreData << true;
        QTest::newRow("restore data, no") << Operation::RestoreData << false;
    }
    void cancelled() {
        QFETCH(Operation, op);
        QFETCH(bool, confirm);
        archive(kDecember);
        // The month is archived and then saved again, so every operation has a point or archive to
        // act on.
        QCOMPARE(run(Operation::SavePoint, request(kDecember), none), ArchiveOutcome::Completed);
        const auto before = ArchiveState(*t);
        ArchiveRequest r = request(kDecember);
        int asked = 0;
        // Returning nullopt stands for a closed list; asked counts whether the list was reached.
        r.chooseArchive = [&]() -> std::optional<ArchiveEntry> { ++asked; return std::nullopt; };
        // Replaces the queue outright; run() is not used, so no yes is prepended.
        t->prompter().answers = {confirm};
        ArchiveResult result;
        switch (op) {
        case Operation::SavePoint: result = RunSavePoint(t->dm(), r, none); break;
        case Operation::UpdateStatus: result = RunUpdateStatus(t->dm(), r, none); break;
        case Operation::RestorePoint: result = RunRestorePoint(t->dm(), r, none); break;
        case Operation::RestoreData: result = RunRestoreData(t->dm(), r, none); break;
        }
        QCOMPARE(result.outcome, ArchiveOutcome::Cancelled);
        // Only the restore rows confirm, and they reach the list after saying yes; a no stops
        // before the list.
        QCOMPARE(asked, confirm ? 1 : 0);
        QCOMPARE(ArchiveState(*t), before);
    }

    // A statement failing halfway, by a table gone or the connection killed:
    // every form table, restore point, archive and the log as before, the
    // reason shown and logged.
    void faultHalfway_data() {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<QString>("drop"); // the table taken away; empty: the connection is killed
        QTest::newRow("save point, form table gone") << Operation::SavePoint << "mirel_f0700";
        QTest::newRow("save point, killed") << Operation::SavePoint << "";
        QTest::newRow("update status, restore point gone") << Operation::UpdateStatus << "mirel_f0700_122024";
        QTest::newRow("update status, header archive gone") << Operation::UpdateStatus << "mirel_header_arsip";
        QTest::newRow("update status, killed") << Operation::UpdateStatus << "";
        QTest::newRow("restore point, restore point gone") << Operation::RestorePoint << "mirel_f0700_122024";
        QTest::newRow("restore point, killed") << Operation::RestorePoint << "";
        QTest::newRow("restore data, archive gone") << Operation::RestoreData << "mirel_f0700_arsip";
        QTest::newRow("restore data, killed") << Operation::RestoreData << "";
    }
    void faultHalfway() {
        QFETCH(Operation, op);
        QFETCH(QString, drop);
        // December archived and saved again, March's rows on screen.
        archive(kDecember);
        QCOMPARE(run(Operation::SavePoint, request(kDecember), none), ArchiveOutcome::Completed);
        fillMonth(QStringLiteral("mar"), kMarch);
        if (op != Operation::RestoreData)
            QCOMPARE(run(Operation::SavePoint, request(kDecember), none), ArchiveOutcome::Completed);
        t->prompter().shown.clear();

        // The table the fault takes away comes back after the test.
        const QString keep = drop + QStringLiteral("_kept");
        if (!drop.isEmpty()) {
            t->exec(QStringLiteral("CREATE TABLE `%1` LIKE `%2`").arg(keep, drop));
            t->exec(QStringLiteral("INSERT INTO `%1` SELECT * FROM `%2`").arg(keep, drop));
        }
        // If the fault left the table gone, the copy is renamed back; otherwise the copy is only
        // dropped.
        const auto cleanup = qScopeGuard([&] {
            if (!drop.isEmpty() && !exists(drop))
                t->exec(QStringLiteral("RENAME TABLE `%1` TO `%2`").arg(keep, drop));
            else if (!drop.isEmpty())
                t->exec(QStringLiteral("DROP TABLE `%1`").arg(keep));
        });
        auto before = ArchiveState(*t);
        // rakit_logbin must gain exactly one row from the failure.
        const int logged = count(QStringLiteral("rakit_logbin"));
        // The test's own connection id, killed from the second connection so the operation loses
        // its link mid-run.
        const QString victim = t->value(QStringLiteral("SELECT CONNECTION_ID()"));
        db::Connection other;
        db::ConnectOptions o = ServerOptions();
        o.database = t->name();
        other.open(o);
        // Passed as the forms progress, so the fault fires from inside the operation; fired()
        // below proves it did.
        StepFault fault(2, [&] {
            if (drop.isEmpty())
                other.exec(QStringLiteral("KILL CONNECTION ") + victim);
            else
                other.exec(QStringLiteral("DROP TABLE `%1`").arg(drop));
        });
        ArchiveRequest r = choosing(kDecember, QStringLiteral("1_122024"));
        QCOMPARE(run(op, r, fault), ArchiveOutcome::Failed);
        QVERIFY(fault.fired());

        auto after = ArchiveState(*t);
        // The dropped table and its copy differ by design, so both snapshots lose them before
        // comparing.
        if (!drop.isEmpty()) {
            before.remove(drop);
            before.remove(keep);
            after.remove(keep);
        }
        // Equal keys prove no table was added or left behind.
        QCOMPARE(after.keys(), before.keys());
        for (const QString& table : before.keys())
            QVERIFY2(after.value(table) == before.value(table), qPrintable(table));
        const QString warning = t->prompter().texts().last();
        QVERIFY2(warning.startsWith(QStringLiteral("Proses Error pada ")), qPrintable(warning));
        QVERIFY2(warning.endsWith(QStringLiteral("\nSemua tabel tetap seperti sebelum proses dijalankan.")),
                 qPrintable(warning));
        QCOMPARE(count(QStringLiteral("rakit_logbin")), logged + 1);
    }

    // The window offers the whole run again; the second attempt completes.
    void retryRunsTheWholeOperationAgain() {
        const QString victim = t->value(QStringLiteral("SELECT CONNECTION_ID()"));
        db::Connection other;
        db::ConnectOptions o = ServerOptions();
        // Needs no database, since KILL CONNECTION names a server-wide connection id.
        other.open(o);
        StepFault fault(2, [&] { other.exec(QStringLiteral("KILL CONNECTION ") + victim); });
        ArchiveRequest r = request(kDecember);
        r.offerRetry = true;
        // Yes to the confirmation and yes to the retry offer.
        t->prompter().answers = {true, true};
        QCOMPARE(RunSavePoint(t->dm(), r, fault).outcome, ArchiveOutcome::Completed);
        const QStringList texts = t->prompter().texts();
        // Index 2 is the retry offer and 3 the success message of the second attempt.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts[2], QStringLiteral("Proses Error, Coba Lagi ?"));
        QCOMPARE(texts[3], QStringLiteral("Data Hasil Export sudah berhasil diarsipkan..."));
        // All three December rows are in the point after the retry.
        QCOMPARE(count(QStringLiteral("mirel_f0600_122024")), 3);
    }
};

MIREL_TEST(MonthArchiveTest)
#include "tst_montharchive.moc"
