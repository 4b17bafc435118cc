// The forms' own entry rules on real windows: Form 0001's panel (shares up
// to 100, one controlling shareholder), Form 0002's position and change
// rules, Form 0004's ATM fields and head counts, Form 0007's net outstanding,
// Form 0009's serving-board warning that does not stop Save.
#include "ChildWidget.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/common/WindowConventions.h"
#include "ui/forms/EntryFields.h"
#include "ui/forms/EntryWindow.h"
#include "ui/forms/RecordListWindow.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;
using mirel::ui::FieldTag;

namespace {
// The catalog lookup is dereferenced directly, so every code passed here must exist in the
// catalog.
const forms::FormDecl& form(const char* code) { return *forms::FindForm(QString::fromLatin1(code)); }
// Every list and entry window uses 30 Nov 2024 as the report date. The session's system date is
// set separately in init, to 15 Nov 2024.
const QDate kReportDate(2024, 11, 30);

// Leaving a field, as Tab would.
void leave(QLineEdit* e) { emit e->editingFinished(); }
} // namespace

// One TestDb serves the whole case. Before each test, init empties the five form tables and the
// prompter's shown and queued answers, so every test starts with no rows and no messages.
class EntryRuleWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("pw")); }
    void cleanupTestCase() { t.reset(); }
    void init() {
        for (const char* table : {"mirel_f0001", "mirel_f0002", "mirel_f0004", "mirel_f0007", "mirel_f0009"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->session().UserLogin = QStringLiteral("tester");
        t->session().TanggalSistem = QDate(2024, 11, 15);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // The existing holders own 60 + 15.5 = 75.5, which leaves 24.5. Typing 30 into the new row's
    // share is cut back to that 24.5.
    void ownersPanelKeepsSharesAndOneControllingShareholder() {
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (nama, no_identitas, psp, persentase_kepemilikan) VALUES "
                               "('PT Induk','3201','01',60), ('Budi','3202','02',15.5)"));
        // The list window is opened and shown before Tambah is clicked, because the entry panel
        // lives inside it and must be visible for the refusal check.
        ui::RecordListWindow w(t->dm(), form("0001"), kReportDate);
        w.openList();
        w.show();
        auto* panel = child<QGroupBox>(&w, QStringLiteral("gb_entry"));
        child<QPushButton>(&w, QStringLiteral("bt_tambah"))->click();
        auto* share = child<QLineEdit>(panel, QStringLiteral("jml_persentase_kepemilikan"));
        QVERIFY(share->isEnabled());
        share->setText(QStringLiteral("30"));
        QCOMPARE(share->text(), QStringLiteral("24.5")); // what the others leave
        const struct {
            const char* control;
            const char* text;
        } fields[] = {{"nama", "PT Kedua"}, {"alamat", "Jl. Dua"}, {"no_ktp", "3203"}, {"jml_nominal", "1000"},
                      {"sandi_jenis_pemilik", "01"}, {"sandi_psp", "01"}, {"sandi_status_perubahan", "1"}};
        // Every panel field is filled, so the only rule Save can break is the
        // controlling-shareholder one. The new row gives sandi_psp 01, as PT Induk already has.
        for (const auto& f : fields)
            child<QLineEdit>(panel, QString::fromLatin1(f.control))->setText(QString::fromLatin1(f.text));
        // Owner kind 01 is made a known reference code, so the refusal cannot come from an unknown
        // owner kind. INSERT IGNORE leaves an existing row alone.
        t->exec(QStringLiteral("INSERT IGNORE INTO mirel_ref_jenis_pemilik (sandi, jenis_pemilik, selectable) VALUES ('01','x',1)"));
        child<QPushButton>(panel, QStringLiteral("bt_save"))->click();
        QVERIFY(panel->isVisible());
        QVERIFY2(t->prompter().texts().contains(QStringLiteral("PSP yang diperbolehkan hanya 1...!")),
                 qPrintable(t->prompter().texts().join('|')));
        // The refused Save wrote nothing: the table still holds only the two seeded rows.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0001")), QStringLiteral("2"));

        // The panel and its refusal, as the user sees them.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Perhatian"),
                        QStringLiteral("PSP yang diperbolehkan hanya 1...!"), QMessageBox::Ok);
        box.show();
        const QPixmap window = w.grab();
        const QPixmap message = box.grab();
        QPixmap both(window.size());
        QPainter painter(&both);
        painter.drawPixmap(0, 0, window);
        // The message box is centred over the window picture. For an 800×600 window and a 300×100
        // box, it is drawn at (250, 250).
        painter.drawPixmap((window.width() - message.width()) / 2, (window.height() - message.height()) / 2, message);
        painter.end();
        QVERIFY(both.save(folder + QStringLiteral("/form0001_panel_refusal.png")));
    }

    // A single holder at 100 leaves nothing over, so the new row's share field is disabled and
    // shows 0.
    void aFullShareLeavesTheFieldAtZero() {
        t->exec(QStringLiteral("INSERT INTO mirel_f0001 (no_identitas, persentase_kepemilikan) VALUES ('3201',100)"));
        ui::RecordListWindow w(t->dm(), form("0001"), kReportDate);
        w.openList();
        child<QPushButton>(&w, QStringLiteral("bt_tambah"))->click();
        auto* share = child<QLineEdit>(&w, QStringLiteral("jml_persentase_kepemilikan"));
        QVERIFY(!share->isEnabled());
        QCOMPARE(share->text(), QStringLiteral("0"));
    }

    void boardPositionAndChangeRules() {
        forms::RecordList list(t->dm(), form("0002"), kReportDate);
        ui::EntryWindow w(list, list.newRow(), false);
        auto* position = child<QLineEdit>(&w, QStringLiteral("sandi_jabatan_pengurus"));
        auto* audit = child<QLineEdit>(&w, QStringLiteral("keanggotaan_komite_audit"));
        auto* note = child<QLineEdit>(&w, QStringLiteral("keterangan_jabatan"));
        auto* risk = child<QLineEdit>(&w, QStringLiteral("keanggotaan_komite_manajemen_risiko"));
        auto* change = child<QLineEdit>(&w, QStringLiteral("sandi_perubahan"));
        auto* reason = child<QLineEdit>(&w, QStringLiteral("alasan_perubahan"));
        // A new row starts with change code 1.
        QCOMPARE(change->text(), QStringLiteral("1"));

        audit->setText(QStringLiteral("01"));
        note->setText(QStringLiteral("Direktur"));
        risk->setText(QStringLiteral("01"));
        // With position 110, the audit-committee field becomes optional (tag 0) and is emptied.
        // The position note stays required with its text, and the risk-committee value is kept.
        position->setText(QStringLiteral("110"));
        leave(position);
        QCOMPARE(FieldTag(audit), 0);
        QVERIFY(audit->text().isEmpty());
        QCOMPARE(FieldTag(note), 1);
        QCOMPARE(note->text(), QStringLiteral("Direktur"));
        QCOMPARE(risk->text(), QStringLiteral("01"));

        // Position 210 reverses this. The audit field is required again, while the note becomes
        // optional and is emptied. The risk-committee value is also cleared.
        position->setText(QStringLiteral("210"));
        leave(position);
        QCOMPARE(FieldTag(audit), 1);
        QCOMPARE(FieldTag(note), 0);
        QVERIFY(note->text().isEmpty());
        QVERIFY(risk->text().isEmpty());

        reason->setText(QStringLiteral("Diangkat RUPS"));
        // Change code 3 makes the reason optional and empties it. Going back to 1 makes it
        // required again, though the old text is gone.
        change->setText(QStringLiteral("3"));
        leave(change);
        QCOMPARE(FieldTag(reason), 0);
        QVERIFY(reason->text().isEmpty());
        change->setText(QStringLiteral("1"));
        leave(change);
        QCOMPARE(FieldTag(reason), 1);

        // Save stops at the first date left at the system date.
        w.save();
        QCOMPARE(t->prompter().texts().constLast(), QStringLiteral("Maaf, Tgl Mulai Menjabat belum di setting...!"));
        // The window's tag stays 1 after a refused Save.
        QCOMPARE(w.tag(), 1);
    }

    void officeAtmFieldsAndHeadCounts() {
        forms::RecordList list(t->dm(), form("0004"), kReportDate);
        ui::EntryWindow w(list, list.newRow(), false);
        auto* code = child<QLineEdit>(&w, QStringLiteral("sandi_kantor"));
        auto* partners = child<QLineEdit>(&w, QStringLiteral("jml_atm_kerjasama"));
        auto* names = child<QLineEdit>(&w, QStringLiteral("nama_pihak_kerjasama_atm"));
        // Office code 002 makes both ATM fields read-only, and 001 opens the partner count again.
        code->setText(QStringLiteral("002"));
        leave(code);
        QVERIFY(partners->isReadOnly());
        QVERIFY(names->isReadOnly());
        code->setText(QStringLiteral("001"));
        leave(code);
        QVERIFY(!partners->isReadOnly());
        // Two partners make the partner names required (tag 1). Zero partners make them optional
        // and wipe the "Bank A" already typed.
        partners->setText(QStringLiteral("2"));
        leave(partners);
        QCOMPARE(FieldTag(names), 1);
        partners->setText(QStringLiteral("0"));
        names->setText(QStringLiteral("Bank A"));
        leave(partners);
        QCOMPARE(FieldTag(names), 0);
        QVERIFY(names->text().isEmpty());

        // The four head counts are first all set to 10. Marketing is then lowered to 9, so the
        // position breakdown no longer matches the total and Save refuses with that message.
        for (const char* control : {"jml_tetap_s1", "jml_tetap_pemasaran", "jml_jk_pria", "jml_usia_kurang_25"})
            child<QLineEdit>(&w, QString::fromLatin1(control))->setText(QStringLiteral("10"));
        child<QLineEdit>(&w, QStringLiteral("jml_tetap_pemasaran"))->setText(QStringLiteral("9"));
        w.save();
        QCOMPARE(t->prompter().texts().constLast(),
                 QStringLiteral("Jumlah Pegawai tidak sama dengan jumlah pegawai posisi"));
        QCOMPARE(w.tag(), 1);
    }

    void loanNetOutstandingAndCustomerWarning() {
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) VALUES "
                               "('K1','008','2024-01-02')"));
        forms::RecordList list(t->dm(), form("0007"), kReportDate);
        ui::EntryWindow w(list, list.newRow(), false);
        // The outstanding amount is typed with a group separator and still read as 1000. The net
        // figure is 1000 − 30 − 20 = 950, filled in without leaving any field.
        child<QLineEdit>(&w, QStringLiteral("jml_baki_debet"))->setText(QStringLiteral("1,000"));
        child<QLineEdit>(&w, QStringLiteral("jml_biaya_transaksi_belum_diamortisasi"))->setText(QStringLiteral("30"));
        child<QLineEdit>(&w, QStringLiteral("jml_diskonto_belum_diamortisasi"))->setText(QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("jml_baki_debet_netto"))->text(), QStringLiteral("950"));
        auto* cif = child<QLineEdit>(&w, QStringLiteral("nomor_cif"));
        // CIF K1 matches the seeded row, so leaving the field warns once, before any Save.
        cif->setText(QStringLiteral("K1"));
        leave(cif);
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Nomor CIF sudah ada...!")});
        // Save does not ask again: the required fields are what stop it.
        t->prompter().shown.clear();
        w.save();
        QVERIFY(!t->prompter().texts().contains(QStringLiteral("Nomor CIF sudah ada...!")));
    }

    // NIK 3201 already exists in Form 0002. For Form 0009, Save shows "NIK sudah ada...!" and then
    // carries on to the start-date check. Both messages appear, in that order.
    void formerBoardMemberStillServingIsOnlyPointedOut() {
        t->exec(QStringLiteral("INSERT INTO mirel_f0002 (nik) VALUES ('3201')"));
        forms::RecordList list(t->dm(), form("0009"), kReportDate);
        ui::EntryWindow w(list, list.newRow(), false);
        child<QLineEdit>(&w, QStringLiteral("nik"))->setText(QStringLiteral("3201"));
        w.save();
        QCOMPARE(t->prompter().texts(), (QStringList{QStringLiteral("NIK sudah ada...!"),
                                                     QStringLiteral("Maaf, Tgl Mulai Menjabat belum di setting...!")}));
    }
};

MIREL_TEST(EntryRuleWindowsTest)
#include "tst_entryrulewindows.moc"
