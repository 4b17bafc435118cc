// The window template on real widgets: required fields, Cek_Validasi, keys, and the
// stored customisation of captions and display names.
#include "ui/common/FormTemplate.h"
#include "ui/common/WindowConventions.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace mirel;
using namespace mirel::test;

namespace {
// The sample window has five required fields of different widget kinds, one unmarked field and a
// grid. FormCreate runs only after every child is in the layout. Customisation is attached to nama
// and the grid, and the caption needs no call.
class SampleWindow final : public ui::FormTemplate {
public:
    QLabel* caption = new QLabel(QStringLiteral("Nama Nasabah"), this);
    QLineEdit* nama = new QLineEdit(this);
    QLineEdit* alamat = new QLineEdit(this);
    QDoubleSpinBox* plafond = new QDoubleSpinBox(this);
    QDateEdit* jatuhTempo = new QDateEdit(this);
    QComboBox* jenis = new QComboBox(this);
    // catatan gets an object name but no display name, so its hint is empty until a customisation
    // applies.
    QLineEdit* catatan = new QLineEdit(this); // no display name
    QTableView* grid = new QTableView(this);
    // The grid model has no rows and two columns. Each header carries a column name under
    // UserRole, and that name gives the grid_ and width_ keys in stored customisations.
    QStandardItemModel model{0, 2};
    bool allowClose = true;
    int closeQueries = 0;

    explicit SampleWindow(DataModule& dm) : FormTemplate(dm, QStringLiteral("fr_Sample")) {
        auto* l = new QVBoxLayout(this);
        caption->setObjectName(QStringLiteral("Label1"));
        ui::MarkField(nama, QStringLiteral("nama"), QStringLiteral("Nama"), true);
        ui::MarkField(alamat, QStringLiteral("alamat"), QStringLiteral("Alamat"), true);
        ui::MarkField(plafond, QStringLiteral("plafond"), QStringLiteral("Plafond"), true);
        // The range is widened so that both 1000 and -5 can be set. By default a QDoubleSpinBox
        // only holds 0 to 99.99.
        plafond->setRange(-1e9, 1e9);
        ui::MarkField(jatuhTempo, QStringLiteral("tgl_jatuh_tempo"), QStringLiteral("Jatuh Tempo"), true);
        ui::MarkField(jenis, QStringLiteral("jenis"), QStringLiteral("Jenis"), true);
        ui::MarkLookup(jenis);
        jenis->addItem(QStringLiteral("Kredit"), QStringLiteral("K"));
        // Index -1 leaves the lookup with nothing chosen, the blank that Cek_Validasi reports.
        jenis->setCurrentIndex(-1);
        catatan->setObjectName(QStringLiteral("catatan"));
        model.setHorizontalHeaderLabels({QStringLiteral("Rekening"), QStringLiteral("Nama")});
        model.setHeaderData(0, Qt::Horizontal, QStringLiteral("no_rekening"), Qt::UserRole);
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("nama_nasabah"), Qt::UserRole);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setModel(&model);
        for (QWidget* w : std::initializer_list<QWidget*>{caption, nama, alamat, plafond, jatuhTempo, jenis, catatan, grid})
            l->addWidget(w);
        FormCreate();
        attachCustomization(nama);
        attachCustomization(grid);
    }

protected:
    // FormCloseQuery counts every close request and returns allowClose, so a test can refuse or
    // allow the close.
    bool FormCloseQuery() override {
        ++closeQueries;
        return allowClose;
    }
};

// The press is delivered straight to the widget with sendEvent, so the customisation reacts before
// rightClick returns.
void rightClick(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

class FormTemplateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // The due date is set to one day after the system date, because a date on the system date
    // itself is reported as not set or expired.
    void fillAll(SampleWindow& w) {
        w.nama->setText(QStringLiteral("Budi"));
        w.alamat->setText(QStringLiteral("Jl. Merdeka"));
        w.plafond->setValue(1000);
        w.jatuhTempo->setDate(t->session().TanggalSistem.addDays(1));
        w.jenis->setCurrentIndex(0);
    }

private slots:
    // Each test gets a fresh TestDb with system date 15 Mar 2024. There are two users, admin at
    // level 1 and staf at level 2, and staf is logged in at the start.
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("tpl"));
        t->session().TanggalSistem = QDate(2024, 3, 15);
        t->exec(QStringLiteral("INSERT INTO user (user, user_id, level) VALUES ('admin','A1',1), ('staf','S1',2)"));
        t->session().UserLogin = QStringLiteral("staf");
    }
    void cleanup() { t.reset(); }

    void requiredFieldsArePaintedOnShow() {
        SampleWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(ui::IsPaintedRequired(w.nama));
        QVERIFY(ui::IsPaintedRequired(w.jenis));
        QVERIFY(!ui::IsPaintedRequired(w.catatan));
        QCOMPARE(w.jatuhTempo->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        // The locale checks fix the number format used by the amount messages and parsing: point
        // for decimals, comma for groups.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(QLocale().groupSeparator(), QStringLiteral(","));
    }

    void cekValidasi_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        // Each row blanks one field of a full window. "   " counts as blank, 0 is reported while
        // -5 passes, and a date equal to the system date is reported. Every message line ends in
        // \r\n.
        QTest::newRow("blanks only") << "nama" << "Nama masih kosong !\r\n";
        QTest::newRow("amount 0") << "plafond" << "Plafond ada yang masih 0 !\r\n";
        QTest::newRow("negative amount passes") << "plafond-negative" << "";
        QTest::newRow("date on the business date") << "tgl_jatuh_tempo" << "Jatuh Tempo belum diset atau sudah expired !\r\n";
        QTest::newRow("no key chosen") << "jenis" << "Jenis masih kosong !\r\n";
        QTest::newRow("all filled") << "" << "";
    }
    void cekValidasi() {
        QFETCH(QString, field);
        QFETCH(QString, line);
        SampleWindow w(t->dm());
        fillAll(w);
        if (field == QLatin1String("nama"))
            w.nama->setText(QStringLiteral("   "));
        else if (field == QLatin1String("plafond"))
            w.plafond->setValue(0);
        else if (field == QLatin1String("plafond-negative"))
            w.plafond->setValue(-5);
        else if (field == QLatin1String("tgl_jatuh_tempo"))
            w.jatuhTempo->setDate(t->session().TanggalSistem);
        else if (field == QLatin1String("jenis"))
            w.jenis->setCurrentIndex(-1);
        // Cek_Validasi returns true only when it shows no message. Any message is shown as a
        // warning.
        QCOMPARE(w.Cek_Validasi(), line.isEmpty());
        QCOMPARE(t->prompter().texts(), line.isEmpty() ? QStringList() : QStringList{line});
        if (!line.isEmpty())
            QCOMPARE(t->prompter().shown.first().kind, Prompter::Kind::Warning);
    }

    void twoMissingFieldsGiveOneBoxAndTheLaterHasTheFocus() {
        SampleWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fillAll(w);
        w.nama->clear();
        w.alamat->clear();
        w.catatan->setFocus();
        QVERIFY(!w.Cek_Validasi());
        // Two blank fields give a single box with both lines, in field order.
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Nama masih kosong !\r\nAlamat masih kosong !\r\n")});
        // Focus ends on alamat, the later of the two blank fields, not on catatan where it was.
        QCOMPARE(QApplication::focusWidget(), w.alamat);
    }

    void enterMovesOnAndEscapeAsksBeforeClosing() {
        SampleWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.nama->setFocus();
        QTest::keyClicks(w.nama, QStringLiteral("Budi"));
        // Return moves focus to the next field.
        QTest::keyClick(w.nama, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.alamat);

        w.allowClose = false;
        // Escape goes through FormCloseQuery. A refusal keeps the window open; an allowed close
        // rejects the dialog.
        QTest::keyClick(w.alamat, Qt::Key_Escape);
        QCOMPARE(w.closeQueries, 1);
        QVERIFY(w.isVisible());
        w.allowClose = true;
        QTest::keyClick(w.alamat, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void enterClicksTheDefaultButton() {
        SampleWindow w(t->dm());
        auto* ok = new QPushButton(QStringLiteral("OK"), &w);
        int clicks = 0;
        connect(ok, &QPushButton::clicked, [&] { ++clicks; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.nama->setFocus();
        // Once a default button exists, Return clicks it exactly once. Focus then stays on nama
        // instead of moving on.
        ok->setDefault(true);
        QTest::keyClick(w.nama, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QCOMPARE(QApplication::focusWidget(), w.nama);
    }

    void storedCustomisationOnlyWhenLoaded_data() {
        QTest::addColumn<QString>("loaded");
        QTest::newRow("loaded Y") << "Y";
        QTest::newRow("loaded N") << "N";
    }
    void storedCustomisationOnlyWhenLoaded() {
        QFETCH(QString, loaded);
        // The stored row uses one key for each kind of change: the caption, a required tag, a
        // hint, a grid header and a column width. Only loaded Y applies them.
        t->exec(QStringLiteral("INSERT INTO label_form (nama_form, file_label, loaded) VALUES ('fr_Sample', "
                               "'[fr_Sample]\r\nLabel1=Nama Debitur\r\ntag_alamat=0\r\nhint_nama=Nama Lengkap\r\n"
                               "grid_nama_nasabah=Nama Debitur\r\nwidth_no_rekening=140\r\n', '") +
                loaded + QStringLiteral("')"));
        SampleWindow w(t->dm());
        const bool applied = loaded == QLatin1String("Y");
        QCOMPARE(w.caption->text(), applied ? QStringLiteral("Nama Debitur") : QStringLiteral("Nama Nasabah"));
        QCOMPARE(ui::FieldTag(w.alamat), applied ? 0 : 1);
        QCOMPARE(ui::FieldHint(w.nama), applied ? QStringLiteral("Nama Lengkap") : QStringLiteral("Nama"));
        QCOMPARE(w.model.headerData(1, Qt::Horizontal).toString(),
                 applied ? QStringLiteral("Nama Debitur") : QStringLiteral("Nama"));
        // Only the 140 width is compared, since the width without a customisation is whatever the
        // header chose.
        QCOMPARE(w.grid->horizontalHeader()->sectionSize(0) == 140, applied);
        // A field without a display name gets its own name when a customisation applies.
        QCOMPARE(ui::FieldHint(w.catatan), applied ? QStringLiteral("catatan") : QString());
    }

    void anAdministratorsOpeningPrunesToWhatDiffers() {
        t->exec(QStringLiteral("INSERT INTO label_form (nama_form, file_label, loaded) VALUES ('fr_Sample', "
                               "'[fr_Sample]\r\nLabel1=Nama Nasabah\r\nhint_nama=Nama Lengkap\r\n', 'Y')"));
        { SampleWindow staf(t->dm()); }
        // Opening as staf leaves the stored row untouched, with Label1 still in it.
        QVERIFY(t->value(QStringLiteral("SELECT file_label FROM label_form")).contains(QStringLiteral("Label1")));
        t->session().UserLogin = QStringLiteral("admin");
        SampleWindow w(t->dm());
        // Opening as admin removes Label1, keeps hint_nama, stores an empty user and keeps loaded
        // as Y.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(file_label,'|',user,'|',loaded) FROM label_form")),
                 QStringLiteral("[fr_Sample]\r\nhint_nama=Nama Lengkap\r\n||Y"));
    }

    void rightClickChangesForAdministratorsOnly() {
        t->exec(QStringLiteral("INSERT INTO label_form (nama_form, file_label, loaded) VALUES ('fr_Sample', "
                               "'[fr_Sample]\r\nhint_alamat=Alamat Rumah\r\n', 'N')"));
        SampleWindow w(t->dm());
        t->prompter().inputs = {QStringLiteral("Nama Debitur")};
        rightClick(w.caption);
        // For staf, the right-click neither changes the caption nor takes a queued input, so
        // inputs still holds one entry.
        QCOMPARE(w.caption->text(), QStringLiteral("Nama Nasabah"));
        QCOMPARE(t->prompter().inputs.size(), 1);

        t->session().UserLogin = QStringLiteral("admin");
        rightClick(w.caption);
        QCOMPARE(w.caption->text(), QStringLiteral("Nama Debitur"));
        // On a field, the inputs are taken in order: first the tag, here "0", then the hint.
        t->prompter().inputs = {QStringLiteral("0"), QStringLiteral("Nama Lengkap")};
        rightClick(w.nama);
        QCOMPARE(ui::FieldTag(w.nama), 0);
        QCOMPARE(ui::FieldHint(w.nama), QStringLiteral("Nama Lengkap"));
        // On the grid, one input is taken per column. nullopt leaves the second header at "Nama".
        t->prompter().inputs = {QStringLiteral("No. Rek"), std::nullopt};
        rightClick(w.grid->viewport());
        QCOMPARE(w.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("No. Rek"));
        // The edit starts from the stored row although it is not loaded; loaded stays.
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(file_label,'|',user,'|',loaded) FROM label_form")),
                 QStringLiteral("[fr_Sample]\r\nhint_alamat=Alamat Rumah\r\nLabel1=Nama Debitur\r\ntag_nama=0\r\n"
                                "hint_nama=Nama Lengkap\r\ngrid_no_rekening=No. Rek\r\ngrid_nama_nasabah=Nama\r\n"
                                "||N"));
    }
};

MIREL_TEST(FormTemplateTest)
#include "tst_formtemplate.moc"
