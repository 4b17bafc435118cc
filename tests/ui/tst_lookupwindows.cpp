// The four lookup windows on real widgets, offscreen: picking, keys, sorting,
// adding and editing codes, and the calls the other windows make.
#include "ModalSteps.h"
#include "core/lookup/LookupFixture.h"
#include "ui/lookup/AddMemoWindow.h"
#include "core/lookup/CodeTableEditor.h"
#include "ui/lookup/DaftarPerkiraanWindow.h"
#include "ui/lookup/LookupDialogs.h"
#include "ui/lookup/LookupGrid.h"
#include "core/lookup/LookupNames.h"
#include "ui/lookup/MasterRefWindow.h"
#include "ui/lookup/TemplateMasterDataWindow.h"
#include "ui/common/WindowConventions.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Aims at the centre of the row's cell in column 1, taken from visualRect in viewport coordinates,
// so the row must be scrolled into view and the window laid out before this is called.
void doubleClickRow(QTableView* grid, int row) {
    const QRect r = grid->visualRect(grid->model()->index(row, 1));
    // A view reacts to a double click only on the row the first click pressed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Searches all descendants by object name and returns nullptr when no push button has that name;
// the tests call through the result at once.
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }

// Reads the display text through the view's model, so values come back as the grid shows them (for
// example "1,250,000.50") and not as stored.
QString cell(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

// Walks the model's rows top to bottom, so a comparison checks both which rows survived a filter
// and the order they are sorted in.
QStringList column(QTableView* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << cell(grid, r, c);
    return out;
}

// Waits until the window is exposed, so that clicks placed by position and focus checks act on a
// window that has really been laid out.
template <class W>
void showAndWait(W& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

} // namespace

// One TestDb serves the whole class; init rebuilds the code table and clears the prompter before
// each test, so messages and rows seen by one test never come from another.
class LookupWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Each call builds a fresh source over uji_ref_lokasi, with the description column quoted in
    // backticks as the SQL text expects.
    ReferenceSource lokasi() {
        return WorkingReferenceSource(t->session(), QStringLiteral("uji_ref_lokasi"), QStringLiteral("`nama_lokasi`"));
    }
    // The table name is qualified with the test database's name; showPick is false by default,
    // which codeEditorAddsTheFirstCode relies on to find Pilih hidden.
    ui::TemplateMasterDataSetup codeSetup(bool showPick = false) {
        return {.table = {.table = t->name() + QStringLiteral(".uji_kode"), .codeColumn = QStringLiteral("kode"),
                          .nameColumn = QStringLiteral("nama"), .nameLabel = QStringLiteral("Nama Menu Group"),
                          .orderColumn = QStringLiteral("kode"), .orderDescending = true},
                .caption = QStringLiteral("Data Master Menu Group"),
                .showPick = showPick};
    }

private slots:
    // Reference and chart fixtures are built once because no test here writes to them; the code
    // table is rebuilt in init because the editor tests add and change rows.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("lkw"));
        CreateReferenceFixture(*t);
        CreateChartFixture(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // A fresh code table per test is what lets codeEditorCloseAsksWhileChanged expect COUNT(*)
        // to be 0 after its cancelled add.
        CreateCodeTableFixture(*t);
        t->prompter().shown.clear();
        t->prompter().answers.clear();
        // The sort state lives outside any window, so without this reset the title clicks in one
        // test would carry into the next window's starting order.
        CodeTableEditor::RunSortState() = {};
    }

    void referencePickerLooks() {
        ui::MasterRefWindow w(t->dm(), lokasi());
        QCOMPARE(w.objectName(), QStringLiteral("fr_MasterRefMIREL"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Master Referensi MIREL"));
        QCOMPARE(w.searchField()->objectName(), QStringLiteral("Edit1"));
        QAbstractItemModel* m = w.grid()->model();
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sandi"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Keterangan"));
        // The rows are not sorted by code: 0001 comes last.
        QCOMPARE(column(w.grid(), 1), (QStringList{"0100", "0101", "0102", "0200", "0001"}));
        QCOMPARE(button(&w, "bt_pilih")->text(), QStringLiteral("Pilih"));
        QCOMPARE(button(&w, "bt_close")->text(), QStringLiteral("Close"));
        // Every ColorGridRow-th record (the 2nd, 4th, ...) in the odd-row colours.
        const QColor oddBg = ui::ColourFromNumber(t->session().ColorGridOddBg);
        // Indexes are zero-based: model rows 1 and 3 are the 2nd and 4th records.
        QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), oddBg);
        QCOMPARE(m->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), oddBg);
        // Rows outside the pattern carry no background at all, so the palette paints them.
        QVERIFY(!m->index(2, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(w.grid()->palette().color(QPalette::Highlight),
                 ui::ColourFromNumber(t->session().ColorGridSelectedBg));
    }

    void headingIsNotPicked_data() {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("double click") << true;
        QTest::newRow("Pilih") << false;
    }
    // Row 0 is a heading; both ways of picking must leave the window open with status 0 and
    // nothing picked, and then work normally on row 1.
    void headingIsNotPicked() {
        QFETCH(bool, byDoubleClick);
        ui::MasterRefWindow w(t->dm(), lokasi());
        showAndWait(w);
        ui::MoveToRow(w.grid(), 0); // "Jawa Barat", selectable 0
        if (byDoubleClick)
            doubleClickRow(w.grid(), 0);
        else
            button(&w, "bt_pilih")->click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.status(), 0);
        QVERIFY(!w.picked());

        if (byDoubleClick)
            doubleClickRow(w.grid(), 1);
        else {
            ui::MoveToRow(w.grid(), 1);
            button(&w, "bt_pilih")->click();
        }
        // A real row hides the window, sets status 2 and fills picked with that row's code and
        // description.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.status(), 2);
        QCOMPARE(w.picked()->sandi, QStringLiteral("0101"));
        QCOMPARE(w.picked()->keterangan, QStringLiteral("Kab. Bogor"));
    }

    void referencePickerKeys() {
        ui::MasterRefWindow w(t->dm(), lokasi());
        showAndWait(w);
        QPushButton* pilih = button(&w, "bt_pilih");
        QVERIFY(!pilih->isDefault());
        // Typing in the grid goes to the search field, which filters at once.
        w.grid()->setFocus();
        // The letter O in "0O1" makes a text no row matches, so the grid empties at once.
        QTest::keyClicks(w.grid(), QStringLiteral("0O1"));
        QCOMPARE(w.searchField()->text(), QStringLiteral("0O1"));
        QVERIFY(w.searchField()->hasFocus());
        QCOMPARE(w.grid()->model()->rowCount(), 0);
        // Two backspaces leave "0"; the "01" typed next in the grid is appended, giving "001",
        // which matches 0001 by code and 0102 by its description "Kab. Sukabumi 001".
        QTest::keyClick(w.searchField(), Qt::Key_Backspace);
        QTest::keyClick(w.searchField(), Qt::Key_Backspace);
        w.grid()->setFocus();
        QTest::keyClicks(w.grid(), QStringLiteral("01"));
        QCOMPARE(w.searchField()->text(), QStringLiteral("001"));
        QCOMPARE(column(w.grid(), 1), (QStringList{"0102", "0001"}));
        QVERIFY(pilih->isDefault()); // a non-blank search
        // Backspace pressed in the grid is also sent to the search field and removes its last
        // character.
        QTest::keyClick(w.grid(), Qt::Key_Backspace);
        QCOMPARE(w.searchField()->text(), QStringLiteral("00"));
        // Up and Down move the row from the search field; Ctrl+Del does nothing.
        w.searchField()->clear();
        QCOMPARE(w.grid()->model()->rowCount(), 5);
        // After the search is cleared, two Downs from the search field land on row 2; Up pressed
        // in the grid then moves back to row 1.
        QTest::keyClick(w.searchField(), Qt::Key_Down);
        QTest::keyClick(w.searchField(), Qt::Key_Down);
        QCOMPARE(w.grid()->currentIndex().row(), 2);
        QTest::keyClick(w.grid(), Qt::Key_Up);
        QCOMPARE(w.grid()->currentIndex().row(), 1);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.grid()->model()->rowCount(), 5);
        // Enter picks the current row.
        QTest::keyClick(w.searchField(), Qt::Key_Return);
        QCOMPARE(w.status(), 2);
        QCOMPARE(w.picked()->sandi, QStringLiteral("0101"));
    }

    void pickReferenceCode() {
        // ModalSteps runs each step against the modal window once it opens; finished() afterwards
        // confirms the step really ran before the call returned.
        ModalSteps<ui::MasterRefWindow> steps({[](ui::MasterRefWindow* w) {
            w->searchField()->setText(QStringLiteral("Sukabumi"));
            QTest::keyClick(w->searchField(), Qt::Key_Return); // Pilih is the default now
        }});
        // "Sukabumi" narrows the grid to the one row whose description holds it, so Enter picks
        // 0102.
        const auto picked = ui::PickReferenceCode(t->dm(), QStringLiteral("uji_ref_lokasi"), QStringLiteral("nama_lokasi"));
        QVERIFY(steps.finished());
        QVERIFY(picked);
        QCOMPARE(picked->sandi, QStringLiteral("0102"));
        QCOMPARE(picked->keterangan, QStringLiteral("Kab. Sukabumi 001"));

        // Closing the window without a pick makes the call return an empty result.
        ModalSteps<ui::MasterRefWindow> closing({[](ui::MasterRefWindow* w) { button(w, "bt_close")->click(); }});
        QVERIFY(!ui::PickReferenceCode(t->dm(), QStringLiteral("uji_kantor"), QStringLiteral("nama_kantor"), {}, false));
        QVERIFY(closing.finished());
    }

    void pickReferenceCodeRefusesNames_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columnName");
        QTest::addColumn<QString>("message");
        QTest::newRow("table") << "uji_ref_lokasi; DROP TABLE user" << "nama_lokasi"
                               << "Nama tabel tidak sah: uji_ref_lokasi; DROP TABLE user";
        QTest::newRow("qualified table") << "other.uji_ref_lokasi" << "nama_lokasi"
                                         << "Nama tabel tidak sah: other.uji_ref_lokasi";
        QTest::newRow("column") << "uji_ref_lokasi" << "nama_lokasi, password" << "Nama kolom tidak sah: nama_lokasi, password";
    }
    // Each row passes a table or column text that the call must refuse, with a single Warning that
    // quotes the rejected text in full.
    void pickReferenceCodeRefusesNames() {
        QFETCH(QString, table);
        QFETCH(QString, columnName);
        QFETCH(QString, message);
        // No window opens: the call returns at once.
        QVERIFY(!ui::PickReferenceCode(t->dm(), table, columnName));
        QCOMPARE(t->prompter().texts(), QStringList{message});
        QCOMPARE(t->prompter().shown[0].kind, Prompter::Kind::Warning);
    }

    // The status is set to 1 before showing so the refused pick later can be seen to leave it
    // unchanged.
    void accountPicker() {
        ui::DaftarPerkiraanWindow w(t->dm());
        w.setStatus(1);
        showAndWait(w);
        QCOMPARE(w.objectName(), QStringLiteral("fr_DaftarPerkiraan"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Daftar Master Perkiraan"));
        QAbstractItemModel* m = w.grid()->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nama Perkiraan"));
        QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Saldo"));
        QCOMPARE(column(w.grid(), 1), (QStringList{"1", "101", "10101", "10102", "2"}));
        // Names are indented: the account on row 2 (code 10101) starts with eight spaces.
        QCOMPARE(cell(w.grid(), 2, 0), QStringLiteral("        Kas Besar"));
        QCOMPARE(cell(w.grid(), 1, 5), QStringLiteral("1,250,000.50"));
        // The bold title marks the column the grid is sorted by, here the code.
        QVERIFY(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

        // Title clicks: the same column switches direction, the clicked title is bold.
        QHeaderView* header = w.grid()->horizontalHeader();
        const auto clickTitle = [&](int c) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
        };
        // A second click on the current sort column turns the order round: the codes come back
        // from 2 down to 1.
        clickTitle(1);
        QCOMPARE(column(w.grid(), 1), (QStringList{"2", "10102", "10101", "101", "1"}));
        // Clicking Saldo moves the bold title to it; with this fixture's balances the code order
        // shown does not change.
        clickTitle(5);
        QCOMPARE(column(w.grid(), 1), (QStringList{"2", "10102", "10101", "101", "1"}));
        QVERIFY(m->headerData(5, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        clickTitle(1);

        // Enter in the search field: by code first, then by name.
        w.searchField()->setText(QStringLiteral("kas k"));
        QTest::keyClick(w.searchField(), Qt::Key_Return);
        // "kas k" matches no code, so the search falls back to names and lands on 10102; "10101"
        // then matches by code.
        QCOMPARE(cell(w.grid(), w.grid()->currentIndex().row(), 1), QStringLiteral("10102"));
        w.searchField()->setText(QStringLiteral("10101"));
        QTest::keyClick(w.searchField(), Qt::Key_Return);
        QCOMPARE(cell(w.grid(), w.grid()->currentIndex().row(), 1), QStringLiteral("10101"));

        // A module account is refused and the window stays.
        doubleClickRow(w.grid(), w.grid()->currentIndex().row());
        QVERIFY(w.isVisible());
        QCOMPARE(w.status(), 1);
        // Only this refusal is in the prompter, since init cleared it and nothing earlier in this
        // test prompted.
        QCOMPARE(t->prompter().texts(),
                 QStringList{"Maaf, anda tidak boleh memilih perkiraan yang digunakan pada modul system...!"});
        // Typing in the grid appends to the search field; Down moves one row.
        w.grid()->setFocus();
        // Backspace in the grid trims "10101" to "1010"; Down from the search field then moves one
        // row, from 10101 to 10102.
        QTest::keyClick(w.grid(), Qt::Key_Backspace);
        QCOMPARE(w.searchField()->text(), QStringLiteral("1010"));
        QTest::keyClick(w.searchField(), Qt::Key_Down);
        QCOMPARE(cell(w.grid(), w.grid()->currentIndex().row(), 1), QStringLiteral("10102"));
        // 10102 is accepted where 10101 was refused, so Pilih sets status 2 and returns the code.
        button(&w, "bt_pilih")->click();
        QCOMPARE(w.status(), 2);
        QCOMPARE(*w.pickedCode(), QStringLiteral("10102"));
    }

    void pickAccount() {
        // Enter on "101" makes account 101 current, and Pilih returns it as the call's result.
        ModalSteps<ui::DaftarPerkiraanWindow> steps({[](ui::DaftarPerkiraanWindow* w) {
            w->searchField()->setText(QStringLiteral("101"));
            QTest::keyClick(w->searchField(), Qt::Key_Return);
            button(w, "bt_pilih")->click();
        }});
        QCOMPARE(ui::PickAccount(t->dm()), std::optional<QString>(QStringLiteral("101")));
        QVERIFY(steps.finished());
    }

    // With showPick left false the window is an editor only, so Pilih stays hidden.
    void codeEditorAddsTheFirstCode() {
        ui::TemplateMasterDataWindow w(t->dm(), codeSetup());
        showAndWait(w);
        QCOMPARE(w.objectName(), QStringLiteral("fr_TemplateMasterData"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Data Master Menu Group"));
        QVERIFY(button(&w, "bt_pilih")->isHidden());
        QCOMPARE(w.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nama Menu Group"));
        QCOMPARE(w.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Flag Aktif"));

        // With an empty table Edit is refused and the edit panel stays hidden.
        button(&w, "bt_edit")->click(); // nothing to edit yet
        QCOMPARE(t->prompter().texts(), QStringList{"Maaf, Tdak ada data...!"});
        QVERIFY(!w.editPanel()->isVisible());

        button(&w, "bt_tambah")->click();
        QVERIFY(w.editPanel()->isVisible());
        // The first code in an empty table is 001; it is generated, so the field is read-only
        // while adding.
        QCOMPARE(w.codeField()->text(), QStringLiteral("001"));
        QVERIFY(w.codeField()->isReadOnly());
        QVERIFY(w.activeBox()->isChecked());
        QVERIFY(w.nameField()->hasFocus());
        // A blank name is refused and the panel stays open, so nothing is written.
        button(&w, "bt_save")->click(); // blank name
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Maaf, Nama Menu Group tidak boleh kosong !!"));
        QVERIFY(w.editPanel()->isVisible());
        QTest::keyClicks(w.nameField(), QStringLiteral("Kasir"));
        button(&w, "bt_save")->click();
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Data telah tersimpan 1 record..."));
        QVERIFY(!w.editPanel()->isVisible());
        QCOMPARE(column(w.grid(), 0), QStringList{"001"});
        QCOMPARE(column(w.grid(), 1), QStringList{"Kasir"});
        // The stored row is code, name and flg_aktif run together: "001", "Kasir" and 1 give
        // "001Kasir1".
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(kode, nama, flg_aktif) FROM uji_kode")),
                 QStringLiteral("001Kasir1"));
    }

    void codeEditorEdits() {
        // 003 is inserted inactive (flg_aktif 0) so the active-only box has something to hide.
        t->exec(QStringLiteral("INSERT INTO uji_kode VALUES ('001','Admin',1), ('002','Kasir',1), ('003','Lama',0)"));
        ui::TemplateMasterDataWindow w(t->dm(), codeSetup(true));
        showAndWait(w);
        QCOMPARE(column(w.grid(), 0), (QStringList{"001", "002"})); // active only, code ascending
        w.activeOnlyBox()->setChecked(false);
        QCOMPARE(column(w.grid(), 0), (QStringList{"001", "002", "003"}));

        // An edit without changes updates nothing and says so.
        doubleClickRow(w.grid(), 1);
        QVERIFY(w.editPanel()->isVisible());
        QCOMPARE(w.nameField()->text(), QStringLiteral("Kasir"));
        QVERIFY(!w.codeField()->isReadOnly());
        // Saving unchanged values updates no row, so the window reports the failed update and
        // still closes the panel.
        button(&w, "bt_save")->click();
        QCOMPARE(t->prompter().texts(),
                 QStringList{"Maaf, Data Gagal terupdate, kemungkinan karena tidak ada perubahan data...!"});
        QVERIFY(!w.editPanel()->isVisible());

        // Cancel of a changed panel asks; No keeps the panel.
        ui::MoveToRow(w.grid(), 2);
        button(&w, "bt_edit")->click();
        QTest::keyClicks(w.nameField(), QStringLiteral(" Sekali"));
        QVERIFY(w.changed());
        // No answer is queued in the prompter, so the question gets No and the panel stays.
        button(&w, "bt_cancel")->click();
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Batalkan pengisian atau perubahan data ?"));
        QVERIFY(w.editPanel()->isVisible());
        w.activeBox()->setChecked(true);
        button(&w, "bt_save")->click();
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Data telah terupdate 1 record..."));
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(nama, flg_aktif) FROM uji_kode WHERE kode='003'")),
                 QStringLiteral("Lama Sekali1"));

        // Typing in the grid replaces the search text; Ctrl+Del does nothing.
        w.grid()->setFocus();
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.grid()->model()->rowCount(), 3);
        w.searchField()->setText(QStringLiteral("xyz"));
        w.grid()->setFocus();
        // The typed "d" replaces "xyz" and leaves only Admin, the one name holding a d.
        QTest::keyClicks(w.grid(), QStringLiteral("d"));
        QCOMPARE(w.searchField()->text(), QStringLiteral("d"));
        QCOMPARE(column(w.grid(), 0), QStringList{"001"}); // Admin
        // showPick is true here, so Pilih is present and returns the current row's code.
        button(&w, "bt_pilih")->click();
        QCOMPARE(w.status(), 2);
        QCOMPARE(w.picked()->kode, QStringLiteral("001"));
    }

    // An unsaved add makes Close ask; with no answer queued the window stays, and Escape with Yes
    // queued closes it without writing the row.
    void codeEditorCloseAsksWhileChanged() {
        ui::TemplateMasterDataWindow w(t->dm(), codeSetup());
        showAndWait(w);
        button(&w, "bt_tambah")->click();
        QTest::keyClicks(w.nameField(), QStringLiteral("Baru"));
        button(&w, "bt_close")->click();
        QCOMPARE(t->prompter().texts(), QStringList{"Keluar dan batalkan perubahan data ?"});
        QVERIFY(w.isVisible());
        t->prompter().answers = {true};
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM uji_kode")), QStringLiteral("0"));
    }

    // A table text carrying a UNION clause makes the constructor throw LookupError, before any
    // window exists.
    void codeEditorRefusesNames() {
        ui::TemplateMasterDataSetup s = codeSetup();
        s.table.table = QStringLiteral("uji_kode UNION SELECT 1");
        QVERIFY_THROWS_EXCEPTION(LookupError, ui::TemplateMasterDataWindow(t->dm(), s));
    }

    void memoWindow() {
        // The initial text is three spaces, which counts as empty when Ok is pressed.
        ui::AddMemoWindow w(t->dm(), QStringLiteral("Kode Perkiraan (Pisahkan dengan tanda ;"), QStringLiteral("   "));
        showAndWait(w);
        QCOMPARE(w.objectName(), QStringLiteral("fr_AddMemo"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kode Perkiraan (Pisahkan dengan tanda ;"));
        QTest::keyClick(w.textField(), Qt::Key_Return); // "Ok" is the default
        QCOMPARE(t->prompter().texts(), QStringList{"Isian masih kosong !"});
        QVERIFY(w.isVisible());
        QCOMPARE(w.status(), 0);

        ModalSteps<ui::AddMemoWindow> steps({[](ui::AddMemoWindow* m) {
            // The stored "101\r\n102" arrives in the single-line field as "101 102"; the call
            // returns the text as it stands when Ok is clicked, and nothing when the window is
            // closed.
            QCOMPARE(m->textField()->text(), QStringLiteral("101 102"));
            m->textField()->setText(QStringLiteral("101;102"));
            button(m, "bt_ok")->click();
        }});
        QCOMPARE(ui::EditMemoText(t->dm(), QStringLiteral("Setting"), QStringLiteral("101\r\n102")),
                 std::optional<QString>(QStringLiteral("101;102")));
        ModalSteps<ui::AddMemoWindow> closing({[](ui::AddMemoWindow* m) { button(m, "bt_close")->click(); }});
        QVERIFY(!ui::EditMemoText(t->dm(), QStringLiteral("Setting"), QStringLiteral("x")));
    }
};

MIREL_TEST(LookupWindowsTest)
#include "tst_lookupwindows.moc"
