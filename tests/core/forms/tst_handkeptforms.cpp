// The hand-kept forms 0007, 0009-0012 and 1500-1900: the net outstanding,
// the key checks (a customer number alone, the serving board), the checks of
// Save, the position and status rules, defaults, a closed cash office's date
// and delete-log texts; the placements' and collateral's entry rules.
#include "core/base/Progress.h"
#include "core/forms/FormCatalog.h"
#include "core/common/Offices.h"
#include "core/forms/RecordList.h"
#include "core/forms/catalog/Form0800/AssetMapping.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {
// Tests the hand-kept forms' entry rules, key and Save checks, totals and delete logs against one
// TestDb created once for the class. init() empties the tables these tests write, sets the
// session's system date and clears the prompter, so each data row starts with nothing shown or
// queued. Each test builds a fresh RecordList for kReportDate through list(). Entry rules are
// probed with the free functions RecomputeAfterChange, RequirementsAfter, Editable and
// DecidesOthers. Checks, totals, add, edit and delete go through the list, with their effects read
// back from the database and from the prompter's texts. Tables outside init's list (mirel_f0100,
// mirel_f0600, mirel_f1400, mirel_ref_ati_coa) are cleared by the tests that fill them.
const FormDecl& form(const char* code) { return *FindForm(QString::fromLatin1(code)); }
const QDate kReportDate(2024, 11, 30);
} // namespace

class HandKeptFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Every call builds a new RecordList for the given form at kReportDate, so two calls in one
    // test share nothing but the database.
    RecordList list(const QString& code) { return RecordList(t->dm(), form(code.toLatin1().constData()), kReportDate); }

private slots:
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("hk")); }

    void cleanupTestCase() { t.reset(); }
    // Empties every table a test here inserts into or checks, including user_log for
    // deleteLogTexts.
    void init() {
        for (const char* table : {"mirel_f0002", "mirel_f0007", "mirel_f0400", "mirel_f0601", "mirel_f0602", "mirel_f0009", "mirel_f0010", "mirel_f0011",
                                  "mirel_f0012", "mirel_f1500", "mirel_f1600", "mirel_f1700", "mirel_f1800",
                                  "mirel_f1900", "mirel_f0700", "mirel_f0800", "mirel_f0901", "mirel_f1401",
                                  "user_log"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // The system date 2024-11-15 is the date saveChecks types to stand for a start or letter
        // date that has not been set.
        t->session().TanggalSistem = QDate(2024, 11, 15);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // Any of the three terms yields baki_debet_neto = 1000 - 30 - 20 = 950. A change to a column
    // outside the formula, plafon, recomputes nothing and returns an empty map.
    void netOutstandingFollowsItsTerms() {
        RecordList loans = list(QStringLiteral("0007"));
        const RecordValues typed{{QStringLiteral("baki_debet"), QStringLiteral("1000")},
                                 {QStringLiteral("biaya_transaksi_belum_amortisasi"), QStringLiteral("30")},
                                 {QStringLiteral("diskonto_belum_amortisasi"), QStringLiteral("20")}};
        for (const char* changed : {"baki_debet", "biaya_transaksi_belum_amortisasi", "diskonto_belum_amortisasi"})
            QCOMPARE(RecomputeAfterChange(loans.entryRules(), QString::fromLatin1(changed), typed)
                         .value(QStringLiteral("baki_debet_neto")),
                     QStringLiteral("950"));
        QVERIFY(RecomputeAfterChange(loans.entryRules(), QStringLiteral("plafon"), typed).isEmpty());
    }

    void carryingAmountsFollowTheirTerms_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        // Form 0700: jumlah = nilai_pengakuan_awal 1000 - akumulasi_kerugian 300 = 700.
        QTest::newRow("0700") << "0700" << "akumulasi_kerugian" << "jumlah" << "700";
        // Form 0800: nilai_tercatat = biaya_perolehan 1000 - akumulasi_amortisasi 50 -
        // akumulasi_kerugian 300 = 650.
        QTest::newRow("0800") << "0800" << "biaya_perolehan" << "nilai_tercatat" << "650";
    }
    void carryingAmountsFollowTheirTerms() {
        QFETCH(QString, code);
        QFETCH(QString, changed);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        const RecordValues typed{{QStringLiteral("nilai_pengakuan_awal"), QStringLiteral("1000")},
                                 {QStringLiteral("biaya_perolehan"), QStringLiteral("1000")},
                                 {QStringLiteral("akumulasi_amortisasi"), QStringLiteral("50")},
                                 {QStringLiteral("akumulasi_kerugian"), QStringLiteral("300")}};
        QCOMPARE(RecomputeAfterChange(list(code).entryRules(), changed, typed).value(column), expected);
        // A new row of 0700 already carries a nilai_bersih, while 0800's starts it empty.
        QCOMPARE(list(code).newRow().value(QStringLiteral("nilai_bersih")).isEmpty(), code != QLatin1String("0700"));
    }

    void keyChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("message");
        // Another loan of the same creditor, at another bank and date: still pointed out.
        QTest::newRow("0007 a known customer") << "0007" << "K1" << false << "Nomor CIF sudah ada...!";
        // K2 appears nowhere, so it is free and nothing is shown.
        QTest::newRow("0007 a new customer") << "0007" << "K2" << true << "";
        // NIK 3201 is only in mirel_f0002, yet form 0009's check still finds it there.
        QTest::newRow("0009 still on the board") << "0009" << "3201" << false << "NIK sudah ada...!";
        // 3901 is in mirel_f0009 with a leaving date, so it counts as free again.
        QTest::newRow("0009 a former member again") << "0009" << "3901" << true << "";
        QTest::newRow("0010 still on the board") << "0010" << "3201" << false << "NIK sudah ada...!";
        QTest::newRow("0011 a known cash office") << "0011" << "101" << false << "Sandi Kantor Kas sudah ada...!";
        QTest::newRow("0012 a known closure") << "0012" << "201" << false << "Sandi Kantor Kas sudah ada...!";
    }
    void keyChecks() {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(bool, free);
        QFETCH(QString, message);
        // One fixture serves every row: a 0007 loan for K1, a NIK in 0002, a former 0009 member, a
        // 0011 cash office and a 0012 closure.
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) VALUES "
                               "('K1','008','2024-01-02')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0002 (nik) VALUES ('3201')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0009 (nik, tgl_mulai_jabatan, tgl_berhenti_menjabat) VALUES "
                               "('3901','2020-01-01','2024-01-01')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0011 (sandi_kantor_kas, sandi_kantor_induk) VALUES ('101','001')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0012 (sandi_kantor_kas) VALUES ('201')"));
        RecordList l = list(code);
        // Each of these forms must expose a typed key, or dereferencing it below would be invalid.
        QVERIFY(l.typedKey());
        // checkKeyFree returns whether the typed value is free and, when it is taken, shows the
        // message the row expects, exactly once.
        QCOMPARE(l.checkKeyFree(*l.typedKey(), typed, false, {}), free);
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void whatSaveDoesWithATakenKey() {
        // Three outcomes are pinned: 0007 doesn't ask on Save, 0009 to 0012 warn, and 0003 stops.
        QCOMPARE(int(list(QStringLiteral("0007")).keyCheckOnSave()), int(KeyCheckOnSave::NotAsked));
        for (const char* code : {"0009", "0010", "0011", "0012"})
            QCOMPARE(int(list(QString::fromLatin1(code)).keyCheckOnSave()), int(KeyCheckOnSave::Warns));
        QCOMPARE(int(list(QStringLiteral("0003")).keyCheckOnSave()), int(KeyCheckOnSave::Stops));
    }

    void saveChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("other"); // 0009: leaving date; 0010: appointment letter date
        QTest::addColumn<QString>("message");
        QTest::newRow("0009 fine") << "0009" << "2020-01-02" << "2024-01-02" << "";
        // A start equal to the system date counts as not set.
        QTest::newRow("0009 start not set") << "0009" << "2024-11-15" << "2024-01-02"
                                            << "Maaf, Tgl Mulai Menjabat belum di setting...!";
        // Leaving on 2020-01-01 after starting on 2020-01-02 puts the start after the end.
        QTest::newRow("0009 left before start") << "0009" << "2020-01-02" << "2020-01-01"
                                                << "Maaf, Tanggal Mulai > Tanggal Selesai...!";
        QTest::newRow("0010 fine") << "0010" << "2020-01-02" << "2019-12-01" << "";
        QTest::newRow("0010 start not set") << "0010" << "2024-11-15" << "2019-12-01"
                                            << "Maaf, Tgl Mulai Menjabat belum di setting...!";
        // For 0010 the other date is the appointment letter. Set to the system date, it is
        // reported as not set.
        QTest::newRow("0010 letter not set") << "0010" << "2020-01-02" << "2024-11-15"
                                             << "Maaf, Tanggal Surat Pengangkatan belum di setting...!";
    }
    void saveChecks() {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QString, other);
        QFETCH(QString, message);
        // The second date goes to a different column per form.
        const QString otherColumn =
            code == QLatin1String("0009") ? QStringLiteral("tgl_berhenti_menjabat") : QStringLiteral("surat_pengangkatan_tgl");
        RecordList l = list(code);
        // checkSave returns true only when no message was shown. The prompter then holds either
        // nothing or exactly that one message.
        QCOMPARE(l.checkSave({{QStringLiteral("tgl_mulai_jabatan"), start}, {otherColumn, other}}, false, {}),
                 message.isEmpty());
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void positionAndStatusRules_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        // The position value of the "director" row requires the three committee columns, in this
        // order.
        QTest::newRow("0009 director") << "0009" << "jabatan" << "220"
                                       << QStringList{"keanggotaan_komite_audit:required",
                                                      "keanggotaan_komite_pemantauan:required",
                                                      "kenggotaan_remunerasi_nominasi:required"};
        // The "commissioner" row empties the same three columns.
        QTest::newRow("0009 commissioner") << "0009" << "jabatan" << "110"
                                           << QStringList{"keanggotaan_komite_audit:emptied",
                                                          "keanggotaan_komite_pemantauan:emptied",
                                                          "kenggotaan_remunerasi_nominasi:emptied"};
        // Form 0011's three cash-office columns. Statuses 3 and 4 empty them and status 1 requires
        // them, each listed in this order.
        const QStringList three{"sandi_kantor_kas", "sandi_kantor_cabang_sebelumnya", "nama_kantor_kas"};
        QStringList emptied, required;
        for (const QString& c : three) {
            emptied << c + ":emptied";
            required << c + ":required";
        }
        QTest::newRow("0011 moved") << "0011" << "ket_data_kantor_kas" << "3" << emptied;
        QTest::newRow("0011 closed") << "0011" << "ket_data_kantor_kas" << "4" << emptied;
        QTest::newRow("0011 opened") << "0011" << "ket_data_kantor_kas" << "1" << required;
    }
    void positionAndStatusRules() {
        QFETCH(QString, code);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        QStringList seen;
        // RequirementsAfter gives, for a change to column, the columns it requires or empties.
        // Each is printed as column:required or column:emptied.
        for (const Requirement& r : RequirementsAfter(list(code).entryRules(), column, {{column, value}}))
            seen << r.column + QLatin1Char(':') + (r.required ? QStringLiteral("required") : QStringLiteral("emptied"));
        QCOMPARE(seen, expected);
    }

    void defaults_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("0009") << "0009" << QStringList{"penyebab_berhenti=1", "kepatuhan=2", "komisaris_independen=2"};
        QTest::newRow("0010") << "0010" << QStringList{"penyebab_berhenti_menjabat=1"};
        QTest::newRow("0011") << "0011" << QStringList{"jenis=02", "ket_data_kantor_kas=1"};
        QTest::newRow("0012") << "0012" << QStringList{"jenis=02"};
    }
    void defaults() {
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        // A new row's defaults. Each expected "column=value" is rebuilt from the row's value for
        // that column, so a missing column shows up as "column=".
        const RecordValues row = list(code).newRow();
        for (const QString& e : expected)
            QCOMPARE(e.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + row.value(e.section(QLatin1Char('='), 0, 0)), e);
    }

    void aClosedCashOfficeHasNoDateOfChange_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("stored");
        // Status 4 stores no date of change even though one was typed.
        QTest::newRow("closed") << "4" << "NULL";
        // Status 3 keeps the typed date.
        QTest::newRow("moved") << "3" << "2024-10-01";
    }
    void aClosedCashOfficeHasNoDateOfChange() {
        QFETCH(QString, status);
        QFETCH(QString, stored);
        RecordList cash = list(QStringLiteral("0011"));
        RecordValues row = cash.newRow();
        row.insert(QStringLiteral("sandi_kantor_kas"), QStringLiteral("101"));
        row.insert(QStringLiteral("sandi_kantor_induk"), QStringLiteral("001"));
        row.insert(QStringLiteral("ket_data_kantor_kas"), status);
        row.insert(QStringLiteral("tgl_pelaksanaan"), QStringLiteral("2024-10-01"));
        // add() must succeed with the key, parent office, status and date set.
        QVERIFY(cash.add(row));
        QCOMPARE(t->value(QStringLiteral("SELECT IFNULL(tgl_pelaksanaan,'NULL') FROM mirel_f0011")), stored);
        // An edit too.
        row.insert(QStringLiteral("nama_kantor_kas"), QStringLiteral("KAS PASAR"));
        // RowKey takes the row's key from the form and the row. Edit must apply the same date rule
        // while changing the name.
        QVERIFY(cash.edit(row, RowKey(form("0011"), row)));
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(nama_kantor_kas,' ',IFNULL(tgl_pelaksanaan,'NULL')) FROM mirel_f0011")),
                 QStringLiteral("KAS PASAR ") + stored);
    }

    void anEmptyListSaysSo_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("forEdit");
        QTest::addColumn<QString>("message");
        // Each row pins the exact text its form shows for an empty list, spelled as the form
        // spells it.
        QTest::newRow("1600 edit") << "1600" << true << "Maaf, Tdak ada data...!";
        QTest::newRow("1700 edit") << "1700" << true << "Maaf, Tidak ada data...!";
        QTest::newRow("1800 edit") << "1800" << true << "Maaf, Tidak ada data...!";
        QTest::newRow("1900 edit") << "1900" << true << "Maaf, Tidak ada data...!";
        QTest::newRow("1900 delete") << "1900" << false << "Maaf, Tdak ada data...!";
    }
    void anEmptyListSaysSo() {
        QFETCH(QString, code);
        QFETCH(bool, forEdit);
        QFETCH(QString, message);
        RecordList l = list(code);
        l.reload();
        // With the list reloaded and empty, requireRows(true) for editing or deleteRow(0) must
        // refuse and show the message once.
        QVERIFY(forEdit ? !l.requireRows(true) : !l.deleteRow(0));
        QCOMPARE(t->prompter().texts(), QStringList{message});
    }

    // Form 1401 keeps Form 1400's "other" line and its own consolidated rows
    // up with every add, edit and delete, and warns when they part.
    void otherLiabilitiesKeepTheirSummary() {
        // INSERT IGNORE leaves existing office rows in place; offices 001 and 002 must exist for
        // offices() to offer 002 below.
        t->exec(QStringLiteral("INSERT IGNORE INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang) VALUES "
                               "('001','001','001'), ('002','002','002')"));
        // Form 1400 is outside init's list, so its rows are reset here.
        t->exec(QStringLiteral("DELETE FROM mirel_f1400"));
        t->exec(QStringLiteral("INSERT INTO mirel_f1400 (sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('001','2299990000',0), ('002','2299990000',7)"));
        // The consolidated ("000") rows start at 0 while office 002 already holds Titipan 40.
        t->exec(QStringLiteral("INSERT INTO mirel_f1401 (sandi_kantor, uraian, jumlah) VALUES "
                               "('000','Titipan',0), ('000','Lain',0), ('002','Titipan',40)"));
        RecordList items = list(QStringLiteral("1401"));
        const auto summary = [&](const char* office) {
            return t->value(QStringLiteral("SELECT CAST(jumlah AS SIGNED) FROM mirel_f1400 WHERE sandi_kantor='%1'")
                                .arg(QString::fromLatin1(office)));
        };
        const auto consolidated = [&](const char* description) {
            return t->value(QStringLiteral("SELECT CAST(jumlah AS SIGNED) FROM mirel_f1401 WHERE sandi_kantor='000' "
                                           "AND uraian='%1'").arg(QString::fromLatin1(description)));
        };
        RecordValues row{{QStringLiteral("sandi_kantor"), QStringLiteral("001")},
                         {QStringLiteral("uraian"), QStringLiteral("Titipan")},
                         {QStringLiteral("jumlah"), QStringLiteral("100")}};
        // After adding 001 Titipan 100, 001's line reads 100 and the consolidated Titipan reads
        // 100 + 40 = 140. It is summed from every office rather than added onto its stored 0.
        QVERIFY(items.add(row));
        QCOMPARE(summary("001"), QStringLiteral("100"));
        QCOMPARE(consolidated("Titipan"), QStringLiteral("140"));
        QCOMPARE(summary("002"), QStringLiteral("7")); // another office's line is its own

        // The row's key before the edit, needed to find the row once uraian changes.
        const RecordValues before = RowKey(form("1401"), row);
        row.insert(QStringLiteral("uraian"), QStringLiteral("Lain"));
        row.insert(QStringLiteral("jumlah"), QStringLiteral("30"));
        // Moving the 100 Titipan to Lain 30 leaves 001 at 30, the consolidated Titipan at 40 (002
        // only) and Lain at 30.
        QVERIFY(items.edit(row, before));
        QCOMPARE(summary("001"), QStringLiteral("30"));
        QCOMPARE(consolidated("Titipan"), QStringLiteral("40"));
        QCOMPARE(consolidated("Lain"), QStringLiteral("30"));

        // The list of office 002 holds 40 against 7 on Form 1400.
        for (const Office& o : items.offices())
            if (o.sandiCabang == QLatin1String("002"))
                items.chooseOffice(o);
        // The texts are cleared so that only checkTotals' warning is compared: 002's rows hold 40
        // against 7 on Form 1400.
        items.reload();
        t->prompter().shown.clear();
        items.checkTotals();
        QCOMPARE(t->prompter().texts(),
                 QStringList{QStringLiteral("Total Nominal Rincian tidak sama dengan total lainnya pada form 1400...!")});
        t->prompter().answers = {true};
        // The queued Yes confirms the delete of 002's single row. 002's line becomes 0, and with
        // 001 now under Lain the consolidated Titipan is 0 too.
        QVERIFY(items.deleteRow(0));
        QCOMPARE(summary("002"), QStringLiteral("0"));
        QCOMPARE(consolidated("Titipan"), QStringLiteral("0"));
        t->prompter().shown.clear();
        items.reload();
        items.checkTotals();
        // With 0 on both sides, checkTotals shows nothing.
        QVERIFY(t->prompter().texts().isEmpty());
    }

    // Form 0800's totals for an office and the consolidated entry; the
    // list's accumulated depreciation is bold while it differs from the
    // ledger's (Form 0100, as a positive amount, "000" left out).
    void fixedAssetTotals_data() {
        QTest::addColumn<QString>("office"); // "" = consolidated
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("bold");
        // Office 001: carrying 550, cost 1000, depreciation 400 and loss 50. Its ledger lines -300
        // and -100 give 400, equal, so nothing is bold.
        QTest::newRow("001, equal") << "001" << QStringList{"550.00", "1,000.00", "400.00", "50.00", "400.00"} << false;
        // Office 002: depreciation 300 against a ledger of 250, so it is bold.
        QTest::newRow("002, differs") << "002" << QStringList{"1,700.00", "2,000.00", "300.00", "0.00", "250.00"} << true;
        // Consolidated: 400 + 300 = 700 against a ledger of 300 + 100 + 250 = 650. Office "000"'s
        // -9999 and the 1100000000 line are left out.
        QTest::newRow("consolidated") << "" << QStringList{"2,250.00", "3,000.00", "700.00", "50.00", "650.00"} << true;
    }
    void fixedAssetTotals() {
        QFETCH(QString, office);
        QFETCH(QStringList, values);
        QFETCH(bool, bold);
        // Form 0100 is outside init's list, so it is reset here.
        t->exec(QStringLiteral("DELETE FROM mirel_f0100"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('000','1202020000',-9999), ('001','1202020000',-300), ('001','1203020000',-100), "
                               "('002','1202020000',-250), ('001','1100000000',5)"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0800 (sandi_kantor, jenis_aset, sumber_perolehan, status_aset, "
                               "biaya_perolehan, akumulasi_amortisasi, akumulasi_kerugian, nilai_tercatat) VALUES "
                               "('001','101','99','2',1000,400,50,550), ('002','102','99','2',2000,300,0,1700)"));
        RecordList assets = list(QStringLiteral("0800"));
        if (!office.isEmpty())
            assets.chooseOffice(Office{.kodeKantor = office, .kodeCabang = office, .sandiCabang = office});
        assets.reload();
        const QList<QPair<QString, QString>> shown = assets.totals();
        QStringList captions, amounts;
        for (const auto& [caption, value] : shown) {
            captions << caption;
            amounts << value;
        }
        QCOMPARE(captions, QStringList({"Total Nilai", "Total Biaya Perolehan", "#Akumulasi Penyusutan",
                                        "#Akumulasi Kerugian", "Neraca #Akumulasi Penyusutan"}));
        QCOMPARE(amounts, values);
        // Only the third entry, the list's accumulated depreciation, can be bold.
        QCOMPARE(assets.emphasised(shown), QList<bool>({false, false, bold, false, false}));
    }

    // Form 0601's totals: its counted values beside Form 0600's for the
    // office's loans with a balance, and the difference, bold while there is one.
    void collateralTotals_data() {
        QTest::addColumn<QString>("office"); // "" = consolidated
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("bold");
        // 001: two records, 800 + 100 = 900 pledged. Form 0600 gives K-1's 100 + 600 = 700, and
        // Form 0601 gives (100 + 300) + (0 + 300) = 700, so the difference is 0.
        QTest::newRow("001, equal") << "001" << QStringList{"2", "900.00", "700.00", "700.00", "0.00"} << false;
        // 002: K-3 has no balance, so its 999 is left out. Form 0600 gives 300 and Form 0601 gives
        // 250, a difference of 50.
        QTest::newRow("002, differs") << "002" << QStringList{"1", "50.00", "300.00", "250.00", "50.00"} << true;
        // Consolidated: 700 + 300 = 1000 against 700 + 250 = 950.
        QTest::newRow("consolidated") << "" << QStringList{"3", "950.00", "1,000.00", "950.00", "50.00"} << true;
    }
    void collateralTotals() {
        QFETCH(QString, office);
        QFETCH(QStringList, values);
        QFETCH(bool, bold);
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        // K-3 has a zero baki_debet, which is what keeps it out of the Form 0600 figures.
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, baki_debet, agunan_likuid_nilai, "
                               "agunan_nonlikuid_nilai_ppap) VALUES ('K-1','001',10,100,600), ('K-2','002',10,0,300), "
                               "('K-3','002',0,0,999)"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0601 (sandi_kantor, no_agunan, no_rekening, nilai_diagunkan, "
                               "nilai_diperhitungkan_likuid, nilai_diperhitungkan_nonlikuid) VALUES "
                               "('001','A1','K-1',800,100,300), ('001','A2','K-1',100,0,300), ('002','A3','K-2',50,0,250)"));
        RecordList l = list(QStringLiteral("0601"));
        if (!office.isEmpty())
            l.chooseOffice(Office{.kodeKantor = office, .kodeCabang = office, .sandiCabang = office});
        l.reload();
        const QList<QPair<QString, QString>> shown = l.totals();
        QStringList captions, amounts;
        for (const auto& [caption, value] : shown) {
            captions << caption;
            amounts << value;
        }
        QCOMPARE(captions, QStringList({"Record", "Total Nilai yang Diagunkan", "#Form 0600", "#Form 0601",
                                        "# Selisih Nilai diperhitungkan"}));
        QCOMPARE(amounts, values);
        // The Form 0601 figure and the difference are bold together, or neither is.
        QCOMPARE(l.emphasised(shown), QList<bool>({false, false, false, bold, bold}));
        // Form 0600 is outside init's list, so this test removes its rows again.
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
    }

    // The asset-category mapping: the rows of a source and status; only a
    // selectable row takes accounts, the text stored as typed.
    void assetCategoryMapping() {
        namespace fa = fixedassets;
        // The mapping table is outside init's list, so it is reset here.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_ati_coa"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_ati_coa (id, sandi, ati_tidak_berwujud, selectable, "
                               "sandi_sumber_perolehan, sandi_status_aset, kode_perk_biaya_perolehan) VALUES "
                               "(1,'100','ASET TETAP',0,'99','2',''), (2,'101','Tanah',1,'99','2','10701'), "
                               "(3,'101','Tanah',1,'01','2',''), (4,'102','Gedung',1,'99','1','')"));
        // Source 99 and status 2 select ids 1 and 2. Id 3 has another source and id 4 another
        // status.
        const QList<fa::MappingRow> rows = fa::MappingRows(t->dm(), QStringLiteral("99"), QStringLiteral("2"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].code + '/' + rows[0].description, QStringLiteral("100/ASET TETAP"));
        QVERIFY(!rows[0].selectable && rows[1].selectable);
        QCOMPARE(rows[1].accounts[0], QStringLiteral("10701"));

        // Row 1 is not selectable, so setting its accounts fails and its column stays empty.
        QVERIFY(!fa::SetMappingAccounts(t->dm(), rows[0], fa::MappingList::Cost, QStringLiteral("101")));
        QCOMPARE(t->value("SELECT kode_perk_biaya_perolehan FROM mirel_ref_ati_coa WHERE id=1"), QString());
        const struct {
            fa::MappingList list;
            const char* column;
        } lists[] = {{fa::MappingList::Cost, "kode_perk_biaya_perolehan"},
                     {fa::MappingList::Depreciation, "kode_perk_akumulasi_amortisasi"},
                     {fa::MappingList::Impairment, "kode_perk_akumulasi_kerugian"}};
        for (const auto& l : lists) {
            // The typed text holds quotes and semicolons plus the column's name, so each list's
            // value is distinct. It must come back exactly as typed.
            const QString typed = QStringLiteral("10702;x' OR '1'='1;") + QLatin1String(l.column);
            QVERIFY(fa::SetMappingAccounts(t->dm(), rows[1], l.list, typed));
            QCOMPARE(t->value(QStringLiteral("SELECT %1 FROM mirel_ref_ati_coa WHERE id=2").arg(QLatin1String(l.column))),
                     typed);
        }
        // The other rows kept theirs.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_ref_ati_coa WHERE id<>2 AND kode_perk_akumulasi_kerugian<>''"),
                 QStringLiteral("0"));
    }

    // View Konsol of Forms 0901 and 1401: office "000" only, nothing added,
    // edited, deleted or imported; released, the chosen office again.
    void viewKonsol_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("0901") << "0901";
        QTest::newRow("1401") << "1401";
    }
    void viewKonsol() {
        QFETCH(QString, code);
        const QString table = QStringLiteral("mirel_f") + code;
        // Two consolidated rows summing to 45, and two rows for office 002.
        t->exec(QStringLiteral("INSERT INTO %1 (sandi_kantor, uraian, jumlah) VALUES "
                               "('000','Titipan',40), ('000','Lain',5), ('001','Titipan',10), ('002','Titipan',30), "
                               "('002','Lain',5)").arg(table));
        RecordList items = list(code);
        items.chooseOffice(Office{.kodeKantor = QStringLiteral("002"), .kodeCabang = QStringLiteral("002"),
                                  .sandiCabang = QStringLiteral("002")});
        items.reload();
        QCOMPARE(items.model().rowCount(), 2);
        const auto offices = [&] {
            QStringList out;
            for (int r = 0; r < items.model().rowCount(); ++r)
                out << items.model().rowValues(r).value(QStringLiteral("sandi_kantor"));
            return out;
        };
        // With Konsol on, only office "000"'s two rows are listed, and the first total is 40 + 5 =
        // 45.00.
        items.setKonsol(true);
        items.reload();
        QVERIFY(items.konsol());
        QCOMPARE(offices(), QStringList({"000", "000"}));
        QCOMPARE(items.totals().constFirst().second, QStringLiteral("45.00"));

        // A snapshot of the whole table, to prove that none of the refused actions below changed
        // it.
        const QString before = t->column(QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, uraian, jumlah) FROM ") +
                                         table + QStringLiteral(" ORDER BY 1")).join(' ');
        const RecordValues row{{QStringLiteral("sandi_kantor"), QStringLiteral("002")},
                               {QStringLiteral("uraian"), QStringLiteral("Baru")},
                               {QStringLiteral("jumlah"), QStringLiteral("1")}};
        QVERIFY(!items.add(row));
        QVERIFY(!items.edit(row, RowKey(form(code.toLatin1().constData()), items.model().rowValues(0))));
        // A Yes is queued, yet the delete is refused without asking. The prompter's shown list
        // stays empty.
        t->prompter().answers = {true};
        QVERIFY(!items.deleteRow(0));
        NullProgress none;
        // Import is declined outright. NullProgress only gives runImport a progress it can report
        // to.
        QCOMPARE(int(items.runImport(none).outcome), int(ImportRun::Outcome::Declined));
        QCOMPARE(t->column(QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, uraian, jumlah) FROM ") + table +
                           QStringLiteral(" ORDER BY 1")).join(' '),
                 before);
        QVERIFY(t->prompter().shown.isEmpty()); // not even asked

        // Turning Konsol off lists 002's rows again, and the chosen office is still 002.
        items.setKonsol(false);
        items.reload();
        QCOMPARE(offices(), QStringList({"002", "002"}));
        QCOMPARE(items.office().sandiCabang, QStringLiteral("002"));
    }

    void deleteLogTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("log");
        // Each row inserts one record and gives the user_log text its deletion must write.
        QTest::newRow("0009") << "0009" << "(nik, nama) VALUES ('3901','Dodi')" << "Hapus NIK=3901 nama=Dodi";
        QTest::newRow("0010") << "0010" << "(nik, nama_organ_pelaksana) VALUES ('3902','Eka')" << "Hapus NIK=3902 nama=Eka";
        QTest::newRow("0011") << "0011" << "(sandi_kantor_kas, sandi_kantor_induk, nama_kantor_kas) VALUES "
                                           "('101','001','KAS PASAR')"
                              << "Hapus Sandi Kantor=101 Nama Kantor=KAS PASAR";
        QTest::newRow("0012") << "0012" << "(sandi_kantor_kas, nama_kantor_kas) VALUES ('201','KAS TUTUP')"
                              << "Hapus Sandi Kantor=201 Nama Kantor=KAS TUTUP";
        QTest::newRow("0700") << "0700" << "(sandi_kantor, jenis_agunan, alamat_agunan, jumlah) VALUES "
                                           "('001','05','Jl. Y',1500)"
                              << "Hapus Sandi Kantor=001 Jenis Agunan=05 Alamat Agunan=Jl. Y Jumlah=1500";
        QTest::newRow("0800") << "0800" << "(sandi_kantor, jenis_aset, sumber_perolehan, status_aset, biaya_perolehan) "
                                           "VALUES ('002','11','1','1',2500)"
                              << "Hapus Sandi Kantor=002 Jenis Aset=11 Biaya Perolehan=2500";
        QTest::newRow("0901") << "0901" << "(sandi_kantor, uraian, jumlah) VALUES ('001','Biaya dibayar dimuka',75)"
                              << "Hapus Sandi Kantor=001 Uraian=Biaya dibayar dimuka Jumlah=75";
        QTest::newRow("1401") << "1401" << "(sandi_kantor, uraian, jumlah) VALUES ('001','Titipan',12)"
                              << "Hapus Sandi Kantor=001 Uraian=Titipan Jumlah=12";
        QTest::newRow("1500") << "1500" << "(no_cif, no_rekening, jenis, saldo_pokok_hapus_buku) VALUES ('C1','R-1','10',5)"
                              << "Hapus No CIF=C1 No Rekening=R-1 Jenis=10";
        QTest::newRow("1600") << "1600" << "(nomor_register, id_pihak_lawan, metode_penyertaan) VALUES ('REG1','P1','1')"
                              << "Hapus No Register=REG1 Id Pihak Lawan=P1 Metode Penyertaan=1";
        QTest::newRow("1700") << "1700" << "(nomor_register, sandi_kantor, alamat_properti, koordinat) VALUES "
                                           "('REG2','001','Jl. X','6S')"
                              << "Hapus No Register=REG2 Alamat Properti=Jl. X Koordinat=6S";
        QTest::newRow("1800") << "1800" << "(no_rekening, id_pihak_lawan, jenis_tagihan) VALUES ('AC1','P2','01')"
                              << "Hapus Id Pihak Lawan=P2 No Rekening=AC1 Jenis Tagihan=01";
        QTest::newRow("1900") << "1900" << "(sandi_kantor, bpr_no_rekening, bpr_lain_jenis_aset) VALUES ('002','BR1','1')"
                              << "Hapus Sandi Kantor=002 No Rekening=BR1 Jenis Aset Produktif=1";
        QTest::newRow("0601") << "0601" << "(sandi_kantor, no_agunan, no_rekening, jenis_agunan) VALUES ('001','AG1','K-1','203')"
                              << "Hapus No Agunan=AG1 No Rekening=K-1 Jenis Agunan=203";
        QTest::newRow("0602") << "0602" << "(sandi_kantor, no_identitas, no_rekening) VALUES ('001','3201','K-2')"
                              << "Hapus No Identitas=3201";
        // Form 0400's text names jenis twice, in two spellings, and the row pins that exact text.
        QTest::newRow("0400") << "0400" << "(sandi_kantor, no_surat, jenis, kualitas) VALUES ('001','SB-1','2','1')"
                              << "Hapus Jenis=2 jenis=2 Kualitas=1";
    }

    // Form 0500's Save: the term's order, then the lending-limit status of a
    // BPR/S bank; a blocked amount asks for its reason.
    void placementRules_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        // A BPR/S bank with a status and the term in order passes.
        QTest::newRow("fine") << "2024-01-01" << "2025-01-01" << "600101" << "00" << "";
        // Start after end is reported first. The bank 002 row expects only this message.
        QTest::newRow("ends before it starts") << "2024-01-02" << "2024-01-01" << "002" << ""
                                               << "Maaf, Tanggal Mulai > Tanggal Selesai...";
        // A BPR/S bank needs a BMPK status.
        QTest::newRow("BPR without status") << "2024-01-01" << "2025-01-01" << "600101" << ""
                                            << "Maaf, Status BMPK wajib diisi jika sandi bank adalah BPR/S...";
        // Bank 002 needs no status, and a blank end date raises no term message.
        QTest::newRow("commercial bank without status") << "2024-01-01" << "" << "002" << "" << "";
    }
    void placementRules() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, bank);
        QFETCH(QString, status);
        QFETCH(QString, message);
        RecordList l = list(QStringLiteral("0500"));
        QCOMPARE(l.checkSave({{QStringLiteral("jangka_waktu_mulai"), start}, {QStringLiteral("jangka_waktu_jatuh_tempo"), end},
                              {QStringLiteral("sandi_bank"), bank}, {QStringLiteral("status_bmpk"), status}},
                             false, {}),
                 message.isEmpty());
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The reason is required while something is blocked; a zero keeps what was typed.
        const auto after = [&](const char* blocked) {
            const QList<Requirement> r = RequirementsAfter(l.entryRules(), QStringLiteral("nominal_dijaminkan"),
                                                           {{QStringLiteral("nominal_dijaminkan"), QString::fromLatin1(blocked)}});
            // Formats the single requirement as required:emptied. Anything other than exactly one
            // requirement gives an empty string, which fails the comparison.
            return r.size() == 1 ? QStringLiteral("%1:%2").arg(r[0].required).arg(r[0].emptied) : QString();
        };
        // A blocked amount of 1000 requires the reason, and a zero neither requires nor empties
        // it.
        QCOMPARE(after("1000"), QStringLiteral("1:0"));
        QCOMPARE(after("0"), QStringLiteral("0:0"));
    }

    // Form 0601: the kind of collateral opens the liquid or the non-liquid value.
    void collateralValueByKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("liquid");
        // Kinds 101 and 1 open the liquid value; 213 and a blank kind open the non-liquid one.
        // Exactly one of the two is editable each time.
        QTest::newRow("deposit") << "101" << true;
        QTest::newRow("gold") << "1" << true;
        QTest::newRow("land") << "213" << false;
        QTest::newRow("none yet") << "" << false;
    }
    void collateralValueByKind() {
        QFETCH(QString, kind);
        QFETCH(bool, liquid);
        const RecordList l = list(QStringLiteral("0601"));
        const RecordValues v{{QStringLiteral("jenis_agunan"), kind}};
        QCOMPARE(Editable(l.entryRules(), QStringLiteral("nilai_diperhitungkan_likuid"), v), liquid);
        QCOMPARE(Editable(l.entryRules(), QStringLiteral("nilai_diperhitungkan_nonlikuid"), v), !liquid);
        // The kind must count as deciding other columns, so a change to it is followed by
        // rechecking them.
        QVERIFY(DecidesOthers(l.entryRules(), QStringLiteral("jenis_agunan")));
    }

    // Form 0601's Save: the collateral's loan is one Form 0600 holds
    // (whatever its balance); a blank number is left to the required check.
    void collateralBelongsToALoan_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("listed") << "K-1" << true;
        // K-3 has a zero balance but is still in Form 0600, so it is accepted.
        QTest::newRow("listed without balance") << "K-3" << true;
        // Surrounding spaces are ignored: " K-1 " matches K-1.
        QTest::newRow("typed with spaces") << " K-1 " << true;
        QTest::newRow("unknown") << "K-9" << false;
        // A quote in the number simply fails to match any loan.
        QTest::newRow("quote") << "K'1" << false;
        // A blank number passes here and is left to the required check.
        QTest::newRow("blank") << "" << true;
    }
    void collateralBelongsToALoan() {
        QFETCH(QString, account);
        QFETCH(bool, accepted);
        // Form 0600 is outside init's list, so its rows are reset here and again at the end.
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, baki_debet) VALUES "
                               "('K-1','001',10), ('K-3','002',0)"));
        RecordList l = list(QStringLiteral("0601"));
        const RecordValues row{{QStringLiteral("no_rekening"), account}, {QStringLiteral("no_agunan"), QStringLiteral("AG1")}};
        // Adding and editing must give the same verdict and message. The texts are cleared for
        // each pass.
        for (const bool editing : {false, true}) {
            t->prompter().shown.clear();
            QCOMPARE(l.checkSave(row, editing, row), accepted);
            QCOMPARE(t->prompter().texts(), accepted ? QStringList()
                                                     : QStringList{QStringLiteral("Maaf, No Rekening tidak ada di Form 0600...!")});
        }
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
    }

    void deleteLogTexts() {
        QFETCH(QString, code);
        QFETCH(QString, insert);
        QFETCH(QString, log);
        // The record is inserted directly, so the delete below is the only thing that writes a
        // log.
        t->exec(QStringLiteral("INSERT INTO mirel_f") + code + QLatin1Char(' ') + insert);
        // The active menu is set to the form's own menu name for the delete and its log.
        t->session().MenuAktif = QStringLiteral("fr_FormMirel") + code;
        // Confirms the delete's question.
        t->prompter().answers = {true};
        RecordList l = list(code);
        l.reload();
        QVERIFY(l.deleteRow(0));
        // Reads the one log entry starting with "Hapus" and compares its whole text.
        QCOMPARE(t->value(QStringLiteral("SELECT ket FROM user_log WHERE ket LIKE 'Hapus%'")), log);
    }
};

MIREL_TEST(HandKeptFormsTest)
#include "tst_handkeptforms.moc"
