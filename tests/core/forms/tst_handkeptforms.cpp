// The hand-kept forms 0007, 0009-0012 and 1500-1900: the net outstanding,
// the key checks (a customer number alone, the serving board), the checks of
// Save, the position and status rules, defaults, a closed cash office's date
// and delete-log texts.
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {
const FormDecl& form(const char* code) { return *FindForm(QString::fromLatin1(code)); }
const QDate kReportDate(2024, 11, 30);
} // namespace

class HandKeptFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    RecordList list(const QString& code) { return RecordList(t->dm(), form(code.toLatin1().constData()), kReportDate); }

private slots:
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("hk")); }
    void cleanupTestCase() { t.reset(); }
    void init() {
        for (const char* table : {"mirel_f0002", "mirel_f0007", "mirel_f0009", "mirel_f0010", "mirel_f0011",
                                  "mirel_f0012", "mirel_f1500", "mirel_f1600", "mirel_f1700", "mirel_f1800",
                                  "mirel_f1900", "user_log"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->session().TanggalSistem = QDate(2024, 11, 15);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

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

    void keyChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("message");
        // Another loan of the same creditor, at another bank and date: still pointed out.
        QTest::newRow("0007 a known customer") << "0007" << "K1" << false << "Nomor CIF sudah ada...!";
        QTest::newRow("0007 a new customer") << "0007" << "K2" << true << "";
        QTest::newRow("0009 still on the board") << "0009" << "3201" << false << "NIK sudah ada...!";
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
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) VALUES "
                               "('K1','008','2024-01-02')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0002 (nik) VALUES ('3201')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0009 (nik, tgl_mulai_jabatan, tgl_berhenti_menjabat) VALUES "
                               "('3901','2020-01-01','2024-01-01')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0011 (sandi_kantor_kas, sandi_kantor_induk) VALUES ('101','001')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0012 (sandi_kantor_kas) VALUES ('201')"));
        RecordList l = list(code);
        QVERIFY(l.typedKey());
        QCOMPARE(l.checkKeyFree(*l.typedKey(), typed, false, {}), free);
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void whatSaveDoesWithATakenKey() {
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
        QTest::newRow("0009 start not set") << "0009" << "2024-11-15" << "2024-01-02"
                                            << "Maaf, Tgl Mulai Menjabat belum di setting...!";
        QTest::newRow("0009 left before start") << "0009" << "2020-01-02" << "2020-01-01"
                                                << "Maaf, Tanggal Mulai > Tanggal Selesai...!";
        QTest::newRow("0010 fine") << "0010" << "2020-01-02" << "2019-12-01" << "";
        QTest::newRow("0010 start not set") << "0010" << "2024-11-15" << "2019-12-01"
                                            << "Maaf, Tgl Mulai Menjabat belum di setting...!";
        QTest::newRow("0010 letter not set") << "0010" << "2020-01-02" << "2024-11-15"
                                             << "Maaf, Tanggal Surat Pengangkatan belum di setting...!";
    }
    void saveChecks() {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QString, other);
        QFETCH(QString, message);
        const QString otherColumn =
            code == QLatin1String("0009") ? QStringLiteral("tgl_berhenti_menjabat") : QStringLiteral("surat_pengangkatan_tgl");
        RecordList l = list(code);
        QCOMPARE(l.checkSave({{QStringLiteral("tgl_mulai_jabatan"), start}, {otherColumn, other}}, false, {}),
                 message.isEmpty());
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void positionAndStatusRules_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("0009 director") << "0009" << "jabatan" << "220"
                                       << QStringList{"keanggotaan_komite_audit:required",
                                                      "keanggotaan_komite_pemantauan:required",
                                                      "kenggotaan_remunerasi_nominasi:required"};
        QTest::newRow("0009 commissioner") << "0009" << "jabatan" << "110"
                                           << QStringList{"keanggotaan_komite_audit:emptied",
                                                          "keanggotaan_komite_pemantauan:emptied",
                                                          "kenggotaan_remunerasi_nominasi:emptied"};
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
        const RecordValues row = list(code).newRow();
        for (const QString& e : expected)
            QCOMPARE(e.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + row.value(e.section(QLatin1Char('='), 0, 0)), e);
    }

    void aClosedCashOfficeHasNoDateOfChange_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("stored");
        QTest::newRow("closed") << "4" << "NULL";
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
        QVERIFY(cash.add(row));
        QCOMPARE(t->value(QStringLiteral("SELECT IFNULL(tgl_pelaksanaan,'NULL') FROM mirel_f0011")), stored);
        // An edit too.
        row.insert(QStringLiteral("nama_kantor_kas"), QStringLiteral("KAS PASAR"));
        QVERIFY(cash.edit(row, RowKey(form("0011"), row)));
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(nama_kantor_kas,' ',IFNULL(tgl_pelaksanaan,'NULL')) FROM mirel_f0011")),
                 QStringLiteral("KAS PASAR ") + stored);
    }

    void deleteLogTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("log");
        QTest::newRow("0009") << "0009" << "(nik, nama) VALUES ('3901','Dodi')" << "Hapus NIK=3901 nama=Dodi";
        QTest::newRow("0010") << "0010" << "(nik, nama_organ_pelaksana) VALUES ('3902','Eka')" << "Hapus NIK=3902 nama=Eka";
        QTest::newRow("0011") << "0011" << "(sandi_kantor_kas, sandi_kantor_induk, nama_kantor_kas) VALUES "
                                           "('101','001','KAS PASAR')"
                              << "Hapus Sandi Kantor=101 Nama Kantor=KAS PASAR";
        QTest::newRow("0012") << "0012" << "(sandi_kantor_kas, nama_kantor_kas) VALUES ('201','KAS TUTUP')"
                              << "Hapus Sandi Kantor=201 Nama Kantor=KAS TUTUP";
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
    }
    void deleteLogTexts() {
        QFETCH(QString, code);
        QFETCH(QString, insert);
        QFETCH(QString, log);
        t->exec(QStringLiteral("INSERT INTO mirel_f") + code + QLatin1Char(' ') + insert);
        t->session().MenuAktif = QStringLiteral("fr_FormMirel") + code;
        t->prompter().answers = {true};
        RecordList l = list(code);
        l.reload();
        QVERIFY(l.deleteRow(0));
        QCOMPARE(t->value(QStringLiteral("SELECT ket FROM user_log WHERE ket LIKE 'Hapus%'")), log);
    }
};

MIREL_TEST(HandKeptFormsTest)
#include "tst_handkeptforms.moc"
