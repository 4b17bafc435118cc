/*
 * Lists the rows of a simple code table (code, name, active flag) through a CodeTableEditor, and
 * lets the user add or edit a row in an in-window panel, or pick one. The editor holds the search
 * text, the active-only filter and the sort column; each change to these calls reload(), which
 * re-reads rows_ from the editor and rebuilds the grid. add() and edit() fill the panel through
 * openPanel(), which disables the list controls. Only closePanel() re-enables them, after a
 * successful save() or a confirmed cancel(). changed_ records typing in the panel and feeds both
 * the cancel and the close confirmations.
 */
#include "ui/lookup/TemplateMasterDataWindow.h"

#include "core/base/Prompter.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"
#include "ui/lookup/LookupGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {
constexpr int kNameLength = 30;
}

TemplateMasterDataWindow::TemplateMasterDataWindow(DataModule& dm, const TemplateMasterDataSetup& setup,
                                                   QWidget* parent)
    : LookupWindow(dm,
                   {.objectName = QStringLiteral("fr_TemplateMasterData"),
                    .title = setup.caption,
                    .searchName = QStringLiteral("ed_cari"),
                    .columns = {{QStringLiteral("Kode"), QStringLiteral("kode")},
                                {setup.table.nameLabel, QStringLiteral("nama")},
                                {QStringLiteral("Flag Aktif"), QStringLiteral("flg_aktif")}},
                    .size = QSize(480, 420),
                    .typingReplacesSearch = true},
                   parent),
      editor_(dm, setup.table), activeOnly_(new QCheckBox(QStringLiteral("Flag Aktif"), this)),
      tambah_(new QPushButton(QStringLiteral("Tambah"), this)), edit_(new QPushButton(QStringLiteral("Edit"), this)),
      pilih_(new QPushButton(QStringLiteral("Pilih"), this)), close_(new QPushButton(QStringLiteral("&Close"), this)),
      panel_(new QGroupBox(this)), nameLabel_(new QLabel(setup.table.nameLabel, panel_)),
      code_(new QLineEdit(panel_)), name_(new QLineEdit(panel_)), active_(new QCheckBox(QStringLiteral("Aktif"), panel_)),
      save_(new QPushButton(QStringLiteral("Save"), panel_)), cancel_(new QPushButton(QStringLiteral("Cancel"), panel_)) {
    activeOnly_->setObjectName(QStringLiteral("chk_flag_aktif"));
    // This runs before the toggled connection below exists, so the initial check does not reach
    // editor_.
    activeOnly_->setChecked(true);
    searchRow()->addWidget(activeOnly_);
    setTabOrder(searchField(), activeOnly_);
    setTabOrder(activeOnly_, grid());
    QHeaderView* header = grid()->horizontalHeader();
    // Clickable titles emit sectionClicked, which is wired to sortByColumn further down.
    header->setSectionsClickable(true);
    header->resizeSection(0, 70);
    header->resizeSection(2, 80);
    // Resizing the window widens or narrows the name column alone.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    tambah_->setObjectName(QStringLiteral("bt_tambah"));
    edit_->setObjectName(QStringLiteral("bt_edit"));
    pilih_->setObjectName(QStringLiteral("bt_pilih"));
    // Callers that only edit, such as New Group, pass showPick false.
    pilih_->setVisible(setup.showPick);
    close_->setObjectName(QStringLiteral("bt_close"));

    panel_->setObjectName(QStringLiteral("pn_edit"));
    auto* codeLabel = new QLabel(QStringLiteral("Kode"), panel_);
    codeLabel->setObjectName(QStringLiteral("Label2"));
    nameLabel_->setObjectName(QStringLiteral("Label3"));
    MarkField(code_, QStringLiteral("kode"), QStringLiteral("Kode"));
    MarkField(name_, QStringLiteral("nama"), setup.table.nameLabel);
    name_->setMaxLength(kNameLength);
    active_->setObjectName(QStringLiteral("flg_aktif"));
    save_->setObjectName(QStringLiteral("bt_save"));
    cancel_->setObjectName(QStringLiteral("bt_cancel"));
    auto* form = new QFormLayout;
    form->addRow(codeLabel, code_);
    form->addRow(nameLabel_, name_);
    form->addRow(QString(), active_);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(save_);
    panelButtons->addWidget(cancel_);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->addLayout(form);
    panelLayout->addLayout(panelButtons);
    // The panel stays hidden until openPanel() shows it.
    panel_->hide();

    addPanel(panel_);
    buttonRow()->addWidget(tambah_);
    buttonRow()->addWidget(edit_);
    buttonRow()->addStretch();
    buttonRow()->addWidget(pilih_);
    buttonRow()->addWidget(close_);

    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // The text goes into editor_ before reload() runs, because reload() reads only what
        // editor_ holds.
        editor_.setSearch(text);
        reload();
    });
    connect(activeOnly_, &QCheckBox::toggled, this, [this](bool on) {
        editor_.setActiveOnly(on);
        reload();
    });
    connect(header, &QHeaderView::sectionClicked, this, &TemplateMasterDataWindow::sortByColumn);
    connect(grid(), &QTableView::doubleClicked, this, [this] {
        // Double click opens the panel only when the Edit button itself could be used.
        if (edit_->isVisible() && edit_->isEnabled())
            edit();
    });
    connect(tambah_, &QPushButton::clicked, this, &TemplateMasterDataWindow::add);
    connect(edit_, &QPushButton::clicked, this, &TemplateMasterDataWindow::edit);
    connect(pilih_, &QPushButton::clicked, this, &TemplateMasterDataWindow::pick);
    connect(close_, &QPushButton::clicked, this, &TemplateMasterDataWindow::reject);
    connect(save_, &QPushButton::clicked, this, &TemplateMasterDataWindow::save);
    connect(cancel_, &QPushButton::clicked, this, &TemplateMasterDataWindow::cancel);
    // textEdited fires only for user typing, not for setText, so openPanel() filling the fields
    // does not count as a change.
    connect(code_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(name_, &QLineEdit::textEdited, this, [this] { changed_ = true; });

    FormCreate();
    editor_.open(); // as a click on the code column's title
    reload();
}

void TemplateMasterDataWindow::reload() {
    try {
        rows_ = editor_.read();
    } catch (const db::DbError& e) {
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
    QList<QStringList> shown;
    shown.reserve(rows_.size());
    for (const CodeRow& r : rows_)
        shown << QStringList{r.kode, r.nama, QString::number(r.flg_aktif)};
    model()->setRows(std::move(shown));
    const QString column = editor_.sort().column;
    // The editor's sort column name maps to a grid column: "kode" gives 0, "nama" gives 1, and any
    // other name gives 2.
    model()->setSortColumn(column == QLatin1String("kode") ? 0 : column == QLatin1String("nama") ? 1 : 2);
    MoveToRow(grid(), 0);
}

void TemplateMasterDataWindow::sortByColumn(int column) {
    // editor_ decides the new order from the clicked index; the grid shows it only after the
    // re-read.
    editor_.clickColumn(column);
    reload();
}

void TemplateMasterDataWindow::openPanel(CodeEntryMode mode, const CodeRow& row) {
    mode_ = mode;
    // The code as opened is kept apart from the field, so save() receives both the original code
    // and whatever is now typed.
    originalCode_ = row.kode;
    code_->setText(row.kode);
    // In Add mode the code field is read-only, so the code prepared by nextCode() is the one
    // saved.
    code_->setReadOnly(mode == CodeEntryMode::Add);
    name_->setText(row.nama);
    active_->setChecked(row.flg_aktif == 1);
    // changed_ is reset after the fields are filled, so only later typing counts.
    changed_ = false;
    // While the panel is open the list controls are disabled, so rows_ and the current row cannot
    // change under it.
    for (QWidget* w : std::initializer_list<QWidget*>{grid(), searchField(), activeOnly_, tambah_, edit_, pilih_})
        w->setEnabled(false);
    panel_->show();
    name_->setFocus(Qt::OtherFocusReason);
}

void TemplateMasterDataWindow::closePanel() {
    code_->clear();
    name_->clear();
    // Clearing changed_ here means a later close does not ask about edits that were already saved
    // or dropped.
    changed_ = false;
    panel_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{grid(), searchField(), activeOnly_, tambah_, edit_, pilih_})
        w->setEnabled(true);
    grid()->setFocus(Qt::OtherFocusReason);
}

void TemplateMasterDataWindow::add() {
    try {
        // A new row starts with an empty name and the active flag set. If nextCode() throws, the
        // panel is never opened.
        openPanel(CodeEntryMode::Add, CodeRow{editor_.nextCode(), QString(), 1});
    } catch (const db::DbError& e) {
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
}

void TemplateMasterDataWindow::edit() {
    // editor_ decides what an empty list means; the method simply stops when the check fails.
    if (!editor_.checkHasRows(int(rows_.size())))
        return;
    // With no current row (-1) the first row is used. QList::value gives a default-constructed
    // CodeRow for an index out of range.
    const int row = qMax(0, CurrentRow(grid()));
    openPanel(CodeEntryMode::Edit, rows_.value(row));
}

void TemplateMasterDataWindow::save() {
    try {
        // A false result keeps the panel open with focus on the name field. A DbError also keeps
        // it open, after showing the message.
        if (!editor_.save(mode_, code_->text(), name_->text(), active_->isChecked(), originalCode_)) {
            name_->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const db::DbError& e) {
        ShowMessageKind(dm().prompter(), 2, e.message());
        return;
    }
    closePanel();
    reload();
    // After saving, the grid moves to the row LocateCodeName finds for the search text, or to row
    // 0 when the result is negative.
    MoveToRow(grid(), qMax(0, LocateCodeName(rows_, searchField()->text())));
}

void TemplateMasterDataWindow::cancel() {
    // The panel closes only when ConfirmCancelCodeEntry agrees, given whether anything was typed.
    if (ConfirmCancelCodeEntry(dm(), changed_))
        closePanel();
}

void TemplateMasterDataWindow::pick() {
    const int row = CurrentRow(grid());
    // Any row outside rows_, including -1 for no selection, leaves the dialog open.
    if (row < 0 || row >= rows_.size())
        return;
    picked_ = rows_[row];
    status_ = 2;
    accept();
}

// The close is allowed or refused by ConfirmCloseCodeEditor, which is told whether the panel holds
// typed changes.
bool TemplateMasterDataWindow::FormCloseQuery() { return ConfirmCloseCodeEditor(dm(), changed_); }

} // namespace mirel::ui
