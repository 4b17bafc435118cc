// The bank's own profile forms 0001-0006: the checks of Save, the fields that
// other fields require or empty, the key checked in a second table, the
// owners' shares, delete-log texts and Form 0004's office import.
#include "core/base/Progress.h"
#include "core/export/FormSelection.h"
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

// Looks a form up in the catalog by its code; the result is dereferenced at once, so every code
// passed here must be one the catalog knows.
const FormDecl& form(const char* code) { return *FindForm(QString::fromLatin1(code)); }
// init() puts this date into the session, and each "not set" row of saveChecks gives a date equal
// to it, so checkSave treats a date equal to the system date as one the user has not yet set.
const QDate kSystemDate(2024, 11, 15);
// Passed to every RecordList here; it lies after the system date, and Form 0004's import and
// export compare office start dates against it.
const QDate kReportDate(2024, 11, 30);

// Turns "column=value" strings into a row: the column is the text before the first '=' and the
// value is everything after it, so a value may itself hold '='. The rows of saveChecks_data append
// overrides to a base list and rely on a later pair replacing an earlier one for the same column.
RecordValues Values(const QStringList& pairs) {
    RecordValues v;
    for (const QString& p : pairs)
        v.insert(p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1));
    return v;
}

// Form 0002 with every date set and apart.
QStringList boardMember() {
    // Every date differs from kSystemDate and the start precedes the end, so with no override
    // checkSave passes; sertifikat_kompetensi=1 makes the certificate's validity date one that
    // gets checked.
    return {"tgl_mulai_jabatan=2020-01-02", "tgl_selesai_jabatan=2025-01-02", "surat_ojk_tgl=2019-12-01",
            "sertifikat_kompetensi=1",      "tgl_berlaku_sertifikat_kompetensi=2026-01-01",
            "formal_tgl_lulus=2000-06-01",  "nonformal_tgl_pelatihan=2023-03-01"};
}

// Form 0004 with 10 staff counted every way.
QStringList office() {
    // Each breakdown sums to the same total of 10: education 6 + 4, function 5 + 3 + 2, sex 7 + 3,
    // age 2 + 8. Each failing row below changes one term, so only one sum breaks.
    return {"jml_tetap_s1=6",        "jml_tidaktetap_slta=4", "jml_tetap_pemasaran=5", "jml_tetap_pelayanan=3",
            "jml_tidaktetap_pplainnya=2", "jml_jk_pria=7",     "jml_jk_wanita=3",       "jml_usia_kurang_25=2",
            "jml_usia_lebih_25=8"};
}

} // namespace

// Shares one database across all its slots; init() empties the form and log tables before each
// slot, so a slot sees only the rows it inserts.
class ProfileFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    // Built once for the class, so anything a slot creates beyond the tables init() empties, such
    // as a trigger, must be removed by that slot.
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("prof")); }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // mirel_f0006 is not in this list, which is why panelSaveSaysWhatHappened empties it
        // itself.
        for (const char* table : {"mirel_f0001", "mirel_f0002", "mirel_f0003", "mirel_f0004", "mirel_f0005",
                                  "app_kode_kantor", "user_log"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->session().TanggalSistem = kSystemDate;
        // The prompter records every text shown and hands out queued answers; clearing both keeps
        // one slot's messages and answers out of the next.
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // An empty message means the save is accepted with nothing shown; otherwise exactly that one
    // message is expected.
    void saveChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("0002 all set") << "0002" << boardMember() << "";
        // A start equal to the system date and an end before the start break two rules at once;
        // the expected message is the start date's, so that check comes first and only one message
        // is shown.
        QTest::newRow("0002 start not set") << "0002" << boardMember() + QStringList{"tgl_mulai_jabatan=2024-11-15",
                                                                                     "tgl_selesai_jabatan=2024-01-01"}
                                        << "Maaf, Tgl Mulai Menjabat belum di setting...!"; // before the order check
        QTest::newRow("0002 end before start") << "0002" << boardMember() + QStringList{"tgl_selesai_jabatan=2020-01-01"}
                                               << "Maaf, Tanggal Mulai > Tanggal Selesai...!";
        QTest::newRow("0002 letter date") << "0002" << boardMember() + QStringList{"surat_ojk_tgl=2024-11-15"}
                                          << "Maaf, Tanggal SK OJK belum di setting...!";
        // With the certificate ticked (1), a validity date equal to the system date is refused;
        // the next row gives the same date with the flag at 2 and is accepted, so the date is
        // checked when the flag is 1 but not when it is 2.
        QTest::newRow("0002 certificate ticked")
            << "0002" << boardMember() + QStringList{"tgl_berlaku_sertifikat_kompetensi=2024-11-15"}
            << "Maaf, Tgl Masa Berlaku SK OJK belum di setting...!";
        QTest::newRow("0002 certificate not ticked")
            << "0002"
            << boardMember() + QStringList{"sertifikat_kompetensi=2", "tgl_berlaku_sertifikat_kompetensi=2024-11-15"}
            << "";
        QTest::newRow("0002 graduation") << "0002" << boardMember() + QStringList{"formal_tgl_lulus=2024-11-15"}
                                         << "Maaf, Tanggal Kelulusan belum di setting...!";
        QTest::newRow("0002 training") << "0002" << boardMember() + QStringList{"nonformal_tgl_pelatihan=2024-11-15"}
                                       << "Maaf, Tanggal Pelatihan belum di setting...!";
        // Form 0003 is given only the dates under test; every other field is left out of the row.
        QTest::newRow("0003 start") << "0003" << QStringList{"tgl_mulai_jabatan=2024-11-15"}
                                    << "Maaf, Tgl Mulai Menjabat belum di setting...!";
        QTest::newRow("0003 letter") << "0003"
                                     << QStringList{"tgl_mulai_jabatan=2024-01-02", "surat_pengangkatan_tgl=2024-11-15"}
                                     << "Maaf, Tanggal Surat Pengangkatan belum di setting...!";
        QTest::newRow("0004 counted alike") << "0004" << office() << "";
        // Function becomes 5 + 3 + 1 = 9 against 10 staff, so only the function sum fails.
        QTest::newRow("0004 by function") << "0004" << office() + QStringList{"jml_tidaktetap_pplainnya=1"}
                                          << "Jumlah Pegawai tidak sama dengan jumlah pegawai posisi";
        // Sex becomes 7 + 4 = 11 against 10.
        QTest::newRow("0004 by sex") << "0004" << office() + QStringList{"jml_jk_wanita=4"}
                                     << "Jumlah Pegawai tidak sama dengan jumlah pegawai Jenis Kelamin";
        // A third age band adds 1: 2 + 8 + 1 = 11 against 10, so the over-55 column counts toward
        // the age sum as well.
        QTest::newRow("0004 by age") << "0004" << office() + QStringList{"jml_usia_lebih_55=1"}
                                     << "Jumlah Pegawai tidak sama dengan jumlah pegawai Usia";
    }
    void saveChecks() {
        QFETCH(QString, code);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        RecordList list(t->dm(), form(code.toLatin1().constData()), kReportDate);
        // checkSave(values, editing, original key) returns true exactly when no message is
        // expected; add mode is used here with an empty key.
        QCOMPARE(list.checkSave(Values(values), false, {}), message.isEmpty());
        // At most one text is allowed per failed save, and none on success.
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Two owners exist: 3201 holds psp 01 and 3202 holds 02. A second 01 is refused; a blank
    // identity lets 01 through; an edit of 3201 keeps its own 01, while an edit that turns 3202
    // into 01 clashes with 3201.
    void oneControllingShareholder_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("psp");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a second 01") << false << "3300" << "01" << false;
        QTest::newRow("another kind") << false << "3300" << "02" << true;
        QTest::newRow("01 without identity") << false << "" << "01" << true;
        QTest::newRow("the 01 owner edited") << true << "3201" << "01" << true;
        QTest::newRow("another owner made 01") << true << "3202" << "01" << false;
    }
    void oneControllingShareholder() {
        QFETCH(bool, editing);
        QFETCH(QString, id);
        QFETCH(QString, psp);
        QFETCH(bool, accepted);
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (no_identitas, psp, persentase_kepemilikan) VALUES "
                               "('3201','01',60), ('3202','02',40)"));
        RecordList list(t->dm(), form("0001"), kReportDate);
        // The typed identity doubles as the edited row's original key, so in the editing rows the
        // row being saved is the one left out of the count.
        const RecordValues key{{QStringLiteral("no_identitas"), id}};
        QCOMPARE(list.checkSave(Values({"no_identitas=" + id, "psp=" + psp}), editing, key), accepted);
        QCOMPARE(t->prompter().texts(),
                 accepted ? QStringList() : QStringList{QStringLiteral("PSP yang diperbolehkan hanya 1...!")});
    }

    // shareRoom gives what is left of 100 percent: 100 − (60 + 15.5) = 24.5 when adding, and 100 −
    // 60 = 40 when editing 3202, whose own 15.5 is left out.
    void sharesLeaveRoomUpToAHundred() {
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (no_identitas, persentase_kepemilikan) VALUES "
                               "('3201',60), ('3202',15.5)"));
        RecordList owners(t->dm(), form("0001"), kReportDate);
        QCOMPARE(owners.shareRoom(false, {})->toString(), QStringLiteral("24.5"));
        QCOMPARE(owners.shareRoom(true, {{QStringLiteral("no_identitas"), QStringLiteral("3202")}})->toString(),
                 QStringLiteral("40"));
        // Shares become 40 + 15.5 + 44.5 = 100, leaving no room; the check compares the result
        // with a default-constructed Decimal.
        t->exec(QStringLiteral("UPDATE mirel_f0001 SET persentase_kepemilikan=40 WHERE no_identitas='3201'"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (no_identitas, persentase_kepemilikan) VALUES ('3203',44.5)"));
        QVERIFY(*owners.shareRoom(false, {}) <= Decimal());
        // Form 0005 holds no shares, so shareRoom returns an empty result rather than a number.
        RecordList parties(t->dm(), form("0005"), kReportDate);
        QVERIFY(!parties.shareRoom(false, {}));
    }

    // Fixture: 3201 is on the board (0002), 3301 is an officer (0003) and 3401 is an owner (0001).
    // Form 0003's key is refused when it is in 0002 or 0003, Form 0005's when it is in 0001; in
    // edit mode the row's own key passes.
    void keyCheckedInASecondTable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("message");
        QTest::newRow("0003: on the board") << "0003" << "3201" << false << false << "NIK sudah ada...!";
        QTest::newRow("0003: an officer already") << "0003" << "3301" << false << false << "NIK sudah ada...!";
        QTest::newRow("0003: new") << "0003" << "3999" << false << true << "";
        QTest::newRow("0003: the edited row's own") << "0003" << "3301" << true << true << "";
        QTest::newRow("0005: an owner") << "0005" << "3401" << false << false << "No. KTP sudah ada...!";
        QTest::newRow("0005: new") << "0005" << "3999" << false << true << "";
    }
    void keyCheckedInASecondTable() {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(bool, editing);
        QFETCH(bool, free);
        QFETCH(QString, message);
        t->exec(QStringLiteral("INSERT INTO mirel_f0002 (nik) VALUES ('3201')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0003 (nik) VALUES ('3301')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (no_identitas) VALUES ('3401')"));
        const FormDecl& f = form(code.toLatin1().constData());
        RecordList list(t->dm(), f, kReportDate);
        // typedKey() is the column the user types the key into; the original key is the typed one
        // when editing and empty when adding.
        QCOMPARE(list.checkKeyFree(*list.typedKey(), typed, editing, editing ? typed : QString()), free);
        QCOMPARE(t->prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Each expected entry is "column:state" in the order RequirementsAfter returns them, since the
    // lists are compared whole.
    void fieldsThatOthersDecide_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected"); // "column:required|emptied|kept"
        const QStringList committees{"keanggotaan_komite_audit", "keanggotaan_komite_pemantauan",
                                     "kenggotaan_remunerasi_nominasi"};
        QStringList director, other;
        for (const QString& c : committees) {
            director << c + ":required";
            other << c + ":emptied";
        }
        // Director: the three committees become required, while the position note and the risk
        // committee are emptied. A commissioner gets the reverse for the committees and the note,
        // and the risk committee is left as it is.
        QTest::newRow("0002 director") << "0002" << "jabatan" << "210"
                                       << director + QStringList{"keterangan_jabatan:emptied",
                                                                 "keanggotaan_komite_manajemen_risiko:emptied"};
        QTest::newRow("0002 commissioner") << "0002" << "jabatan" << "110"
                                           << other + QStringList{"keterangan_jabatan:required",
                                                                  "keanggotaan_komite_manajemen_risiko:kept"};
        QTest::newRow("0002 change 3") << "0002" << "perubahan_kepengurusan" << "3"
                                       << QStringList{"alasan_perubahan:emptied"};
        QTest::newRow("0002 change 1") << "0002" << "perubahan_kepengurusan" << "1"
                                       << QStringList{"alasan_perubahan:required"};
        // Two other ATMs make the partner's name required and none empties it. A closed office (4)
        // empties the approval number and the previous address, a move (3) requires both, and an
        // opening (1) requires only the approval number.
        QTest::newRow("0004 ATM partners") << "0004" << "jml_atm_lain" << "2"
                                           << QStringList{"nama_pihak_kerjasama_atm:required"};
        QTest::newRow("0004 no ATM partner") << "0004" << "jml_atm_lain" << "0"
                                             << QStringList{"nama_pihak_kerjasama_atm:emptied"};
        QTest::newRow("0004 closed") << "0004" << "ket_data_kantor" << "4"
                                     << QStringList{"no_persetujuan_ojk:emptied", "alamat_sebelumnya:emptied"};
        QTest::newRow("0004 moved") << "0004" << "ket_data_kantor" << "3"
                                    << QStringList{"no_persetujuan_ojk:required", "alamat_sebelumnya:required"};
        QTest::newRow("0004 opened") << "0004" << "ket_data_kantor" << "1"
                                     << QStringList{"no_persetujuan_ojk:required", "alamat_sebelumnya:emptied"};
    }
    void fieldsThatOthersDecide() {
        QFETCH(QString, code);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        RecordList list(t->dm(), form(code.toLatin1().constData()), kReportDate);
        QStringList seen;
        // RequirementsAfter reports the fields affected once the given column takes the given
        // value; required is tested before emptied, so a field flagged both ways would show as
        // required.
        for (const Requirement& r : RequirementsAfter(list.entryRules(), column, {{column, value}}))
            seen << r.column + QLatin1Char(':') +
                        (r.required ? QStringLiteral("required") : r.emptied ? QStringLiteral("emptied")
                                                                             : QStringLiteral("kept"));
        QCOMPARE(seen, expected);
    }

    // Of the two offices tried, the ATM columns are editable for 001 only, while an ordinary
    // column stays editable for 002. New rows default to ket_data_kantor 1 on Form 0004 and to
    // perubahan_kepengurusan 1 on Form 0002, which by fieldsThatOthersDecide make the approval
    // number and the change reason required.
    void onlyTheHeadOfficeCooperatesOnAtms() {
        RecordList list(t->dm(), form("0004"), kReportDate);
        const EntryRules& rules = list.entryRules();
        for (const char* column : {"jml_atm_lain", "nama_pihak_kerjasama_atm"}) {
            QVERIFY(Editable(rules, QString::fromLatin1(column), {{QStringLiteral("sandi_kantor"), QStringLiteral("001")}}));
            QVERIFY(!Editable(rules, QString::fromLatin1(column), {{QStringLiteral("sandi_kantor"), QStringLiteral("002")}}));
        }
        QVERIFY(Editable(rules, QStringLiteral("nama_kantor"), {{QStringLiteral("sandi_kantor"), QStringLiteral("002")}}));
        QCOMPARE(list.newRow().value(QStringLiteral("ket_data_kantor")), QStringLiteral("1"));
        RecordList board(t->dm(), form("0002"), kReportDate);
        QCOMPARE(board.newRow().value(QStringLiteral("perubahan_kepengurusan")), QStringLiteral("1"));
    }

    void panelSaveSaysWhatHappened() {
        // init() does not empty this table.
        t->exec(QStringLiteral("DELETE FROM mirel_f0006"));
        RecordList capital(t->dm(), form("0006"), kReportDate);
        RecordValues row = capital.newRow();
        row.insert(QStringLiteral("jenis"), QStringLiteral("01"));
        row.insert(QStringLiteral("jenis_modal"), QStringLiteral("02"));
        row.insert(QStringLiteral("jumlah"), QStringLiteral("1500"));
        // A new row saves with the "saved" message; editing it with its own key then updates it in
        // place with the "updated" message.
        QVERIFY(capital.savePanelRow(row, false, {}));
        row.insert(QStringLiteral("jumlah"), QStringLiteral("2500"));
        QVERIFY(capital.savePanelRow(row, true, RowKey(form("0006"), row)));
        // The trigger refuses every insert, so saving a new row with jenis 02 fails with the
        // failure message; the trigger is dropped at once because the database outlives this slot.
        t->exec(QStringLiteral("CREATE TRIGGER no_more BEFORE INSERT ON mirel_f0006 FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'"));
        row.insert(QStringLiteral("jenis"), QStringLiteral("02"));
        QVERIFY(!capital.savePanelRow(row, false, {}));
        t->exec(QStringLiteral("DROP TRIGGER no_more"));
        QCOMPARE(t->prompter().texts(), (QStringList{"Data telah tersimpan...", "Data telah terupdate...",
                                                     "Maaf, Data Gagal tersimpan...!"}));
        // One row remains, 01 with 2500: the update replaced the amount and the refused insert
        // left nothing.
        QCOMPARE(t->column(QStringLiteral("SELECT CONCAT(jenis,' ',CAST(jumlah AS SIGNED)) FROM mirel_f0006")),
                 QStringList{QStringLiteral("01 2500")});
    }

    // Each form writes its own text to user_log on delete; Form 0006's text names jenis, the
    // approval date as stored and the amount without decimals.
    void deleteLogTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("log");
        QTest::newRow("0001") << "0001" << "(no_identitas, nama) VALUES ('3201','Ani')" << "Hapus ID=3201 nama=Ani";
        QTest::newRow("0002") << "0002" << "(nik, nama) VALUES ('3202','Budi')" << "Hapus NIK=3202 nama=Budi";
        QTest::newRow("0004") << "0004" << "(sandi_kantor, nama_kantor) VALUES ('002','Cabang')"
                              << "Hapus Sandi Kantor=002 Nama Kantor=Cabang";
        QTest::newRow("0005") << "0005" << "(no_identitas, nama_terkait) VALUES ('3205','Cici')"
                              << "Hapus ID=3205 nama=Cici";
        QTest::newRow("0006") << "0006" << "(jenis, tgl_persetujuan_ojk, jenis_modal, jumlah) VALUES "
                                           "('01','2020-05-06','02',1500)"
                              << "Hapus Jenis=01 Tgl OJK=2020-05-06 jumlah=1500";
    }
    void deleteLogTexts() {
        QFETCH(QString, code);
        QFETCH(QString, insert);
        QFETCH(QString, log);
        t->exec(QStringLiteral("DELETE FROM mirel_f") + code);
        // There is one row per slot, so deleteRow(0) hits it; the session's user and menu are set
        // because the log row is written under them.
        t->exec(QStringLiteral("INSERT INTO mirel_f") + code + QLatin1Char(' ') + insert);
        t->session().UserLogin = QStringLiteral("tester");
        t->session().MenuAktif = QStringLiteral("fr_FormMirel") + code;
        // A single yes answers the delete confirmation.
        t->prompter().answers = {true};
        RecordList list(t->dm(), form(code.toLatin1().constData()), kReportDate);
        // The list holds no rows until reload, so deleteRow(0) needs this call first.
        list.reload();
        QVERIFY(list.deleteRow(0));
        // init() empties user_log, so the only delete entry is this one.
        QCOMPARE(t->value(QStringLiteral("SELECT ket FROM user_log WHERE ket LIKE 'Hapus%'")), log);
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f") + code), QStringLiteral("0"));
    }
};

// Form 0004's offices come from the core's office table, which may differ
// from the working database's own copy.
class OfficeImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // The core database's name, taken from the session; the database is dropped and rebuilt before
    // every slot.
    QString core;

    // A fresh RecordList per call, so each import starts from what the database holds at that
    // moment; the progress sink ignores what it is told.
    ImportRun import() {
        NullProgress none;
        RecordList list(t->dm(), *FindForm(QStringLiteral("0004")), kReportDate);
        return list.runImport(none);
    }
    // One "|"-joined string per office, in code order; counts are cast to whole numbers so they
    // compare without decimals. CONCAT_WS skips NULL arguments, so an empty slot in an expected
    // string stands for empty text, not NULL.
    QStringList offices() {
        return t->column(QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, nama_kantor, koordinat_kantor, alamat_kota, "
                                        "no_telp, CAST(jml_kantor_kas AS SIGNED), CAST(jml_tetap_s1 AS SIGNED)) FROM mirel_f0004 "
                                        "ORDER BY sandi_kantor"));
    }

private slots:
    // Each slot gets a new database, since slots add triggers and change the core table.
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("offi"));
        core = t->session().NamaDatabaseCore;
        // Dropping and recreating the core database leaves its office table holding only the rows
        // below; LIKE copies the working table's columns.
        t->exec(QStringLiteral("DROP DATABASE `%1`").arg(core));
        t->exec(QStringLiteral("CREATE DATABASE `%1`").arg(core));
        t->exec(QStringLiteral("CREATE TABLE `%1`.app_kode_kantor LIKE app_kode_kantor").arg(core));
        // 001 has a name of more than 50 characters and a 16-digit telephone number; 002 started
        // before the reporting date; 003 starts after it; 011 is a cash office under branch 001.
        const QString rows = QStringLiteral(
            "(kode_kantor, kode_cabang, sandi_cabang, nama_kantor, alamat_kantor, nama_pimpinan, sandi_kota_kab, tlp, "
            "tgl_mulai) VALUES "
            "('001','001','001','Kantor Pusat Operasional Bank Perkreditan Rakyat Sejahtera Abadi','Jl. Merdeka 1',"
            "'Ani','0391','0211234567890123',NULL),"
            "('002','002','002','Cabang Barat','Jl. Barat 2','Budi','0392','022',  '2024-01-01'),"
            "('003','003','003','Cabang Baru','Jl. Baru 3','Cici','0393','023',     '2024-12-01'),"
            "('011','001','001','Kas Pasar','Pasar 1','Dedi','0391','',             '2020-01-01')");
        t->exec(QStringLiteral("INSERT INTO `%1`.app_kode_kantor ").arg(core) + rows);
        // The working copy is stale: it misses the cash office and knows 003 as started.
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, tgl_mulai) VALUES "
                               "('001','001','001',NULL), ('002','002','002',NULL), ('003','003','003',NULL)"));
        // Office 001 is already on the form, with a name, coordinates and a staff count typed by
        // the user.
        t->exec(QStringLiteral("INSERT INTO mirel_f0004 (sandi_kantor, nama_kantor, koordinat_kantor, jml_tetap_s1) "
                               "VALUES ('001','Lama','6 S 106 E',5)"));
    }
    void cleanup() { t.reset(); }

    void addsNewOfficesAndUpdatesKnownOnes() {
        // One yes answers the import question.
        t->prompter().answers = {true};
        const ImportRun r = import();
        QCOMPARE(int(r.outcome), int(ImportRun::Outcome::Imported));
        // Two offices result, 001 and 002: 003 starts after the reporting date, and 011 is not an
        // office of its own but raises 001's cash-office count to 1.
        QCOMPARE(r.summary, QStringLiteral("2 offices"));
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Proses Import Data dari Database Core ?")});
        // Names cut to 50 and telephones to 15; the cash offices counted in the
        // same (core) table as the branches; what the user typed stays.
        QCOMPARE(offices(),
                 (QStringList{"001|Kantor Pusat Operasional Bank Perkreditan Rakyat S|6 S 106 E|0391|021123456789012|1|5",
                              "002|Cabang Barat||0392|022|0|0"}));
    }

    void declinedEmptyOrFailedChangesNothing() {
        // The snapshot is taken before any run; the failed run must leave the table matching it.
        const QStringList before = offices();
        t->prompter().answers = {false};
        // A no answer gives Declined.
        QCOMPARE(int(import().outcome), int(ImportRun::Outcome::Declined));
        // Only 003 remains in the core, and it starts after the reporting date, so a yes finds
        // nothing to import: NoData.
        t->exec(QStringLiteral("DELETE FROM `%1`.app_kode_kantor WHERE kode_kantor <> '003'").arg(core));
        t->prompter().answers = {true};
        QCOMPARE(int(import().outcome), int(ImportRun::Outcome::NoData));
        // The second office fails after the first was updated: neither stays.
        t->exec(QStringLiteral("INSERT INTO `%1`.app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) "
                               "VALUES ('001','001','001','Pusat Baru'), ('002','002','002','Barat')").arg(core));
        // The trigger refuses only 002's insert, which comes after 001 has been updated from the
        // core.
        t->exec(QStringLiteral("CREATE TRIGGER no_002 BEFORE INSERT ON mirel_f0004 FOR EACH ROW "
                               "IF NEW.sandi_kantor='002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; "
                               "END IF"));
        t->prompter().answers = {true};
        const ImportRun failed = import();
        // The run reports Failed with the server's text, and the table matches the snapshot, so
        // 001's update was undone as well.
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        QVERIFY2(failed.error.contains(QStringLiteral("refused")), qPrintable(failed.error));
        QCOMPARE(offices(), before);
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")), QStringLiteral("1"));
    }

    void theFileListsTheCoresBranchHeads() {
        // 002 and 003 join 001 so the form table holds all three; the working copy knows 003 with
        // no start date, so its exclusion must come from the core's table.
        t->exec(QStringLiteral("INSERT INTO mirel_f0004 (sandi_kantor) VALUES ('002'), ('003')"));
        // FormSelectionSql builds the query the export reads, from the working and core database
        // names, the table and the reporting date.
        const QString sql = exports::FormSelectionSql(t->name(), core, QStringLiteral("mirel_f0004"), kReportDate);
        QCOMPARE(t->column(QStringLiteral("SELECT sandi_kantor FROM (") + sql + QStringLiteral(") s ORDER BY 1")),
                 (QStringList{"001", "002"})); // 003 opens after the period in the core's table
    }
};

MIREL_TEST(ProfileFormsTest)
MIREL_TEST(OfficeImportTest)
#include "tst_profileforms.moc"
