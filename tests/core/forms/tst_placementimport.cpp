// Form 0500's Import on a generated bank whose placements' masters are bent
// to the cases the import tells apart: the set-based import leaves the rows
// and masters of the placement-by-placement procedure under each allowance
// rule; blocked amounts, reasons, the lending-limit status and accrued
// interest follow their rules; a placement without balance keeps only its
// master; an empty month and a failing statement change nothing.
#include "core/base/Progress.h"
#include "core/demo/DemoOptions.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/catalog/Form0500/PlacementImport.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// The report month every import here runs for; setup seeds interest and allowance rows on this
// same date, and the generated bank's period is derived from it through ReportMonth.
const QDate kPeriod(2024, 12, 31);

} // namespace

// One generated bank is built in initTestCase and shared by all slots, which run in declaration
// order on the same database. The first two slots set the parameters and bend the masters before
// importing, while importThroughTheForm runs on whatever they left.
class PlacementImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Built on *t, so cleanupTestCase resets it before t.
    std::unique_ptr<DemoCore> bank;
    // Name of the core database, read from the session once the bank exists; it qualifies every
    // core table in the queries below.
    QString core;
    // Filled once in initTestCase and sorted by number, so index i names the same placement in
    // every slot; bendMasters and the rule checks rely on indexes 0 to 4.
    QStringList accounts; // the bank's placements, by number

    // Joins the form's rows, ordered by id, and then the core's masters, ordered by number, into
    // one text with a "--" line between them, so two runs compare as plain strings. CONCAT_WS
    // skips NULL arguments, so IFNULL turns missing dates into '-' to keep the fields aligned.
    QString snapshot() {
        return t->value(QStringLiteral(
                   "SELECT GROUP_CONCAT(CONCAT_WS('|', sandi_kantor, sandi_bank, lokasi_bank, jenis, hubungan_bank, "
                   "IFNULL(jangka_waktu_mulai,'-'), IFNULL(jangka_waktu_jatuh_tempo,'-'), kualitas, suku_bunga, jumlah, "
                   "nominal_dijaminkan, alasan_blokir, ppap, pyad, pad, status_bmpk, id_pihak_lawan, klasifikasi_aset, "
                   "jenis_ckpn) ORDER BY id SEPARATOR '\\n') FROM mirel_f0500")) +
               QStringLiteral("\n--\n") +
               t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', no_rekening, sandi_kantor, sandi_bank, jenis, "
                                       "jumlah, nominal_dijaminkan, alasan_blokir, ppap, pyad, status_bmpk, id_pihak_lawan) "
                                       "ORDER BY no_rekening SEPARATOR '\\n') FROM `%1`.mirel_f0500_aba")
                            .arg(core));
    }
    // REPLACE overwrites any value a previous slot wrote, so the three switches in effect are
    // always the last ones given here.
    void setParameters(const char* ppap, const char* fresh, const char* ckpn) {
        for (const auto& [key, value] : {std::pair{"AKTIF_HITUNG_PPAP", ppap}, {"AKTIF_HITUNG_PPAP_NEW", fresh},
                                         {"AKTIF_HITUNG_CKPN", ckpn}})
            t->exec(QStringLiteral("REPLACE INTO `%1`.parameter (id, value) VALUES ('%2', '%3')")
                        .arg(core, QLatin1String(key), QLatin1String(value)));
    }
    // Masters for the first placements: blocked above the balance with a
    // reason; blocked 0 with a reason; a bank without lending-limit status;
    // a deposit; a current account; the others have none.
    void bendMasters() {
        // Clearing every master first means the five bent cases, plus whatever masters an import
        // creates for the other placements, are the only masters present.
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f0500_aba").arg(core));
        const QString insert = QStringLiteral(
            "INSERT INTO `%1`.mirel_f0500_aba (no_rekening, sandi_bank, lokasi_bank, jenis, hubungan_bank, kualitas, "
            "nominal_dijaminkan, alasan_blokir, status_bmpk, pad, klasifikasi_aset, jenis_ckpn, jumlah) VALUES ");
        // Each entry fills the insert's columns after no_rekening, in order; the next loop puts
        // the placement number in front of it.
        const char* const cases[] = {"'009','0391','20','2','1',999999999999,'01','02',7,'1','1',1",
                                     "'009','0391','25','2','1',0,'02','02',0,'1','1',1",
                                     "'095','0391','20','2','1',0,'','03',0,'1','1',1",
                                     "'009','0391','30','2','1',1000,'01','02',0,'1','1',1",
                                     "'009','0391','10','2','1',0,'','02',0,'1','1',1"};
        // The size bound keeps the indexes in range, even though initTestCase already requires at
        // least five placements.
        for (int i = 0; i < 5 && i < accounts.size(); ++i)
            t->exec(insert.arg(core) + QStringLiteral("('%1', %2)").arg(accounts[i], QLatin1String(cases[i])));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("plc"));
        // A fixed seed makes the generated placements and their numbers repeat from run to run.
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 3, .offices = 2, .loans = 20, .savings = 20,
                                                                    .deposits = 10, .months = 2,
                                                                    .period = ReportMonth(kPeriod)},
                                          QStringLiteral("plc"));
        core = t->session().NamaDatabaseCore;
        // Only verified placements registered by the period date are taken; both imports must
        // report exactly this many.
        accounts = t->column(QStringLiteral("SELECT no_rekening FROM `%1`.aba WHERE verifikasi=1 AND tgl_register <= "
                                            "'2024-12-31' ORDER BY no_rekening").arg(core));
        // Later steps index accounts[0] to accounts[4].
        QVERIFY2(accounts.size() >= 5, "the generated bank places funds with other banks");
        // A deposit placement with accrued interest and an allowance of the date.
        t->exec(QStringLiteral("DELETE FROM `%1`.deptrans_bunga_aba WHERE tgl_trans='2024-12-31' AND no_rekening IN ('%2','%3')")
                    .arg(core, accounts[3], accounts[4]));
        // Removes generated rows for these placements on the date, so the values inserted below
        // are the only ones the import can pick up.
        t->exec(QStringLiteral("DELETE FROM `%1`.aba_ppapwd WHERE tgl_proses='2024-12-31' AND no_rekening='%2'").arg(core, accounts[0]));
        // Gives accounts[3] accrued interest of 1234.5 and accounts[4] 999. rulesOfTheImport
        // expects 1234.5 and 0, so the import must leave out the second value.
        t->exec(QStringLiteral("INSERT INTO `%1`.deptrans_bunga_aba (no_rekening, tgl_trans, bunga, pyad) VALUES "
                               "('%2', '2024-12-31', 0, 1234.5), ('%3', '2024-12-31', 0, 999)")
                    .arg(core, accounts[3], accounts[4]));
        // The allowance values 111 and 222 differ so that a check can tell which column the import
        // took.
        t->exec(QStringLiteral("INSERT INTO `%1`.aba_ppapwd (tgl_proses, no_rekening, kolek, ppapwd, ckpn) VALUES "
                               "('2024-12-31', '%2', 1, 111, 222)")
                    .arg(core, accounts[0]));
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    // One row per allowance rule; each row is run through both import paths.
    void bothPathsLeaveTheSameRows_data() {
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("no allowance") << QStringList{"TIDAK", "TIDAK", "TIDAK"};
        QTest::newRow("0.5 percent") << QStringList{"YA", "TIDAK", "TIDAK"};
        QTest::newRow("the core's allowance rows") << QStringList{"YA", "YA", "TIDAK"};
        QTest::newRow("the core's impairment") << QStringList{"YA", "YA", "YA"};
    }
    // The per-placement procedure on freshly bent masters gives the reference; the set-based
    // import then has to return the same count and leave an identical snapshot.
    void bothPathsLeaveTheSameRows() {
        QFETCH(QStringList, parameters);
        // The qPrintable pointers stay valid for the whole call, because their temporaries live
        // until the end of the statement.
        setParameters(qPrintable(parameters[0]), qPrintable(parameters[1]), qPrintable(parameters[2]));
        bendMasters();
        QCOMPARE(placements::ImportPlacementsPerAccount(t->dm(), kPeriod), qint64(accounts.size()));
        const QString reference = snapshot();
        // Bending again resets the masters the first import updated, so the second import starts
        // from the same state.
        bendMasters();
        // A stray row the import must clear; if it survived, the snapshot would differ from the
        // reference.
        t->exec(QStringLiteral("INSERT INTO mirel_f0500 (sandi_kantor, jumlah) VALUES ('999', 1)"));
        QCOMPARE(placements::ImportPlacements(t->dm(), kPeriod), qint64(accounts.size()));
        QCOMPARE(snapshot(), reference);
        // Guards against both paths leaving an empty table, which would also compare equal.
        QVERIFY(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0500")).toInt() > 0);
        // One master per placement, whether bent or created by the import.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0500_aba").arg(core)),
                 QString::number(accounts.size()));
    }

    // Each rule on the rows of the bent masters (0.5 percent allowance).
    void rulesOfTheImport() {
        // The data table's second rule, named in the comment above.
        setParameters("YA", "TIDAK", "TIDAK");
        bendMasters();
        // Codes on an existing master that the import must keep; they are checked below as XX/old.
        t->exec(QStringLiteral("UPDATE `%1`.mirel_f0500_aba SET sandi_kantor='XX', id_pihak_lawan='old' WHERE no_rekening='%2'")
                    .arg(core, accounts[0]));
        placements::ImportPlacements(t->dm(), kPeriod);
        // Reads one expression from a placement's form row, found by its counterparty id and by an
        // amount equal to its master's. The checks below compare against an empty string where the
        // value must be absent.
        const auto form = [&](const QString& account, const char* column) {
            return t->value(QStringLiteral("SELECT %1 FROM mirel_f0500 f JOIN `%2`.mirel_f0500_aba m ON m.jumlah = f.jumlah "
                                           "AND m.no_rekening='%3' WHERE f.id_pihak_lawan = (SELECT nasabah_id FROM `%2`.aba "
                                           "WHERE no_rekening='%3')")
                                .arg(QLatin1String(column), core, account));
        };
        // Blocked above the balance: the balance; the reason stays.
        QCOMPARE(form(accounts[0], "f.nominal_dijaminkan = f.jumlah"), QStringLiteral("1"));
        QCOMPARE(form(accounts[0], "f.alasan_blokir"), QStringLiteral("01"));
        // A savings placement: 0.5 percent of the balance.
        QCOMPARE(form(accounts[0], "f.ppap = ROUND(f.jumlah * 0.005, 6)"), QStringLiteral("1"));
        // Nothing blocked: no reason.
        QCOMPARE(form(accounts[1], "f.alasan_blokir"), QString());
        // Bank 095 has no lending-limit status.
        QCOMPARE(form(accounts[2], "f.status_bmpk"), QString());
        // Accrued interest only on deposits; a current account has no allowance.
        QCOMPARE(form(accounts[3], "CAST(f.pyad AS DOUBLE)"), QStringLiteral("1234.5"));
        // accounts[4] was given 999 of interest in setup, so 0 here shows the import leaves
        // accrued interest off a current account.
        QCOMPARE(form(accounts[4], "CAST(f.pyad AS DOUBLE)"), QStringLiteral("0"));
        QCOMPARE(form(accounts[4], "CAST(f.ppap AS DOUBLE)"), QStringLiteral("0"));
        // An existing master keeps its codes; its amounts follow.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(sandi_kantor, '/', id_pihak_lawan, '/', jumlah > 1) FROM "
                                         "`%1`.mirel_f0500_aba WHERE no_rekening='%2'").arg(core, accounts[0])),
                 QStringLiteral("XX/old/1"));
        // A placement without a balance at the date has only its master.
        const int listed = t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0500")).toInt();
        // Registering accounts[1] on the period date and deleting its transactions leaves it with
        // no balance at the date.
        t->exec(QStringLiteral("UPDATE `%1`.aba SET tgl_register='2024-12-31' WHERE no_rekening='%2'").arg(core, accounts[1]));
        t->exec(QStringLiteral("DELETE FROM `%1`.abatrans WHERE no_rekening='%2'").arg(core, accounts[1]));
        placements::ImportPlacements(t->dm(), kPeriod);
        // Its form row is gone, while the master checked next stays, with amount 0.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0500")).toInt(), listed - 1);
        QCOMPARE(t->value(QStringLiteral("SELECT CAST(jumlah AS DOUBLE) FROM `%1`.mirel_f0500_aba WHERE no_rekening='%2'")
                              .arg(core, accounts[1])),
                 QStringLiteral("0"));
    }

    // Through the form: nothing registered yet, a failing statement, a run.
    void importThroughTheForm() {
        const FormDecl& form = *FindForm(QStringLiteral("0500"));
        NullProgress none;
        const QString before = snapshot();
        // The import asks for confirmation first, so an answer is set before each of the three
        // runs.
        t->prompter().answers = {true};
        // With nothing registered by this month, the run must report NoData and leave the snapshot
        // unchanged.
        QCOMPARE(int(form.import->run(t->dm(), QDate(2000, 1, 31), ConsolidatedOffice(), none).outcome),
                 int(ImportRun::Outcome::NoData));
        QCOMPARE(snapshot(), before);

        // Makes every insert into the form table fail, so the run must report Failed, carry the
        // server's message and leave the snapshot as before.
        t->exec(QStringLiteral("CREATE TRIGGER plc_fail BEFORE INSERT ON mirel_f0500 FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no placements today'"));
        t->prompter().answers = {true};
        const ImportRun failed = form.import->run(t->dm(), kPeriod, ConsolidatedOffice(), none);
        // Dropped before the checks, so a failing comparison cannot leave the trigger in place for
        // the last run.
        t->exec(QStringLiteral("DROP TRIGGER plc_fail"));
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        QVERIFY(failed.error.contains(QStringLiteral("no placements today")));
        QCOMPARE(snapshot(), before);

        // Cleared so that only this run's messages are compared: the confirmation question, then
        // the completion notice.
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        QCOMPARE(int(form.import->run(t->dm(), kPeriod, ConsolidatedOffice(), none).outcome),
                 int(ImportRun::Outcome::Imported));
        QCOMPARE(t->prompter().texts(), (QStringList{"Proses Import Data dari Database Core ?", "Proses Import Selesai..."}));
    }
};

MIREL_TEST(PlacementImportTest)
#include "tst_placementimport.moc"
