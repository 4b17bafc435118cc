// The record-list window and its entry window driven as a user would, on
// Forms 0003 (entry window) and 0001 (group panel): buttons by right, double
// click, editing a row's key through the entry window, the close question,
// adding through the panel, a text the regulator's file cannot carry
// refused on Save; Form 0602's grid with the names it looks up and
// Form 0601's Save that wants a loan of Form 0600.
#include "ChildWidget.h"
#include "ModalSteps.h"
#include "ui/forms/EntryFields.h"
#include "ui/forms/EntryWindow.h"
#include "ui/forms/Form0000Window.h"
#include "core/forms/FormCatalog.h"
#include "ui/forms/FormWindows.h"
#include "ui/forms/PositionListWindow.h"
#include "ui/forms/RecordListWindow.h"
#include "ui/lookup/AddMemoWindow.h"
#include "ui/lookup/MasterRefWindow.h"
#include "ui/forms/ListButtonWindows.h"
#include "ui/forms/MasterRefATIByCOAWindow.h"
#include "LoginFixture.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// One Form 0003 row that every test starts from, because init empties the table and inserts it
// again. The name 'Ani', NIK 3201, address 'Jl. Merdeka 1' and the position code '01' are the
// values the edit and refusal tests read back.
const QString kOrgan = QStringLiteral(
    "INSERT INTO mirel_f0003 (nama_organ_pelaksana, alamat, nik, jabatan_kepatuhan, jabatan_risiko, jabatan_audit_intern, "
    "jabatan_apu_ppt, jabatan_lainya, tgl_mulai_jabatan, surat_pengangkatan_no, komite_audit, komite_risiko, "
    "komite_remunerasi_nominasi, keanggotaan_komite_manajemen_risiko, sandi_organ_pelaksana) VALUES "
    "('Ani','Jl. Merdeka 1','3201','01','01','01','01','01','2024-01-02','SK-1','01','01','01','01','1')");

} // namespace

// A single TestDb serves the whole run. init resets the tables this suite writes to, the login and
// the prompter before each slot, so no slot depends on the order in which the others ran.
class RecordListWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Looks up a form in the catalogue by its code. The pointer is dereferenced as it comes back,
    // so each caller passes a code the catalogue lists.
    const forms::FormDecl& form(const char* code) { return *forms::FindForm(QString::fromLatin1(code)); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("rlw"));
        AddAdminAndStaff(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // The trust table is emptied as well, so a right granted in one slot does not change which
        // buttons another slot sees.
        for (const char* table : {"mirel_f0003", "mirel_f0001", "trust"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->exec(kOrgan);
        t->session().UserLogin = QStringLiteral("admin");
        t->session().TanggalSistem = QDate(2024, 11, 15);
        // Clears both the recorded messages and the queued answers. Each slot's checks on prompter
        // texts then see only that slot's own prompts.
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // The staff login gets only the Tambah right. Edit and Delete must therefore be hidden, while
    // Tambah stays visible.
    void buttonsByRight() {
        t->session().UserLogin = QStringLiteral("staf");
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_FormMirel0003Tambah')"));
        ui::RecordListWindow w(t->dm(), form("0003"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        QVERIFY(child<QPushButton>(&w, "bt_tambah")->isVisible());
        QVERIFY(!child<QPushButton>(&w, "bt_edit")->isVisible());
        QVERIFY(!child<QPushButton>(&w, "bt_delete")->isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Form 0003 - Data Organ Pelaksana BPR"));
        // A double click asks for the Edit right, with the refusal.
        emit w.grid()->doubleClicked(w.grid()->model()->index(0, 0));
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Anda tidak berhak menggunakan menu ini !")});
    }

    // The entry window starts from the row; a changed NIK updates that same row.
    void editThroughTheEntryWindowChangesTheKey() {
        ui::RecordListWindow w(t->dm(), form("0003"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        QString shownName, description;
        // The step runs on the entry window that the Edit click opens. It reads the row's values,
        // changes the NIK and saves, so done() is 1 when exactly one window was handled.
        ModalSteps<ui::EntryWindow> steps({[&](ui::EntryWindow* e) {
            QCOMPARE(e->objectName(), QStringLiteral("fr_EntryFormMirel0003"));
            shownName = child<QLineEdit>(e, "nama")->text();
            description = child<QLineEdit>(e, "nm_jabatan_kepatuhan")->text();
            QCOMPARE(child<QLineEdit>(e, "nik")->maxLength(), 16);
            child<QLineEdit>(e, "nik")->setText(QStringLiteral("3299"));
            child<QPushButton>(e, "bt_save")->click();
        }});
        child<QPushButton>(&w, "bt_edit")->click();
        QCOMPARE(steps.done(), 1);
        QCOMPARE(shownName, QStringLiteral("Ani"));
        QCOMPARE(description, QStringLiteral("Kepala satuan kerja"));
        // GROUP_CONCAT over the whole table gives '3299 Ani' only if the table holds a single row.
        // That shows the row was updated under its new key and no second row was inserted.
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(nik,' ',nama_organ_pelaksana)) FROM mirel_f0003")),
                 QStringLiteral("3299 Ani"));
        // A save that goes through shows no message at all.
        QVERIFY2(t->prompter().shown.isEmpty(), qPrintable(t->prompter().texts().join('|')));
    }

    // Closing a changed entry window asks; No keeps it open, and nothing is written.
    void closingAChangedEntryAsks() {
        ui::RecordListWindow w(t->dm(), form("0003"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        bool stayedOpen = false;
        // The first close question is answered No and the second Yes, in that order.
        t->prompter().answers = {false, true};
        ModalSteps<ui::EntryWindow> steps({[&](ui::EntryWindow* e) {
            child<QLineEdit>(e, "alamat")->setText(QStringLiteral("Jl. Lain"));
            // The first reject, with the address changed, asks the question. The answer No keeps
            // the window visible, which stayedOpen records before the second reject asks again and
            // closes it.
            e->reject();
            stayedOpen = e->isVisible();
            e->reject();
        }});
        child<QPushButton>(&w, "bt_edit")->click();
        QVERIFY(stayedOpen);
        // Both rejects asked the same question, so the prompter recorded it twice.
        QCOMPARE(t->prompter().texts(), (QStringList{QStringLiteral("Batalkan perubahan data ?"),
                                                     QStringLiteral("Batalkan perubahan data ?")}));
        // Closing the window after Yes discarded the changed address: the stored row still has the
        // text inserted by init.
        QCOMPARE(t->value(QStringLiteral("SELECT alamat FROM mirel_f0003")), QStringLiteral("Jl. Merdeka 1"));
    }

    // The customer's and the participant bank's names beside their codes.
    void syndicationGridShowsNames() {
        // Form 0602's grid and the customer table it looks names up in are both emptied. After
        // that the only names the grid can show are the ones inserted here.
        for (const char* table : {"mirel_f0016", "mirel_f0602"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // The bank code is deleted before it is inserted, so the insert never meets an existing
        // row with code ZZ0001.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_sandi_bank WHERE sandi='ZZ0001'"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_sandi_bank (sandi, nama_ljk) VALUES ('ZZ0001', 'Bank Uji')"));
        // The only customer is stored with a dot in its identity number, and the Form 0602 row
        // carries the same digits without the dot. The grid still has to show this customer's name
        // beside the number.
        t->exec(QStringLiteral("INSERT INTO mirel_f0016 (id_pihak_lawan, nomor_identitas, nama_nasabah) VALUES "
                               "('C1', '3201.0101', 'Siti')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0602 (sandi_kantor, no_rekening, no_identitas, sandi_bank_peserta) "
                               "VALUES ('001', 'A1', '32010101', 'ZZ0001')"));
        ui::RecordListWindow w(t->dm(), form("0602"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        QAbstractItemModel* m = w.grid()->model();
        QMap<QString, QString> shown;
        for (int c = 0; c < m->columnCount(); ++c)
            shown.insert(m->headerData(c, Qt::Horizontal).toString(), m->index(0, c).data().toString());
        QCOMPARE(m->columnCount(), 19);
        QCOMPARE(shown.value(QStringLiteral("Nama Nasabah")), QStringLiteral("Siti"));
        QCOMPARE(shown.value(QStringLiteral("Nama Bank Peserta")), QStringLiteral("Bank Uji"));
        QCOMPARE(shown.value(QStringLiteral("No. Identitas")), QStringLiteral("32010101"));
    }

    // Form 0601's Save refuses a loan number Form 0600 lacks and keeps the
    // window open; a listed loan is saved.
    void collateralSaveWantsALoan() {
        // Form 0600 ends up holding a single loan, K-1. That is the only number a Form 0601 save
        // can accept here.
        for (const char* table : {"mirel_f0600", "mirel_f0601"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, baki_debet) VALUES ('K-1', '001', 10)"));
        // Returns the first selectable code of a reference table, ordered by id. The entry then
        // passes each code check with whatever reference rows the database holds.
        const auto firstCode = [&](const char* table) {
            return t->value(QStringLiteral("SELECT sandi FROM %1 WHERE selectable=1 ORDER BY id LIMIT 1")
                                .arg(QLatin1String(table)));
        };
        ui::RecordListWindow w(t->dm(), form("0601"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        bool refusedOpen = false;
        QStringList refusal;
        ModalSteps<ui::EntryWindow> steps({[&](ui::EntryWindow* e) {
            child<QLineEdit>(e, "sandi_kantor")->setText(firstCode("mirel_ref_kantor"));
            child<QLineEdit>(e, "jenis_agunan")->setText(firstCode("mirel_ref_jenis_agunan"));
            child<QLineEdit>(e, "nilai_agunan_penilai")->setText(firstCode("mirel_ref_pihak_penilai"));
            child<QLineEdit>(e, "no_agunan")->setText(QStringLiteral("AG1"));
            // K-9 is not in Form 0600, so this first save must be refused.
            child<QLineEdit>(e, "no_rekening")->setText(QStringLiteral("K-9"));
            e->save();
            // Recorded between the two saves, so the second save's result cannot overwrite it.
            refusedOpen = e->isVisible() && e->tag() != 2;
            refusal = t->prompter().texts();
            // The same window, with the number changed to the listed loan, is saved again.
            child<QLineEdit>(e, "no_rekening")->setText(QStringLiteral("K-1"));
            e->save();
        }});
        child<QPushButton>(&w, "bt_tambah")->click();
        QCOMPARE(steps.done(), 1);
        QVERIFY(refusedOpen);
        // The refusal is the only message recorded up to that point.
        QCOMPARE(refusal, QStringList{QStringLiteral("Maaf, No Rekening tidak ada di Form 0600...!")});
        // The prompter's texts are unchanged after the second save, so the accepted save added no
        // message.
        QCOMPARE(t->prompter().texts(), refusal);
        // Exactly one row was written, and it is the second attempt with loan K-1.
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(no_agunan, ' ', no_rekening)) FROM mirel_f0601")),
                 QStringLiteral("AG1 K-1"));
    }

    // An unknown code, or a text the regulator's file cannot carry, keeps the
    // entry window open with the warning naming it; the row stays as it was
    // and the server never saw the statement.
    void refusedSaveKeepsTheWindowOpen_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("kept");
        // '77' is meant as a code the reference table lacks. The row then keeps its '01'.
        QTest::newRow("unknown code") << "jabatan_risiko" << "77" << "Kode sandi tersebut tidak ada" << "01";
        QTest::newRow("field separator") << "alamat" << "Jl. Merdeka | 1" << "tidak boleh berisi tanda |"
                                         << "Jl. Merdeka 1";
        // The text holds an escape control character. It must be refused with the same warning as
        // the '|' separator.
        QTest::newRow("control character") << "alamat" << QString::fromUtf8("Jl. Merdeka\x1b[0m 1")
                                           << "tidak boleh berisi tanda |" << "Jl. Merdeka 1";
    }
    // Each row sets one field of the Form 0003 entry window and saves. The test then checks that
    // the window stayed open, that the warning appeared and that the stored column kept its old
    // value.
    void refusedSaveKeepsTheWindowOpen() {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(QString, kept);
        ui::RecordListWindow w(t->dm(), form("0003"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        bool open = false;
        ModalSteps<ui::EntryWindow> steps({[&](ui::EntryWindow* e) {
            child<QLineEdit>(e, qPrintable(column))->setText(text);
            e->save();
            // Read right after the refused save, before the window is closed.
            open = e->isVisible() && e->tag() != 2;
            e->fields()->setValues(e->values()); // leave without asking
            e->done(0);
        }});
        child<QPushButton>(&w, "bt_edit")->click();
        QVERIFY(open);
        QVERIFY2(t->prompter().texts().join('\n').contains(warning), qPrintable(t->prompter().texts().join('\n')));
        // The column name is put into the SQL between backquotes, taken from the data rows above.
        QCOMPARE(t->value(QStringLiteral("SELECT `%1` FROM mirel_f0003").arg(column)), kept);
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")), QStringLiteral("0"));
    }

    // A code's lookup button fills the code and its name; Form 0011 takes its
    // office codes from the office form's table.
    void lookupButtonFillsCodeAndName() {
        t->exec(QStringLiteral("DELETE FROM mirel_f0004"));
        // The two offices differ in name, so a search for 'Bogor' leaves only office 002.
        t->exec(QStringLiteral("INSERT INTO mirel_f0004 (sandi_kantor, nama_kantor) VALUES ('001','Kantor Pusat'), "
                               "('002','Cabang Bogor')"));
        ui::RecordListWindow w(t->dm(), form("0011"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        QString code, name;
        int tag = -1;
        // This step runs on the lookup window that the toolbutton opens from inside the entry
        // step. It narrows the list by the search text and picks the remaining row.
        ModalSteps<ui::MasterRefWindow> pick({[&](ui::MasterRefWindow* m) {
            m->searchField()->setText(QStringLiteral("Bogor"));
            m->pick();
        }});
        // The code and its name are read after the lookup window has closed, while the entry
        // window is still open.
        ModalSteps<ui::EntryWindow> entry({[&](ui::EntryWindow* e) {
            child<QToolButton>(e, "bt_sandi_kas_induk")->click();
            code = child<QLineEdit>(e, "sandi_kas_induk")->text();
            name = child<QLineEdit>(e, "nm_sandi_kas_induk")->text();
            tag = e->tag();
            e->done(0);
        }});
        child<QPushButton>(&w, "bt_tambah")->click();
        // pick.done() of 1 shows the toolbutton opened the lookup window once.
        QCOMPARE(pick.done(), 1);
        QCOMPARE(code, QStringLiteral("002"));
        QCOMPARE(name, QStringLiteral("Cabang Bogor"));
        QCOMPARE(tag, 1);
    }

    // Form 0016's rating lookup lists only the chosen agency's ratings.
    void ratingLookupKeepsToTheAgency() {
        // Both rows share the code Z1 and differ only in their agency. The name that comes back
        // therefore shows which agency's ratings the lookup listed.
        t->exec(QStringLiteral("INSERT INTO mirel_ref_pemeringkat (id, sandi, pemeringkat, selectable, sandi_lembaga_pemeringkat) "
                               "VALUES (901,'Z1','Z satu',1,'1'), (902,'Z1','Z dua',1,'2')"));
        ui::RecordListWindow w(t->dm(), form("0016"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        QString code, name;
        ModalSteps<ui::MasterRefWindow> pick({[&](ui::MasterRefWindow* m) {
            m->searchField()->setText(QStringLiteral("Z1"));
            m->pick();
        }});
        ModalSteps<ui::EntryWindow> entry({[&](ui::EntryWindow* e) {
            // Agency 2 is set before the lookup opens. The pick of Z1 must then return 'Z dua',
            // not 'Z satu'.
            child<QLineEdit>(e, "sandi_lembaga_peringkat")->setText(QStringLiteral("2"));
            child<QToolButton>(e, "bt_peringkat_pihak_lawan")->click();
            code = child<QLineEdit>(e, "peringkat_pihak_lawan")->text();
            name = child<QLineEdit>(e, "nm_peringkat_pihak_lawan")->text();
            e->fields()->setValues(e->values()); // leave without asking
            e->done(0);
        }});
        child<QPushButton>(&w, "bt_tambah")->click();
        // The rows are removed before any comparison, because a failing QCOMPARE returns from the
        // test and would otherwise leave ids 901 and 902 behind for later slots.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_pemeringkat WHERE id IN (901,902)"));
        QCOMPARE(pick.done(), 1);
        QCOMPARE(code, QStringLiteral("Z1"));
        QCOMPARE(name, QStringLiteral("Z dua"));
    }

    // Every form of the set opens from the main window's opener as its shape's
    // window, named and captioned as the form, over the shipped reference data.
    void everyFormOpens() {
        // The office table is set to a single office, so each form's window has one office to open
        // on.
        t->exec(QStringLiteral("DELETE FROM app_kode_kantor"));
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) "
                               "VALUES ('01','01','001','Pusat')"));
        for (const forms::FormDecl* f : forms::AllForms()) {
            QString name, title;
            // One handler serves all three window types through QDialog. It records the name and
            // caption and closes the window.
            const auto seen = [&](QDialog* d) {
                name = d->objectName();
                title = d->windowTitle();
                d->done(0);
            };
            ModalSteps<ui::RecordListWindow> records({seen});
            ModalSteps<ui::PositionListWindow> positions({seen});
            ModalSteps<ui::Form0000Window> single({seen});
            ui::OpenFormWindow(t->dm(), *f, {QDate(2024, 12, 31), 0, QStringLiteral("600001")}, nullptr);
            QCOMPARE(name, QStringLiteral("fr_FormMirel") + QString::fromUtf8(f->code));
            QCOMPARE(title, QString::fromUtf8(f->caption));
            // Exactly one window opened for each form. The next two checks tie its type to the
            // form's shape, leaving the record-list window to all other shapes.
            QCOMPARE(records.done() + positions.done() + single.done(), 1);
            QCOMPARE(positions.done(), f->shape == forms::FormShape::PositionList ? 1 : 0);
            QCOMPARE(single.done(), f->shape == forms::FormShape::SingleRecord ? 1 : 0);
        }
        // No form raised any message while opening.
        QVERIFY2(t->prompter().shown.isEmpty(), qPrintable(t->prompter().texts().join('|')));
    }

    // Every window a form's own button names opens from the list.
    void everyDeclaredButtonWindowIsKnown() {
        // Only buttons that name a window are checked; a null window pointer is skipped.
        for (const forms::FormDecl* f : forms::AllForms())
            for (const forms::ListButton& b : forms::RecordHooksOf(*f).buttons)
                if (b.window)
                    QVERIFY2(ui::KnowsListButtonWindow(QString::fromUtf8(b.window)), b.window);
    }

    // Form 0800: the totals (the list's depreciation bold while it differs
    // from the ledger's) and Parameter's "Master ATI by COA".
    void fixedAssetsTotalsAndMapping() {
        // Forms 0800 and 0100 are emptied. The list's accumulated depreciation is then 400 from
        // this one row, and the ledger's figure comes from the single position inserted next.
        t->exec(QStringLiteral("DELETE FROM mirel_f0800"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0100"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0800 (sandi_kantor, jenis_aset, sumber_perolehan, status_aset, "
                               "biaya_perolehan, akumulasi_amortisasi, nilai_tercatat) VALUES "
                               "('001','101','99','2',1000,400,600)"));
        // The ledger holds -300 for this position, while the totals line shows 300.00. The list's
        // 400 differs from it, which is why the list's figure is in bold.
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES ('001','1202020000',-300)"));
        for (const char* table : {"mirel_ref_ati_coa", "mirel_ref_sumber_perolehan", "mirel_ref_status_aset_ati"})
            t->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_sumber_perolehan (id, sandi, sumber_perolehan, selectable) VALUES "
                               "(1,'01','Pembelian',1), (2,'99','Gabungan / tidak dirinci',1)"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_status_aset_ati (id, sandi, status_aset_ati, selectable) VALUES "
                               "(1,'1','Dalam penyelesaian',1), (2,'2','Digunakan dalam kegiatan usaha',1)"));
        // Rows 1 to 3 have source 99 and status 2: a heading 100 that cannot be selected, 101 with
        // a cost account, and 102 without one. Row 4 is 101 under source 01. Three rows show under
        // 99/2, and one shows after switching to 01.
        t->exec(QStringLiteral("INSERT INTO mirel_ref_ati_coa (id, sandi, ati_tidak_berwujud, selectable, "
                               "sandi_sumber_perolehan, sandi_status_aset, kode_perk_biaya_perolehan) VALUES "
                               "(1,'100','ASET TETAP DAN INVENTARIS',0,'99','2',''), (2,'101','Tanah',1,'99','2','10701'), "
                               "(3,'102','Gedung dan bangunan',1,'99','2',''), (4,'101','Tanah',1,'01','2','')"));
        ui::RecordListWindow w(t->dm(), form("0800"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        auto* totals = child<QLabel>(&w, "panel_total");
        QCOMPARE(totals->textFormat(), Qt::RichText);
        // The list's own figure is wrapped in bold tags, which is why the label must use rich
        // text.
        QVERIFY2(totals->text().contains(QStringLiteral("#Akumulasi Penyusutan: <b>400.00</b>")), qPrintable(totals->text()));
        QVERIFY(totals->text().contains(QStringLiteral("Neraca #Akumulasi Penyusutan: 300.00")));

        QStringList sources, statuses, shownRows, stored;
        int memos = 0;
        // Everything seen in the Parameter window is collected into outer variables and compared
        // only after the window has closed.
        ModalSteps<ui::MasterRefATIByCOAWindow> steps({[&](ui::MasterRefATIByCOAWindow* m) {
            auto* source = child<QComboBox>(m, "cb_sumber_perolehan");
            auto* status = child<QComboBox>(m, "cb_status_aset");
            sources << source->currentData().toString();
            statuses << status->currentData().toString();
            auto* grid = child<QTableView>(m, "DBGrid1");
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                shownRows << grid->model()->index(r, 0).data().toString() + '|' +
                                 grid->model()->index(r, 2).data().toString();
            // A heading takes no accounts: no memo window.
            grid->setCurrentIndex(grid->model()->index(0, 0));
            child<QPushButton>(m, "bt_setting_biaya")->click();
            // Row 2 of the grid is account 102, stored as id 3.
            grid->setCurrentIndex(grid->model()->index(2, 0));
            // These memo steps are set up only after the heading click. memos then counts the
            // windows the amortisation button opens.
            ModalSteps<ui::AddMemoWindow> memo({[&](ui::AddMemoWindow* a) {
                ++memos;
                a->textField()->setText(QStringLiteral("10702;10703"));
                a->confirm();
            }});
            child<QPushButton>(m, "bt_setting_amortisasi")->click();
            // Column 3 of the selected row shows the accounts that were just confirmed.
            stored << grid->model()->index(2, 3).data().toString();
            m->grab().save(ScreenshotDir() + QStringLiteral("/master-ati-by-coa.png"));
            // Another source: its rows only.
            source->setCurrentIndex(source->findData(QStringLiteral("01")));
            emit source->activated(source->currentIndex());
            stored << QString::number(grid->model()->rowCount());
            m->done(0);
        }});
        child<QPushButton>(&w, "bt_parameter")->click();
        QVERIFY(steps.finished());
        QCOMPARE(sources, QStringList{"99"});
        QCOMPARE(statuses, QStringList{"2"});
        QCOMPARE(shownRows, QStringList({"100|", "101|10701", "102|"}));
        QCOMPARE(memos, 1);
        // The grid shows the memo text for row 102, and after the switch to source 01 it lists
        // only the single row 101.
        QCOMPARE(stored, QStringList({"10702;10703", "1"}));
        QCOMPARE(t->value("SELECT kode_perk_akumulasi_amortisasi FROM mirel_ref_ati_coa WHERE id=3"),
                 QStringLiteral("10702;10703"));
        // Only one row has amortisation accounts, so the click on the heading stored nothing.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_ref_ati_coa WHERE kode_perk_akumulasi_amortisasi<>''"),
                 QStringLiteral("1"));
    }

    // View Konsol of Forms 0901 and 1401: the office box, Import and Import
    // All off, Tambah/Edit/Delete hidden, office "000" shown; released, back.
    void viewKonsol_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("0901") << "0901";
        QTest::newRow("1401") << "1401";
    }
    void viewKonsol() {
        QFETCH(QString, code);
        t->exec(QStringLiteral("DELETE FROM app_kode_kantor"));
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) "
                               "VALUES ('01','01','001','Pusat'), ('02','02','002','Cabang')"));
        // Both forms use a table named after their code and are given the same rows.
        const QString table = QStringLiteral("mirel_f") + code;
        t->exec(QStringLiteral("DELETE FROM ") + table);
        // Office 000 has one row, office 001 one row and office 002 two rows, so each view can be
        // told apart by its row count.
        t->exec(QStringLiteral("INSERT INTO %1 (sandi_kantor, uraian, jumlah) VALUES "
                               "('000','Titipan',40), ('001','Titipan',10), ('002','Titipan',30), ('002','Lain',1)")
                    .arg(table));
        ui::RecordListWindow w(t->dm(), form(code.toLatin1().constData()), QDate(2024, 11, 30));
        w.openList();
        w.show();
        auto* box = child<QComboBox>(&w, "cb_kantor");
        // Index 1 is '002 - Cabang', as the check after release confirms. Its two rows are listed.
        box->setCurrentIndex(1);
        emit box->activated(1);
        QCOMPARE(w.list().model().rowCount(), 2);
        auto* konsol = child<QPushButton>(&w, "bt_konsol");
        const auto visible = [&](const char* name) { return child<QPushButton>(&w, name)->isVisible(); };
        const auto enabled = [&](const char* name) { return child<QPushButton>(&w, name)->isEnabled(); };
        QVERIFY(visible("bt_tambah") && visible("bt_edit") && visible("bt_delete"));

        konsol->click();
        QVERIFY(konsol->isChecked());
        QVERIFY(!box->isEnabled());
        QVERIFY(!enabled("bt_import") && !enabled("bt_import_all"));
        QVERIFY(!visible("bt_tambah") && !visible("bt_edit") && !visible("bt_delete"));
        // Konsol lists only the office 000 row, whatever office the box shows.
        QCOMPARE(w.list().model().rowCount(), 1);
        QCOMPARE(w.list().model().rowValues(0).value(QStringLiteral("sandi_kantor")), QStringLiteral("000"));
        // A double click edits nothing.
        emit w.grid()->doubleClicked(w.grid()->model()->index(0, 0));
        // No modal window opened, so the double click started no edit while Konsol is on.
        QVERIFY(!QApplication::activeModalWidget());

        konsol->click();
        QVERIFY(box->isEnabled());
        QVERIFY(enabled("bt_import") && enabled("bt_import_all"));
        QVERIFY(visible("bt_tambah") && visible("bt_edit") && visible("bt_delete"));
        // Releasing Konsol returns to the office chosen before, together with its two rows.
        QCOMPARE(box->currentText(), QStringLiteral("002 - Cabang"));
        QCOMPARE(w.list().model().rowCount(), 2);
    }

    // Form 0001 adds and edits in a panel inside the list window.
    void groupPanelAddsARow() {
        ui::RecordListWindow w(t->dm(), form("0001"), QDate(2024, 11, 30));
        w.openList();
        w.show();
        auto* panel = child<QGroupBox>(&w, "gb_entry");
        QVERIFY(!panel->isVisible());
        child<QPushButton>(&w, "bt_tambah")->click();
        QVERIFY(panel->isVisible());
        // The grid is disabled while the panel is open.
        QVERIFY(!w.grid()->isEnabled());
        const struct {
            const char* control;
            const char* text;
        } fields[] = {{"nama", "PT Modal"}, {"alamat", "Jl. Satu"}, {"no_ktp", "3201010101010001"},
                      {"jml_nominal", "1,500,000.50"}, {"jml_persentase_kepemilikan", "12.5"}};
        for (const auto& f : fields)
            child<QLineEdit>(panel, f.control)->setText(QString::fromLatin1(f.text));
        // The codes: the first selectable one of each list.
        for (const forms::ColumnDecl& c : form("0001").columns) {
            // A column without a control name is looked up by its column name. Only required
            // fields left empty receive the first selectable code of that column's code table.
            auto* e = panel->findChild<QLineEdit*>(QString::fromUtf8(*c.control ? c.control : c.name));
            if (e && e->text().isEmpty() && c.required)
                e->setText(t->value(QStringLiteral("SELECT sandi FROM %1 WHERE selectable=1 ORDER BY id LIMIT 1")
                                        .arg(QString::fromUtf8(c.codeTable))));
        }
        child<QPushButton>(panel, "bt_save")->click();
        // On failure, the message shows the prompter's texts, which usually name the field that
        // refused.
        QVERIFY2(!panel->isVisible(), qPrintable(t->prompter().texts().join('|')));
        // One CONCAT across the whole row checks at once that the name, the NIK, the parsed amount
        // and flag_detail were stored.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(nama,' ',no_identitas,' ',jumlah_nominal,' ',flag_detail) FROM mirel_f0001")),
                 QStringLiteral("PT Modal 3201010101010001 1500000.500000 D01"));
        QCOMPARE(w.list().model().rowCount(), 1);
    }
};

MIREL_TEST(RecordListWindowTest)
#include "tst_recordlistwindow.moc"
