// Form 0000's window driven as a user would: the defaults of a first use
// with their names, the audit fields of report kind 3, the flags saved, the
// close question and the save right.
#include "ChildWidget.h"
#include "ModalSteps.h"
#include "ui/forms/Form0000Window.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Every required box that is still blank gets a value.
void fillRequired(ui::Form0000Window* w) {
    // Seven required text boxes are set to "X1". flagsAreStoredOneOrTwo later reads npwp back as
    // that value.
    for (const char* name : {"npwp", "email", "penanggung_jawab_nama", "penanggung_jawab_bagian",
                             "penanggung_jawab_no_telp", "penanggung_jawab_email", "alamat_bpr"})
        child<QLineEdit>(w, name)->setText(QStringLiteral("X1"));
}

} // namespace

// One TestDb serves all tests, seeded with users by AddAdminAndStaff. init removes any saved Form
// 0000 row and every granted right, then sets the bank name and phone that first-use defaults are
// taken from.
class Form0000WindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("w0000"));
        AddAdminAndStaff(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        for (const char* table : {"mirel_f0000", "trust"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->session().UserLogin = QStringLiteral("admin");
        t->session().NamaBank = QStringLiteral("PT BPR DEMO SEJAHTERA");
        t->session().TelpFaxBank = QStringLiteral("0251-8312345");
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // On first use, sandi_bank comes from the argument and the name and phone come from the
    // session. The regional fields show 0102 / Kab. Bogor and 021 with their names. No question is
    // asked and the tag stays 0.
    void firstUseShowsTheDefaults() {
        ui::Form0000Window w(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), 0);
        QCOMPARE(w.objectName(), QStringLiteral("fr_FormMirel0000"));
        QCOMPARE(child<QLineEdit>(&w, "sandi_bank")->text(), QStringLiteral("600123"));
        QCOMPARE(child<QLineEdit>(&w, "nama_bpr")->text(), QStringLiteral("PT BPR DEMO SEJAHTERA"));
        QCOMPARE(child<QLineEdit>(&w, "dati2_bpr")->text(), QStringLiteral("0102"));
        QCOMPARE(child<QLineEdit>(&w, "nm_dati2_bpr")->text(), QStringLiteral("Kab. Bogor"));
        QCOMPARE(child<QLineEdit>(&w, "wilayah_kerja_ojk")->text(), QStringLiteral("021"));
        QCOMPARE(child<QLineEdit>(&w, "nm_wilayah_kerja_ojk")->text(), QStringLiteral("Kantor Regional 2 Jawa Barat"));
        QCOMPARE(child<QLineEdit>(&w, "no_telp")->text(), QStringLiteral("0251-8312345"));
        QCOMPARE(w.tag(), 0);
        QVERIFY(t->prompter().shown.isEmpty());
    }

    // Kind 3 requires the audit details; the other kinds save without them.
    void auditFieldsByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("saved");
        QTest::newRow("kind 0") << 0 << true;
        QTest::newRow("kind 3") << 3 << false;
    }
    // With the same seven boxes filled, kind 0 saves (tag 2) without a message. Kind 3 refuses,
    // and the first message names "Nama KAP".
    void auditFieldsByKind() {
        QFETCH(int, kind);
        QFETCH(bool, saved);
        ui::Form0000Window w(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), kind);
        w.show();
        fillRequired(&w);
        w.save();
        QCOMPARE(w.tag() == 2, saved);
        QCOMPARE(t->prompter().shown.isEmpty(), saved);
        if (!saved)
            QVERIFY(t->prompter().texts().first().contains(QStringLiteral("Nama KAP")));
    }

    // A text the regulator's file cannot carry keeps the window open with the
    // warning naming the field.
    void textTheFileCannotCarryIsRefused() {
        ui::Form0000Window w(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), 0);
        w.show();
        fillRequired(&w);
        // A "|" in the address is the only change from a savable window, so the refusal can only
        // come from that character.
        child<QLineEdit>(&w, "alamat_bpr")->setText(QStringLiteral("Jl. Merdeka | 1"));
        w.save();
        QVERIFY(w.tag() != 2);
        QVERIFY2(t->prompter().texts().value(0).contains(QStringLiteral("tidak boleh berisi tanda |")),
                 qPrintable(t->prompter().texts().join('\n')));
    }

    // The window's boxes become 1 and 2 in the row.
    void flagsAreStoredOneOrTwo() {
        QString done;
        // ModalSteps runs the lambda against the window while OpenForm0000 holds it modal. done()
        // equal to 1 shows the step actually ran before the call returned.
        ModalSteps<ui::Form0000Window> steps({[&](ui::Form0000Window* w) {
            fillRequired(w);
            child<QCheckBox>(w, "flag_audit_kap")->setChecked(false);
            child<QCheckBox>(w, "flag_penawaran_saham")->setChecked(true);
            child<QLineEdit>(w, "dividen_nominal")->setText(QStringLiteral("1,250,000"));
            child<QPushButton>(w, "bt_save")->click();
        }});
        ui::OpenForm0000(t->dm(), 0, QStringLiteral("600123"), nullptr);
        QCOMPARE(steps.done(), 1);
        // An unchecked box is stored as 2 and a checked one as 1. The two flags never touched also
        // give 2, and "1,250,000" is stored as 1250000.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', flag_audit_kap, flag_penawaran_saham, flag_ebanking, "
                                         "flag_penyelenggara_ti, CAST(dividen_nominal AS DOUBLE), npwp) FROM mirel_f0000")),
                 QStringLiteral("2|1|2|2|1250000|X1"));
    }

    void cancelAsksOnlyAfterAnEdit() {
        // The queued answers are false, then true. The first Cancel asks and stays open; the
        // second asks and closes.
        t->prompter().answers = {false, true};
        ui::Form0000Window w(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), 0);
        w.show();
        child<QLineEdit>(&w, "situs_web")->setText(QStringLiteral("www.bpr.co.id"));
        w.reject();
        QVERIFY(w.isVisible());
        w.reject();
        QVERIFY(!w.isVisible());
        QCOMPARE(t->prompter().texts(), (QStringList{QStringLiteral("Batalkan perubahan data ?"),
                                                     QStringLiteral("Batalkan perubahan data ?")}));
        // A window with no edits closes without asking, so the shown count stays at the two
        // questions above. No row was saved.
        ui::Form0000Window untouched(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), 0);
        untouched.show();
        untouched.reject();
        QVERIFY(!untouched.isVisible());
        QCOMPARE(t->prompter().shown.size(), 2);
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0000")), QStringLiteral("0"));
    }

    // Whether Save is visible is decided when the window is built. That is why a second window is
    // opened after the trust row grants staf fr_FormMirel0000Insert.
    void saveNeedsTheInsertRight() {
        t->session().UserLogin = QStringLiteral("staf");
        ui::Form0000Window w(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), 0);
        w.show();
        QVERIFY(!child<QPushButton>(&w, "bt_save")->isVisible());
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_FormMirel0000Insert')"));
        ui::Form0000Window granted(t->dm(), forms::LoadBasicInformation(t->dm(), QStringLiteral("600123")), 0);
        granted.show();
        QVERIFY(child<QPushButton>(&granted, "bt_save")->isVisible());
        // Upper case except e-mail (lower) and the web site (as typed).
        child<QLineEdit>(&granted, "nama_bpr")->clear();
        // nama_bpr is cleared first, so values() holds only the typed text, in upper case. The
        // e-mail is lowered.
        QTest::keyClicks(child<QLineEdit>(&granted, "nama_bpr"), QStringLiteral("bpr maju"));
        QTest::keyClicks(child<QLineEdit>(&granted, "email"), QStringLiteral("Info@BPR.co.id"));
        QCOMPARE(granted.values().value(QStringLiteral("nama_bpr")), QStringLiteral("BPR MAJU"));
        QCOMPARE(granted.values().value(QStringLiteral("email")), QStringLiteral("info@bpr.co.id"));
    }
};

MIREL_TEST(Form0000WindowTest)
#include "tst_form0000window.moc"
