/*
 * The Form 0000 window, built from a fixed table of tabs and groups instead of the declaration's
 * page numbers. Each column's control comes from its Form 0000 declaration: a yes/no combo for
 * columns with choices, a checkbox for small integers, a date edit, or a line edit for text and
 * amounts, with code columns getting a lookup row. The bank code box is kept outside the values
 * map. The tag goes to 1 on user changes and to 2 on a passed save, and OpenForm0000 writes the
 * values only at 2.
 */
#include "ui/forms/Form0000Window.h"

#include "core/base/Prompter.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"
#include "core/forms/CodeChecks.h"
#include "core/forms/DisplayFormat.h"
#include "ui/forms/FieldControls.h"
#include "core/forms/FormCatalog.h"
#include "ui/lookup/LookupDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirel::ui {

using forms::ColumnDecl;
using forms::ColumnType;

namespace {

struct Group {
    const char* title;
    // Columns appear in their group in the order listed.
    std::initializer_list<const char*> columns; // "sandi_bank" is the bank code box, not stored
};

struct Tab {
    const char* title;
    std::initializer_list<Group> groups;
};

// Groups fill each tab's grid two per row, left then right.
const Tab kTabs[] = {
    {"Data Pokok",
     {{"Data Pokok",
       {"sandi_bank", "nama_bpr", "alamat_bpr", "dati2_bpr", "no_telp", "npwp", "email", "wilayah_kerja_ojk",
        "situs_web", "bonus_tahunan", "nilai_nominal_per_saham", "flag_ebanking", "flag_penawaran_saham"}},
      {"Penanggung Jawab Penyusun Laporan",
       {"penanggung_jawab_nama", "penanggung_jawab_bagian", "penanggung_jawab_no_telp", "penanggung_jawab_email"}},
      {"Deviden yang Dibayar", {"dividen_nominal", "dividen_tahun"}},
      {"Ultimate Share Holder",
       {"nama_ultimate_shareholder1", "nama_ultimate_shareholder2", "nama_ultimate_shareholder3",
        "nama_ultimate_shareholder4", "nama_ultimate_shareholder5", "nama_ultimate_shareholder6",
        "nama_ultimate_shareholder7", "nama_ultimate_shareholder8", "nama_ultimate_shareholder9",
        "nama_ultimate_shareholder10"}}}},
    {"Informasi",
     {{"Informasi Audit Laporan Tahunan",
       {"flag_audit_kap", "informasi_audit_nama_kap", "informasi_audit_pemerikasaan", "informasi_audit_nama_ap",
        "informasi_audit_no_sttd_kap", "informasi_audit_no_sttd_ap"}},
      {"Informasi Perubahan Kepemilikkan", {"perubahan_kepemilikan_no_akta_rups", "perubahan_kepemilikan_tgl_rups"}}}},
    {"Penyelenggara",
     {{"Penyelenggara Teknologi Informasi", {"flag_penyelenggara_ti", "penyelenggara_ti_npwp", "penyelenggara_ti_nama"}},
      {"Penyelenggara Laku Pandai", {"flag_laku_pandai", "laku_pandai_jumlah_agen"}}}},
};

// Assumes the catalogue has form "0000" and dereferences the result unchecked.
const forms::FormDecl& form0000() { return *forms::FindForm(QStringLiteral("0000")); }

QString amountText(const ColumnDecl& c, const QString& value) {
    const auto d = Decimal::parse(value);
    // Text that does not parse as a decimal is shown as it is.
    return d ? forms::FormatAmount(*d, QString::fromUtf8(c.format)) : value;
}

} // namespace

Form0000Window::Form0000Window(DataModule& dm, const forms::BasicInformation& row, int reportKind, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_FormMirel0000"), parent),
      sandiBank_(new QLineEdit(this)), reportKind_(reportKind) {
    setWindowTitle(QStringLiteral("Form 0000 - Informasi Pokok BPR Pelapor"));
    sandiBank_->setMaxLength(forms::kSandiBankWidth);
    MarkField(sandiBank_, QStringLiteral("sandi_bank"), QStringLiteral("Sandi Bank"), true);
    // The bank code reaches changed too, so editing it alone marks the window changed.
    connect(sandiBank_, &QLineEdit::textChanged, this, &Form0000Window::changed);
    controls_.insert(QStringLiteral("sandi_bank"), sandiBank_);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    for (const Tab& tab : kTabs) {
        auto* page = new QWidget(tabs);
        auto* grid = new QGridLayout(page);
        int at = 0;
        for (const Group& g : tab.groups) {
            auto* box = new QGroupBox(QString::fromUtf8(g.title), page);
            auto* form = new QFormLayout(box);
            for (const char* column : g.columns) {
                const QString name = QString::fromUtf8(column);
                QWidget* w = build(name);
                const ColumnDecl* c = form0000().findColumn(column);
                // Checkboxes already carry their caption as their own text, so their row has no
                // label.
                if (qobject_cast<QCheckBox*>(w))
                    form->addRow(QString(), w);
                else
                    form->addRow(c ? QString::fromUtf8(c->caption) : QStringLiteral("Sandi Bank"), w);
            }
            // Groups 0, 1 and 2 land at (0,0), (0,1) and (1,0).
            grid->addWidget(box, at / 2, at % 2);
            ++at;
        }
        // A stretching empty row below the last group keeps the boxes at the top of the page.
        grid->setRowStretch(grid->rowCount(), 1);
        tabs->addTab(page, QString::fromUtf8(tab.title));
    }

    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = NewSaveCancel(this, &save, &cancel);
    // Without save permission the window still opens for viewing, with only Cancel showing.
    save->setVisible(forms::BasicInformationSaveAllowed(dm));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &Form0000Window::save);
    connect(cancel, &QPushButton::clicked, this, &Form0000Window::reject);

    // The accountant's adjustment needs the audit details.
    for (const QString& column : forms::AuditFieldsRequired(reportKind))
        SetFieldTag(controls_.value(column), 1);

    // While the values load, changed leaves the tag alone.
    filling_ = true;
    sandiBank_->setText(row.sandiBank);
    setValues(row.values);
    filling_ = false;
    // The two code fields get their descriptions. Since the window is not showing yet, an unknown
    // code does not take focus here.
    for (const char* code : {"dati2_bpr", "wilayah_kerja_ojk"})
        leaveCode(*form0000().findColumn(code), qobject_cast<QLineEdit*>(controls_.value(QString::fromUtf8(code))));
    // Resets to untouched whatever ran during construction, so closing right away asks nothing.
    tag_ = 0;
    FormCreate();
}

Form0000Window::~Form0000Window() = default;

QWidget* Form0000Window::build(const QString& column) {
    if (column == QLatin1String("sandi_bank"))
        return sandiBank_;
    // Every column in the table other than sandi_bank must be declared in Form 0000.
    const ColumnDecl& c = *form0000().findColumn(column.toUtf8().constData());
    const QString hint = QString::fromUtf8(c.caption);
    QWidget* w = nullptr;
    // Index 0 of the combo stands for yes and any other index for no; see setValues and values.
    if (!c.choices.empty()) {
        auto* choice = new QComboBox(this);
        for (const char* caption : c.choices)
            choice->addItem(QString::fromUtf8(caption));
        connect(choice, &QComboBox::currentIndexChanged, this, &Form0000Window::changed);
        w = choice;
    } else if (c.type == ColumnType::SmallInt) {
        auto* box = new QCheckBox(hint, this);
        connect(box, &QCheckBox::toggled, this, &Form0000Window::changed);
        w = box;
    } else if (c.type == ColumnType::Date) {
        QDateEdit* d = NewDateEdit(this);
        connect(d, &QDateEdit::dateChanged, this, &Form0000Window::changed);
        w = d;
    } else {
        auto* e = new QLineEdit(this);
        if (c.type == ColumnType::Text) {
            e->setMaxLength(c.width);
            SetTextCase(e, c.textCase);
        } else {
            e->setAlignment(Qt::AlignRight);
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
            MarkCurrency(e);
        }
        connect(e, &QLineEdit::textChanged, this, &Form0000Window::changed);
        // The composite row is what gets placed, but the edit is registered and marked, so values
        // are read from the edit itself.
        w = *c.codeTable ? codeField(c, e) : e;
        MarkField(e, column, hint, c.required);
        controls_.insert(column, e);
        return w;
    }
    MarkField(w, column, hint, c.required);
    controls_.insert(column, w);
    return w;
}

QWidget* Form0000Window::codeField(const ColumnDecl& c, QLineEdit* edit) {
    const CodeField field = NewCodeField(this, edit, QString::fromUtf8(c.name), 80);
    QLineEdit* name = field.name;
    QToolButton* pick = field.pick;
    names_.insert(QString::fromUtf8(c.name), name);
    // The declaration is captured by reference, so Form 0000's declaration must outlive the
    // window.
    connect(edit, &QLineEdit::editingFinished, this, [this, &c, edit] { leaveCode(c, edit); });
    connect(pick, &QToolButton::clicked, this, [this, &c, edit, name] {
        const auto picked = PickReferenceCode(this->dm(), QString::fromUtf8(c.codeTable), QString::fromUtf8(c.codeName),
                                              {}, forms::IsRegulatorList(c), this, forms::CodeKeyColumn(c));
        if (!picked)
            return;
        edit->setText(picked->sandi);
        name->setText(picked->keterangan);
        // Marks the window changed even if the picked code equals the one already typed.
        changed();
    });
    return field.box;
}

// An unknown code warns and keeps the focus; it does not block the save.
void Form0000Window::leaveCode(const ColumnDecl& c, QLineEdit* edit) {
    // An empty code is allowed and its name box is left as it was.
    if (edit->text().trimmed().isEmpty())
        return;
    if (!forms::CheckCode(dm(), c, edit->text())) {
        if (isVisible())
            edit->setFocus();
        return;
    }
    // The name box is filled only after the code is found in its table.
    names_.value(QString::fromUtf8(c.name))->setText(forms::CodeDescription(dm(), c, edit->text()));
}

void Form0000Window::setValues(const forms::RecordValues& values) {
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        // The bank code is set by the constructor from the row, not from values.
        if (it.key() == QLatin1String("sandi_bank"))
            continue;
        const QString v = values.value(it.key());
        const ColumnDecl& c = *form0000().findColumn(it.key().toUtf8().constData());
        if (auto* choice = qobject_cast<QComboBox*>(*it))
            choice->setCurrentIndex(v == QLatin1String(forms::kFlagYes) ? 0 : 1);
        else if (auto* box = qobject_cast<QCheckBox*>(*it))
            box->setChecked(v == QLatin1String(forms::kFlagYes));
        else if (auto* d = qobject_cast<QDateEdit*>(*it))
            SetDateText(d, v);
        else if (auto* e = qobject_cast<QLineEdit*>(*it))
            e->setText(c.type == ColumnType::Text ? v : amountText(c, v));
    }
}

std::optional<forms::RecordValues> Form0000Window::savedValues() const {
    return tag_ == 2 ? std::optional(values()) : std::nullopt;
}

forms::RecordValues Form0000Window::values() const {
    forms::RecordValues out;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (it.key() == QLatin1String("sandi_bank"))
            continue;
        const auto flag = [](bool on) { return QString::fromLatin1(on ? forms::kFlagYes : forms::kFlagNo); };
        if (auto* choice = qobject_cast<QComboBox*>(*it))
            out.insert(it.key(), flag(choice->currentIndex() == 0));
        else if (auto* box = qobject_cast<QCheckBox*>(*it))
            out.insert(it.key(), flag(box->isChecked()));
        else if (auto* d = qobject_cast<QDateEdit*>(*it))
            out.insert(it.key(), DateText(d));
        else if (auto* e = qobject_cast<QLineEdit*>(*it))
            out.insert(it.key(), form0000().findColumn(it.key().toUtf8().constData())->type == ColumnType::Text
                                     ? e->text()
                                     : QString(e->text()).remove(QLatin1Char(',')));
    }
    return out;
}

void Form0000Window::changed() {
    // Changes made while filling do not count, so the tag reflects user edits only.
    if (!filling_)
        tag_ = 1;
}

void Form0000Window::save() {
    // The text length check runs on the values before the template validation; the bank code is
    // not among those values.
    if (!forms::BasicInformationTextsFit(dm(), values()) || !Cek_Validasi())
        return;
    tag_ = 2;
    accept();
}

bool Form0000Window::FormCloseQuery() {
    // Only unsaved changes (tag 1) ask before closing.
    return tag_ != 1 || ShowMessageKind(dm().prompter(), 3, QStringLiteral("Batalkan perubahan data ?"));
}

void OpenForm0000(DataModule& dm, int reportKind, const QString& institutionCode, QWidget* parent) {
    // Modal: closing at tag 0 or 1 writes nothing, and a save writes the values of the window's
    // controls.
    Form0000Window w(dm, forms::LoadBasicInformation(dm, institutionCode), reportKind, parent);
    w.exec();
    if (const auto saved = w.savedValues())
        forms::SaveBasicInformation(dm, *saved);
}

} // namespace mirel::ui
