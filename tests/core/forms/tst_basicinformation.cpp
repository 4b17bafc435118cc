// Form 0000's record: defaults on first use, the audit fields of report
// kind 3, and the save (its fixed values and flags, one row, the user log,
// a failed save keeping the row that was there, hostile texts).
#include "core/base/FileField.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/Db.h"
#include "core/forms/BasicInformation.h"
#include "core/forms/FormCatalog.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>
#include <string_view>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

// Every slot shares one TestDb for the whole run. init empties the record table, both log tables
// and the parameter table before each test and each data row, so no test's COUNT checks ever see
// rows left by another.
class BasicInformationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    // Runs once for the run. The single office row, with branch '01' and sandi_bank '600998', is
    // where the bank code comes from when LoadBasicInformation is given an empty institution code,
    // as the second firstUseDefaults row expects.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("f0000"));
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, sandi_bank) "
                               "VALUES ('01','01','001','600998')"));
    }
    // Resetting the pointer releases the test database once all slots have run, before the test
    // object itself goes away.
    void cleanupTestCase() { t.reset(); }
    // The session fields set here are the values the loaded defaults and the saved log rows are
    // compared against: the bank name becomes nama_bpr, the phone becomes no_telp, and the active
    // menu becomes kd_menu in user_log.
    void init() {
        for (const char* table : {"mirel_f0000", "user_log", "rakit_logbin", "parameter"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        Session& s = t->session();
        s.NamaBank = QStringLiteral("PT BPR DEMO SEJAHTERA");
        s.TelpFaxBank = QStringLiteral("0251-8312345");
        // '01' matches kode_cabang of the only office row inserted in initTestCase, which is the
        // row whose sandi_bank the blank-institution case expects.
        s.KodeCabangUser = QStringLiteral("01");
        s.MenuAktif = QStringLiteral("fr_FormMirel0000");
    }

    // Two cases for the bank code. A non-empty institution code comes back unchanged ('600123'
    // gives '600123'). An empty one gives '600998', the sandi_bank of the office row.
    void firstUseDefaults_data() {
        QTest::addColumn<QString>("institution");
        QTest::addColumn<QString>("bankCode");
        QTest::newRow("institution code") << "600123" << "600123";
        QTest::newRow("branch office's bank code") << "" << "600998";
    }
    void firstUseDefaults() {
        QFETCH(QString, institution);
        QFETCH(QString, bankCode);
        // init deletes the parameter table before every data row, so each row inserts the address
        // afresh; without it alamat_bpr would have no value to default to.
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('APP_ALAMAT_LEMBAGA','JL. PAJAJARAN 1')"));
        const BasicInformation b = LoadBasicInformation(t->dm(), institution);
        QCOMPARE(b.sandiBank, bankCode);
        QCOMPARE(b.values.value(QStringLiteral("nama_bpr")), QStringLiteral("PT BPR DEMO SEJAHTERA"));
        QCOMPARE(b.values.value(QStringLiteral("alamat_bpr")), QStringLiteral("JL. PAJAJARAN 1"));
        // dati2_bpr '0102' and wilayah_kerja_ojk '021' come neither from the session nor from the
        // parameter table set up here, yet both are expected on first use.
        QCOMPARE(b.values.value(QStringLiteral("dati2_bpr")), QStringLiteral("0102"));
        QCOMPARE(b.values.value(QStringLiteral("wilayah_kerja_ojk")), QStringLiteral("021"));
        QCOMPARE(b.values.value(QStringLiteral("no_telp")), QStringLiteral("0251-8312345"));
        // 45 entries match the 45 columns tst_formcatalog states for form 0000, so blank columns
        // are present in the map too.
        QCOMPARE(b.values.size(), 45);
    }

    // A stored row wins over the defaults; blanks still get them.
    void storedRowIsShown() {
        // wilayah_kerja_ojk is stored blank to show that an empty stored text still takes the
        // default '021'. The decimal and the date show that numbers and dates come back as plain
        // text.
        t->exec(QStringLiteral("INSERT INTO mirel_f0000 (flag_detail, nama_bpr, dati2_bpr, wilayah_kerja_ojk, "
                               "dividen_nominal, perubahan_kepemilikan_tgl_rups) VALUES "
                               "('D01','BPR LAIN','0103','',1500000,'2024-05-06')"));
        const BasicInformation b = LoadBasicInformation(t->dm(), QStringLiteral("600123"));
        QCOMPARE(b.values.value(QStringLiteral("nama_bpr")), QStringLiteral("BPR LAIN"));
        QCOMPARE(b.values.value(QStringLiteral("dati2_bpr")), QStringLiteral("0103"));
        QCOMPARE(b.values.value(QStringLiteral("wilayah_kerja_ojk")), QStringLiteral("021"));
        // The stored 1500000 comes back with no fraction digits, even though the column holds
        // decimals.
        QCOMPARE(b.values.value(QStringLiteral("dividen_nominal")), QStringLiteral("1500000"));
        QCOMPARE(b.values.value(QStringLiteral("perubahan_kepemilikan_tgl_rups")), QStringLiteral("2024-05-06"));
    }

    // Kinds 0, 1 and 2 demand no audit fields at all; kind 3 demands exactly three.
    void auditFieldsOnlyForKind3() {
        for (int kind : {0, 1, 2})
            QVERIFY(AuditFieldsRequired(kind).isEmpty());
        QCOMPARE(AuditFieldsRequired(3).size(), 3);
    }

    // Ticked flags store 1, others 2; the PVA fields are fixed; saving twice keeps one row.
    void saveWritesOneRowWithItsFlags() {
        BasicInformation b = LoadBasicInformation(t->dm(), QStringLiteral("600123"));
        // '2' and '1' are kept as given. flag_ebanking, inserted empty, is expected as 2 in the
        // stored row, so an unticked flag saves as 2.
        b.values.insert(QStringLiteral("flag_audit_kap"), QStringLiteral("2"));
        b.values.insert(QStringLiteral("flag_penawaran_saham"), QStringLiteral("1"));
        b.values.insert(QStringLiteral("flag_ebanking"), QString());
        // izin_pva is set to 7 here, but the row below expects 2, with tanggal_izin_pva NULL and
        // jumlah_pva 0. Whatever the values hold, the saver writes those PVA fields itself.
        b.values.insert(QStringLiteral("izin_pva"), QStringLiteral("7"));
        b.values.insert(QStringLiteral("dividen_nominal"), QStringLiteral("2500000.5"));
        b.values.insert(QStringLiteral("perubahan_kepemilikan_tgl_rups"), QStringLiteral("2024-05-06"));
        // Saving twice with only the name changed must still leave one row, as COUNT(*) = 1 in the
        // check below proves. The single quote in the new name must reach the table unchanged.
        QVERIFY(SaveBasicInformation(t->dm(), b.values));
        b.values.insert(QStringLiteral("nama_bpr"), QStringLiteral("PT BPR O'NEIL"));
        QVERIFY(SaveBasicInformation(t->dm(), b.values));
        // CONCAT_WS joins all eleven values with '|' into one string. Casting the decimal columns
        // to DOUBLE drops their trailing zeros, so izin_pva reads 2 and dividen_nominal reads
        // 2500000.5 as written in the expected text.
        QCOMPARE(t->value(QStringLiteral(
                     "SELECT CONCAT_WS('|', COUNT(*), MAX(flag_detail), MAX(nama_bpr), MAX(flag_audit_kap), "
                     "MAX(flag_penawaran_saham), MAX(flag_ebanking), CAST(MAX(izin_pva) AS DOUBLE), IFNULL(MAX(tanggal_izin_pva),'null'), "
                     "CAST(MAX(jumlah_pva) AS DOUBLE), CAST(MAX(dividen_nominal) AS DOUBLE), MAX(perubahan_kepemilikan_tgl_rups)) FROM mirel_f0000")),
                 QStringLiteral("1|D01|PT BPR O'NEIL|2|1|2|2|null|0|2500000.5|2024-05-06"));
        // Each of the two saves writes one user_log row under the menu set in init, with ket
        // starting 'MIREL - INSERT INTO', hence the count of 2.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM user_log WHERE kd_menu='fr_FormMirel0000' "
                                         "AND ket LIKE 'MIREL - INSERT INTO%'")),
                 QStringLiteral("2"));
    }

    // A save the server refuses keeps the row that was there and is logged.
    void failedSaveKeepsTheRow() {
        // The first save must succeed, so that a row exists for the refused save to leave in
        // place.
        BasicInformation b = LoadBasicInformation(t->dm(), QStringLiteral("600123"));
        QVERIFY(SaveBasicInformation(t->dm(), b.values));
        b.values.insert(QStringLiteral("dividen_nominal"), QStringLiteral("1000000000000000000000")); // beyond DECIMAL(24,6)
        // The out-of-range decimal is refused by the server, not by the saver, and the save
        // reports false.
        QVERIFY(!SaveBasicInformation(t->dm(), b.values));
        // One row still carrying the name from the first save shows that the refused save neither
        // removed the old row nor replaced it.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(COUNT(*),' ',MAX(nama_bpr)) FROM mirel_f0000")),
                 QStringLiteral("1 PT BPR DEMO SEJAHTERA"));
        // The refused statement leaves exactly one rakit_logbin row whose source_bin starts with
        // INSERT INTO. init emptied the table beforehand, so no earlier save counts.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin WHERE source_bin LIKE 'INSERT INTO%'")),
                 QStringLiteral("1"));
    }

    // Every text of the record fed the hostile corpus: stored exactly, or
    // refused with a warning before the server sees it, the row kept.
    void hostileTexts_data() {
        // One data row per Text column of form 0000's declaration, except flag_detail. A text
        // column added to the catalogue therefore gets its own row here.
        QTest::addColumn<QString>("column");
        for (const ColumnDecl& c : FindForm(QStringLiteral("0000"))->columns)
            if (c.type == ColumnType::Text && std::string_view(c.name) != "flag_detail")
                QTest::newRow(c.name) << QString::fromUtf8(c.name);
    }
    void hostileTexts() {
        QFETCH(QString, column);
        // The lookup result is dereferenced without a check; the name comes from the same
        // declaration the data function walked.
        const ColumnDecl& c = *FindForm(QStringLiteral("0000"))->findColumn(column.toUtf8().constData());
        BasicInformation b = LoadBasicInformation(t->dm(), QStringLiteral("600123"));
        // This first save puts in place the row that every refused text below must leave as the
        // only one.
        QVERIFY(SaveBasicInformation(t->dm(), b.values));
        for (const HostileText& h : HostileTexts()) {
            // The binlog table and the prompter's messages are cleared for each corpus text, so
            // the checks that follow see only this text's save.
            t->exec(QStringLiteral("DELETE FROM rakit_logbin"));
            t->prompter().shown.clear();
            // Each text starts from the values saved above and changes only the column under test.
            RecordValues v = b.values;
            v.insert(column, h.text);
            // A text is expected to save only when CharacterCount of it is at most the column
            // width and the corpus does not mark it as breaking the record. For example, with
            // width 10, a count of 11 must be refused, whatever its content.
            const bool fits = CharacterCount(h.text) <= c.width && !h.breaksRecord;
            QVERIFY2(SaveBasicInformation(t->dm(), v) == fits, h.name);
            if (fits) {
                // HEX on both sides compares the stored bytes exactly. A collation that treats
                // case or trailing spaces as equal cannot make an altered value match.
                QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0000 WHERE HEX(%1) = HEX(%2)")
                                      .arg(db::QuoteIdentifier(column), QuoteSql(h.text))) == QLatin1String("1"),
                         h.name);
            } else {
                // A refused text shows its first message starting 'Maaf, ', and the row from the
                // earlier save is still the only one.
                QVERIFY2(t->prompter().texts().value(0).startsWith(QStringLiteral("Maaf, ")), h.name);
                QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0000")) == QLatin1String("1"), h.name);
            }
            // Both outcomes leave rakit_logbin empty: a fitting text saves cleanly, and a refused
            // one is stopped before any statement reaches the server. failedSaveKeepsTheRow shows
            // the server-side refusal, which does log.
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")) == QLatin1String("0"), h.name);
        }
    }
};

MIREL_TEST(BasicInformationTest)
#include "tst_basicinformation.moc"
