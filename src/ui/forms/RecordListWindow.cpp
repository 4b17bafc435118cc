/*
 * Shows a form's records in a grid through a styling proxy over forms::RecordList's model, with an
 * optional office box, entry buttons, the form's extra buttons, an optional entry panel, a totals
 * label and an optional reconciliation panel. The RecordList holds the data and does the work. The
 * window turns presses into its calls, then redraws through refresh(), which reloads, shows and
 * checks totals, or through showTotals() alone after an add, edit or delete. Long runs disable the
 * button bar and drive sGauge1 through BarProgress. Konsol mode locks the office box and the entry
 * and import buttons.
 */
#include "ui/forms/RecordListWindow.h"

#include "core/forms/Corrections.h"
#include "ui/forms/ReconciliationPanel.h"
#include "ui/forms/ErrorList.h"
#include "ui/forms/ListButtonWindows.h"
#include "ui/forms/ExcelLoadRun.h"
#include "ui/forms/TextImportRun.h"
#include "core/excel/ListExport.h"
#include "ui/common/OpenWrittenFile.h"

#include "ui/common/BarProgress.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "ui/forms/EntryFields.h"
#include "ui/forms/EntryWindow.h"
#include "ui/forms/GridColumns.h"
#include "ui/forms/GridStyle.h"
#include "core/forms/RecordStatements.h"
#include "core/sheetload/ExcelLoad.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {

// Characters of a search key shown whole, and QLineEdit's own margin beside its text.
constexpr int kSearchChars = 20;
constexpr int kLineEditMargin = 2;

// With autoDefault off, a button does not become the dialog's default when it takes focus, so
// Enter in a field is not turned into a click on it.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

RecordListWindow::RecordListWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_FormMirel") + QString::fromUtf8(form.code), parent),
      list_(std::make_unique<forms::RecordList>(dm, form, reportDate)), grid_(new QTableView(this)),
      totals_(new QLabel(this)), buttonBar_(new QWidget(this)) {
    setWindowTitle(QString::fromUtf8(form.caption));
    resize(1280, 720); // bounded by the screen in FormCreate
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    auto* proxy = new GridStyleProxy(dm.session(), this);
    proxy->setSourceModel(&list_->model());
    grid_->setModel(proxy);
    SetUpFormGrid(grid_, dm.session());
    SetUpGridColumns(grid_);
    totals_->setObjectName(QStringLiteral("panel_total"));

    auto* bar = new QHBoxLayout(buttonBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    add_ = makeButton(buttonBar_, QStringLiteral("bt_tambah"), QStringLiteral("Tambah"));
    edit_ = makeButton(buttonBar_, QStringLiteral("bt_edit"), QStringLiteral("Edit"));
    delete_ = makeButton(buttonBar_, QStringLiteral("bt_delete"), QStringLiteral("&Delete"));
    for (QPushButton* b : {add_, edit_, delete_})
        bar->addWidget(b);
    // The form's extra buttons are appended after Delete and before the stretch, so Close stays at
    // the far right.
    for (const forms::ListButton& b : forms::RecordHooksOf(form).buttons)
        addButton(b);
    bar->addStretch();
    auto* close = makeButton(buttonBar_, QStringLiteral("bt_close"), QStringLiteral("&Close"));
    bar->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(form.caption), this);
    title->setObjectName(QStringLiteral("judul"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    // officeBox_ stays null when the list has no office box, and every later use of it checks for
    // null first.
    if (list_->hasOfficeBox()) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Kode Cabang"), this);
        officeBox_ = new QComboBox(this);
        officeBox_->setObjectName(QStringLiteral("cb_kantor"));
        label->setBuddy(officeBox_);
        // offices_ keeps the offices in the box's order, so an index from the box maps straight to
        // an office in officeChosen and showRow.
        offices_ = list_->offices();
        for (const Office& o : std::as_const(offices_))
            officeBox_->addItem(o.text(), o.kodeKantor);
        // findData gives -1 when the list's office is not in the box, which leaves the box with no
        // selection.
        officeBox_->setCurrentIndex(officeBox_->findData(list_->office().kodeKantor));
        row->addWidget(label);
        row->addWidget(officeBox_);
        row->addStretch();
        layout->addLayout(row);
        // activated fires only on a user's choice and not on setCurrentIndex, so showRow calls
        // officeChosen itself.
        connect(officeBox_, &QComboBox::activated, this, &RecordListWindow::officeChosen);
    }
    layout->addWidget(grid_, 1);
    // The pulls and Import TXT report here.
    errors_ = new ErrorList(this);
    layout->addWidget(errors_);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("sGauge1"));
    gauge_->hide();
    layout->addWidget(gauge_);

    // GroupPanel forms edit in a panel under the grid instead of an EntryWindow. A non-null panel_
    // marks this mode for addRow, editRow and FormCloseQuery.
    if (form.edit == forms::EditStyle::GroupPanel) {
        panel_ = new QGroupBox(this);
        panel_->setObjectName(QStringLiteral("gb_entry"));
        auto* pl = new QVBoxLayout(panel_);
        panelFields_ = new EntryFields(*list_, panel_);
        pl->addWidget(panelFields_);
        auto* pb = new QHBoxLayout;
        pb->addStretch();
        auto* save = makeButton(panel_, QStringLiteral("bt_save"), QStringLiteral("&Save"));
        auto* cancel = makeButton(panel_, QStringLiteral("bt_cancel"), QStringLiteral("&Cancel"));
        pb->addWidget(save);
        pb->addWidget(cancel);
        pl->addLayout(pb);
        layout->addWidget(panel_);
        panel_->hide();
        // Any field change marks the panel dirty, so closing it asks before discarding.
        connect(panelFields_, &EntryFields::changed, this, [this] { panelChanged_ = true; });
        connect(save, &QPushButton::clicked, this, &RecordListWindow::savePanel);
        connect(cancel, &QPushButton::clicked, this, &RecordListWindow::closePanel);
    }
    // The totals label is hidden when the form declares no totals, but showTotals still fills it.
    if (!forms::RecordHooksOf(form).totals.empty())
        layout->addWidget(totals_);
    else
        totals_->hide();
    if (const forms::ReconciliationDecl* recon = forms::ReconciliationOf(form)) {
        reconciliation_ = new ReconciliationPanel(*recon, this);
        layout->addWidget(reconciliation_);
    }
    layout->addWidget(buttonBar_);

    // Tambah, Edit and Delete only with the user's rights; in-grid forms have none of them.
    const bool inGrid = form.edit == forms::EditStyle::InGrid;
    rights_ = inGrid ? forms::RecordList::Rights{} : list_->rights();
    add_->setVisible(rights_.add);
    edit_->setVisible(rights_.edit);
    delete_->setVisible(rights_.remove);
    // In-grid forms edit cells directly, where a double click, the edit key or any typed key opens
    // the editor. Every other form never edits in the grid.
    if (inGrid) {
        list_->editInGrid();
        grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    } else {
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    connect(add_, &QPushButton::clicked, this, &RecordListWindow::addRow);
    connect(edit_, &QPushButton::clicked, this, &RecordListWindow::editRow);
    connect(delete_, &QPushButton::clicked, this, &RecordListWindow::deleteRow);
    connect(close, &QPushButton::clicked, this, &RecordListWindow::reject);
    // A double click opens Edit only outside in-grid and konsol modes, and only when editing is
    // allowed and Edit is enabled.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (list_->form().edit == forms::EditStyle::InGrid || list_->konsol())
            return;
        if (list_->editAllowed() && edit_->isEnabled())
            editRow();
    });
    // FormCreate runs last, once every widget exists.
    FormCreate();
}

RecordListWindow::~RecordListWindow() {
    // The grid is detached while list_ still exists. list_ is destroyed with the members, before
    // the base class deletes the child proxy and grid.
    grid_->setModel(nullptr);
}

// The handler is chosen in order: none for inert buttons, then a declared action, a known window,
// then by name, and otherwise a "not available" message. A button with no caption is captioned
// "Cari".
void RecordListWindow::addButton(const forms::ListButton& b) {
    const QString caption = QString::fromUtf8(b.caption);
    auto* button = makeButton(buttonBar_, QString::fromUtf8(b.name), caption.isEmpty() ? QStringLiteral("Cari") : caption);
    static_cast<QHBoxLayout*>(buttonBar_->layout())->addWidget(button);
    if (b.inert)
        return;
    const QString name = QString::fromUtf8(b.name);
    if (b.action) {
        const auto action = b.action;
        // The button is disabled while its action runs, so a second click cannot start it again.
        // The list is refreshed only when the action reports a change.
        connect(button, &QPushButton::clicked, this, [this, button, action] {
            button->setEnabled(false);
            const bool changed = action(*list_);
            button->setEnabled(true);
            if (changed)
                refresh();
        });
    } else if (b.window && KnowsListButtonWindow(QString::fromUtf8(b.window))) {
        const QString window = QString::fromUtf8(b.window);
        connect(button, &QPushButton::clicked, this, [this, window] { OpenListButtonWindow(dm(), window, this); });
    } else if (name == QLatin1String("bt_refresh")) {
        connect(button, &QPushButton::clicked, this, &RecordListWindow::refresh);
    } else if (name == QLatin1String("bt_import") && list_->hasImport()) {
        connect(button, &QPushButton::clicked, this, [this] { runImport(false); });
    } else if (name == QLatin1String("bt_import_all") && list_->hasImport()) {
        connect(button, &QPushButton::clicked, this, [this] { runImport(true); });
    } else if (name == QLatin1String("bt_import_text")) {
        connect(button, &QPushButton::clicked, this, [this] {
            if (ImportTextIntoForm(dm(), list_->form(), gauge_, errors_))
                refresh();
        });
    } else if (const forms::CorrectionDecl* correction = forms::FindCorrection(list_->form(), name)) {
        connect(button, &QPushButton::clicked, this, [this, correction] { runCorrection(*correction); });
    } else if (name == QLatin1String("bt_export") && excel::ListExportOf(list_->form())) {
        connect(button, &QPushButton::clicked, this, &RecordListWindow::exportList);
    } else if (name == QLatin1String("bt_open") && sheetload::HasExcelLoad(list_->form())) {
        // The chosen workbook's name shows in the box beside the button.
        auto* fileBox = new QLineEdit(buttonBar_);
        fileBox->setObjectName(QStringLiteral("nama_file"));
        fileBox->setReadOnly(true);
        // At count()-1 the last item is still this button, so the box lands just left of it.
        static_cast<QHBoxLayout*>(buttonBar_->layout())->insertWidget(buttonBar_->layout()->count() - 1, fileBox);
        connect(button, &QPushButton::clicked, this, [this, button, fileBox] {
            button->setEnabled(false);
            const bool loaded = LoadExcelIntoForm(dm(), list_->form(), fileBox, grid_, gauge_, errors_);
            button->setEnabled(true);
            if (loaded)
                refresh();
        });
    } else if (name == QLatin1String("bt_konsol") && list_->hasOfficeBox()) {
        // A checkable button sends its pressed state through toggled, and konsol mode follows that
        // state.
        button->setCheckable(true);
        connect(button, &QPushButton::toggled, this, &RecordListWindow::konsolToggled);
    } else if (name == QLatin1String("bt_search")) {
        searchEdit_ = new QLineEdit(buttonBar_);
        searchEdit_->setObjectName(QStringLiteral("ed_search"));
        searchEdit_->setPlaceholderText(list_->searchColumn());
        // The placeholder and a typed account number stay whole however many buttons share the bar.
        const QFontMetrics fm = searchEdit_->fontMetrics();
        // The width is the wider of the placeholder and twenty zeros, plus frame and margin on
        // both sides. For example, a 140 px text with a 1 px frame gives 140 + 2*(1+2) = 146 px.
        const int text = std::max(fm.horizontalAdvance(searchEdit_->placeholderText()),
                                  fm.horizontalAdvance(QString(kSearchChars, QLatin1Char('0'))));
        const int frame = searchEdit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, searchEdit_);
        searchEdit_->setMinimumWidth(text + 2 * (frame + kLineEditMargin));
        static_cast<QHBoxLayout*>(buttonBar_->layout())->insertWidget(buttonBar_->layout()->count() - 1, searchEdit_);
        connect(button, &QPushButton::clicked, this, &RecordListWindow::search);
        connect(searchEdit_, &QLineEdit::returnPressed, this, &RecordListWindow::search);
        // Typing searches only when searchesWhileTyping accepts the text, whereas Enter and the
        // button always search.
        connect(searchEdit_, &QLineEdit::textChanged, this, [this](const QString& typed) {
            if (list_->searchesWhileTyping(typed))
                search();
        });
    } else {
        // The form's own work (imports, adjustments, Excel, text files) arrives with its feature.
        connect(button, &QPushButton::clicked, this, [this, caption] {
            ShowMessageKind(dm().prompter(), 1, caption + QStringLiteral(" belum tersedia."));
        });
    }
}

// Opening the list is a single refresh.
void RecordListWindow::openList() { refresh(); }

// Switches to the non-consolidated office whose sandiCabang matches, then selects the row by key.
// The result is false for an empty or unknown key, but the office switch, if any, has still
// happened by then.
bool RecordListWindow::showRow(const QString& office, const QString& rowKey) {
    if (officeBox_ && !office.isEmpty()) {
        for (int i = 0; i < offices_.size(); ++i) {
            if (!offices_.at(i).consolidated() && offices_.at(i).sandiCabang == office) {
                // setCurrentIndex does not emit activated, so the office is applied by the direct
                // call below.
                officeBox_->setCurrentIndex(i);
                officeChosen(i);
                break;
            }
        }
    }
    const int row = rowKey.isEmpty() ? -1 : list_->model().findKey(rowKey);
    if (row < 0)
        return false;
    grid_->selectRow(row);
    grid_->scrollTo(list_->model().index(row, 0));
    return true;
}

// Guards the index against -1, which the box gives when nothing is chosen, and against stale
// indexes.
void RecordListWindow::officeChosen(int index) {
    if (index < 0 || index >= offices_.size())
        return;
    list_->chooseOffice(offices_.at(index));
    refresh();
}

void RecordListWindow::konsolToggled(bool down) {
    if (officeBox_)
        officeBox_->setEnabled(!down);
    // Import buttons are looked up by object name, and any the form lacks are skipped.
    for (const char* name : {"bt_import", "bt_import_all"})
        if (auto* b = buttonBar_->findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setEnabled(!down);
    // On release, Tambah, Edit and Delete come back only as far as the rights allow.
    add_->setVisible(!down && rights_.add);
    edit_->setVisible(!down && rights_.edit);
    delete_->setVisible(!down && rights_.remove);
    // In-grid editing is switched off during konsol mode and restored on release.
    if (list_->form().edit == forms::EditStyle::InGrid)
        grid_->setEditTriggers(down ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
    // setKonsol is called before refresh, so the reload reads in the new mode.
    list_->setKonsol(down);
    refresh();
}

void RecordListWindow::runImport(bool all) {
    BarProgress progress(gauge_);
    buttonBar_->setEnabled(false);
    const forms::ImportRun run = all ? list_->runImportAll(progress) : list_->runImport(progress);
    gauge_->hide();
    buttonBar_->setEnabled(true);
    // A run's error goes to the error list, and the list is refreshed only when the run asks for a
    // reopen.
    if (!run.error.isEmpty())
        errors_->add({run.error});
    if (run.reopen())
        refresh();
}

void RecordListWindow::runCorrection(const forms::CorrectionDecl& correction) {
    BarProgress progress(gauge_);
    buttonBar_->setEnabled(false);
    const forms::CorrectionRun run = forms::RunCorrection(dm(), list_->form(), correction, list_->office(), progress);
    gauge_->hide();
    buttonBar_->setEnabled(true);
    if (!run.error.isEmpty())
        errors_->add({run.error});
    // Every outcome except Declined refreshes, including a run that reported an error.
    if (run.outcome != forms::CorrectionRun::Outcome::Declined)
        refresh();
}

void RecordListWindow::exportList() {
    // The rows stream over the window's connection while the gauge moves: the
    // grid must not fetch a page then, nor the user start other work.
    grid_->setUpdatesEnabled(false);
    buttonBar_->setEnabled(false);
    if (officeBox_)
        officeBox_->setEnabled(false);
    // The guard restores the window on every exit path. The office box comes back enabled only
    // outside konsol mode, matching konsolToggled.
    const auto restore = qScopeGuard([this] {
        gauge_->hide();
        grid_->setUpdatesEnabled(true);
        buttonBar_->setEnabled(true);
        if (officeBox_)
            officeBox_->setEnabled(!list_->konsol());
    });
    BarProgress progress(gauge_);
    const excel::ListExportResult r =
        excel::RunListExport(*list_, {.now = QDateTime::currentDateTime()}, progress);
    // A cancelled export leaves the grid as it was, and the written file is opened only when the
    // export completed.
    if (r.outcome != excel::ListExportOutcome::Cancelled)
        showList(); // the export read the list again
    if (r.outcome == excel::ListExportOutcome::Completed)
        OpenWrittenFile(r.path);
}

// The order is reload, then show the grid and totals, then checkTotals against the freshly read
// list.
void RecordListWindow::refresh() {
    list_->reload();
    showList();
    list_->checkTotals();
}

void RecordListWindow::showList() {
    FitGridColumns(grid_);
    // The first row is selected, so Edit and Delete have a target right after a reload.
    if (list_->model().rowCount() > 0)
        grid_->selectRow(0);
    showTotals();
}

void RecordListWindow::showTotals() {
    const QList<QPair<QString, QString>> shown = list_->totals();
    const QList<bool> bold = list_->emphasised(shown);
    // Rich text is used only when some total is emphasised. In that case the captions are
    // HTML-escaped, bold values are wrapped in <b>, and the four-space gap becomes &nbsp; because
    // rich text collapses spaces. For example, totals (Jumlah, 10) and (Nominal, 5.000) with bold
    // [false, true] give "Jumlah: 10&nbsp;&nbsp;&nbsp;&nbsp;Nominal: <b>5.000</b>".
    const bool rich = bold.contains(true);
    QStringList parts;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const auto& [caption, value] = shown[i];
        parts << (rich ? caption.toHtmlEscaped() + QStringLiteral(": ") +
                             (bold[i] ? QStringLiteral("<b>") + value + QStringLiteral("</b>") : value)
                       : caption + QStringLiteral(": ") + value);
    }
    totals_->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    totals_->setText(parts.join(rich ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") : QStringLiteral("    ")));
    // The reconciliation is recomputed for the current office on every showTotals, which means
    // after each add, edit, delete and refresh.
    if (reconciliation_)
        reconciliation_->showFigures(forms::Reconcile(dm(), list_->form(), list_->office()));
}

int RecordListWindow::currentRow() const {
    const QModelIndex i = grid_->currentIndex();
    // With no current index this gives row 0 when rows exist and -1 when the grid is empty. For
    // example, with nothing clicked in a five-row grid, Edit works on the first row.
    return i.isValid() ? i.row() : (list_->model().rowCount() > 0 ? 0 : -1);
}

void RecordListWindow::addRow() {
    // In panel mode the panel takes over, and the entry window is not opened.
    if (panel_)
        return openPanel(false);
    EntryWindow entry(*list_, list_->newRow(), false, this);
    entry.exec();
    // savedValues is empty when the entry window closed without saving, so nothing is added, but
    // the totals are still redrawn.
    if (const auto saved = entry.savedValues())
        list_->add(*saved);
    showTotals();
}

void RecordListWindow::editRow() {
    // requireRows runs before both the panel and the entry window.
    if (!list_->requireRows(true))
        return;
    if (panel_)
        return openPanel(true);
    const forms::RecordValues row = list_->model().rowValues(currentRow());
    EntryWindow entry(*list_, row, true, this);
    entry.exec();
    if (const auto saved = entry.savedValues())
        list_->edit(*saved, forms::RowKey(list_->form(), row));
    showTotals();
}

void RecordListWindow::deleteRow() {
    // On an empty grid the list receives -1.
    list_->deleteRow(currentRow());
    showTotals();
}

void RecordListWindow::search() {
    if (!searchEdit_)
        return;
    // A narrowing search first reloads the list filtered by the text, then finds the row within
    // it.
    if (list_->searchNarrows()) {
        list_->narrowTo(searchEdit_->text());
        list_->reload();
        showList();
    }
    const int row = list_->search(searchEdit_->text());
    // When nothing matches, the current selection is kept.
    if (row >= 0) {
        grid_->selectRow(row);
        grid_->scrollTo(list_->model().index(row, 0));
    }
}

// The grid and button bar are disabled while the panel is open, so only Save and Cancel act. The
// key is taken from the row before any field is changed.
void RecordListWindow::openPanel(bool editing) {
    const forms::RecordValues row = editing ? list_->model().rowValues(currentRow()) : list_->newRow();
    panelEditing_ = editing;
    panelKey_ = forms::RowKey(list_->form(), row);
    panelFields_->setEditing(editing, panelKey_);
    panelFields_->setValues(row);
    panelFields_->refreshDescriptions();
    // The dirty flag is reset after the fields are filled, so anything emitted while filling does
    // not count as a change.
    panelChanged_ = false;
    panel_->setTitle(editing ? QStringLiteral("Edit") : QStringLiteral("Tambah"));
    panel_->show();
    grid_->setEnabled(false);
    buttonBar_->setEnabled(false);
}

void RecordListWindow::savePanel() {
    // Both the field checks and Cek_Validasi must pass, or the panel stays open.
    if (!panelFields_->checkAll() || !Cek_Validasi())
        return;
    list_->savePanelRow(panelFields_->values(), panelEditing_, panelKey_);
    // Clearing the flag first lets closePanel close without asking.
    panelChanged_ = false;
    closePanel();
    showTotals();
}

bool RecordListWindow::closePanel() {
    // A dirty panel asks first, and declining keeps the panel open and returns false.
    if (panelChanged_ && !ShowMessageKind(dm().prompter(), 3, QStringLiteral("Batalkan perubahan data ?")))
        return false;
    panelChanged_ = false;
    panel_->hide();
    grid_->setEnabled(true);
    buttonBar_->setEnabled(true);
    return true;
}

// Closing is allowed with no panel, with a hidden panel, or when closePanel agrees to discard.
bool RecordListWindow::FormCloseQuery() {
    return !panel_ || panel_->isHidden() || closePanel();
}

} // namespace mirel::ui
