/*
 * Builds and drives the main workspace window. The window has a header, a scrollable panel of
 * collapsible form-button groups, a report panel, a session box, hidden progress gauges and an
 * action bar. The report fields are read back as one ReportChoice, which drives the archive code
 * display, the enabling of form buttons, exports, imports and archiving. Every button action runs
 * through guarded, which turns database, registry and standard exceptions into kind-2 messages so
 * none reach Qt. startUp fills the codes, the period, the screen timeout and the visibility of
 * each action button from StartWorkspace; it runs again after a month change or an archive reload.
 * A 3-second timer watches idle time and locks the screen behind a password dialog.
 */
#include "ui/workspace/MainWindow.h"

#include "ui/common/BarProgress.h"
#include "core/archive/MonthArchive.h"
#include "ui/workspace/DaftarBackupWindow.h"
#include "ui/common/CekMyPasswordWindow.h"
#include "ui/common/OpenWrittenFile.h"
#include "core/base/Dates.h"
#include "core/base/Prompter.h"
#include "core/common/ScreenLock.h"
#include "core/base/SystemInfo.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"
#include "core/excel/ExportAllExcel.h"
#include "core/export/ExportAll.h"
#include "core/export/Separators.h"
#include "core/textimport/ImportAll.h"
#include "core/validation/ExportGate.h"
#include "core/validation/Validation.h"
#include "ui/workspace/ValidationWindow.h"
#include "ui/workspace/CollapsibleGroup.h"
#include "core/workspace/FormButtons.h"
#include "ui/workspace/FormPlaceholderWindow.h"
#include "core/forms/FormCatalog.h"
#include "ui/forms/FormWindows.h"
#include "core/report/FormRegistry.h"
#include "core/workspace/PeriodChange.h"
#include "core/report/ReportKind.h"
#include "core/report/ReportPeriod.h"
#include "ui/workspace/SettingMenu.h"
#include "core/workspace/WorkspaceClose.h"
#include "core/workspace/WorkspaceStart.h"
#include "core/data/DbErrorText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {

// These rules match widgets by object name or by the "role" property that the build methods set on
// form buttons, action buttons and group headers; palette() colours follow the current palette.
const QString kStyle = QStringLiteral(R"(
#sPanelHeader { background: palette(highlight); border-radius: 6px; }
#sPanelHeader QLabel { color: palette(highlighted-text); background: transparent; }
#lb_produk { font-size: 26pt; font-weight: 600; }
QToolButton[role="groupHeader"] {
    text-align: left; padding: 6px 8px; border: 1px solid palette(mid); border-radius: 4px;
    background: palette(button); font-weight: 600;
}
QPushButton[role="formButton"] {
    text-align: left; padding: 5px 10px; border: 1px solid palette(midlight); border-radius: 4px;
    background: palette(base);
}
QPushButton[role="formButton"]:hover { border-color: palette(highlight); }
QPushButton[role="formButton"]:pressed { background: palette(alternate-base); }
QPushButton[role="formButton"]:disabled { background: palette(window); color: palette(mid); }
QGroupBox { font-weight: 600; }
QGroupBox QLabel, QGroupBox QLineEdit, QGroupBox QComboBox, QGroupBox QCheckBox, QGroupBox QSpinBox,
QGroupBox QDateEdit, QGroupBox QProgressBar { font-weight: normal; }
QPushButton[role="actionButton"] { padding: 5px 14px; min-width: 72px; }
)");

QLabel* fieldLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

MainWindow::MainWindow(DataModule& dm, IdleClock& idle, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_MIREL"), parent), idle_(idle) {
    // An empty application name falls back to the fixed "MIREL :: Aplikasi Mirel" title.
    setWindowTitle(QApplication::applicationName().isEmpty() ? QStringLiteral("MIREL :: Aplikasi Mirel")
                                                             : QApplication::applicationName());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    // Extra width is shared 3:2, so the form panel gets three fifths of any added space.
    body->addWidget(buildFormPanel(), 3);
    body->addWidget(buildReportPanel(), 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(buildHeader());
    layout->addLayout(body, 1);
    layout->addWidget(buildButtonBar());

    // The timer only polls idle time; the lock decision is made in onIdleTick.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(3000);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::onIdleTick);

    restyle();
    resize(1280, 720); // bounded by the screen in FormCreate

    FormCreate();
    // startUp runs inside guarded, so a database error at start shows a message and the window
    // still opens. The timer starts only after startUp has set timeOutMinutes_.
    guarded([this] { startUp(); });
    timer1_->start();
}

QWidget* MainWindow::buildHeader() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("sPanelHeader"));
    auto* product = fieldLabel(QStringLiteral("lb_produk"), QStringLiteral("MIREL"), panel);
    auto* line1 = fieldLabel(QStringLiteral("lb_keterangan1"),
                             QStringLiteral("MIREL - Aplikasi Mirel, Modul Laporan Bulanan Bank Perkreditan Rakyat "
                                            "(LB-BPR),"),
                             panel);
    auto* line2 = fieldLabel(QStringLiteral("lb_keterangan2"),
                             QStringLiteral("File Export berupa Text File sesuai Format yang ditentukan OJK yang "
                                            "terdiri dari 28 File"),
                             panel);
    QFont f = line1->font();
    f.setPointSizeF(f.pointSizeF() * 1.1);
    line1->setFont(f);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addStretch();
    lines->addWidget(line1);
    lines->addWidget(line2);
    lines->addStretch();
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->setSpacing(20);
    layout->addWidget(product);
    layout->addLayout(lines, 1);
    return panel;
}

QWidget* MainWindow::buildFormPanel() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sPanelForm"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    // The group index g is matched against form.group, so each form lands in its group. Group
    // object names start counting at 1, as in sGroupForm1 and bt_group1.
    const auto groups = FormButtonGroups();
    for (int g = 0; g < int(groups.size()); ++g) {
        auto* group = new CollapsibleGroup(groups[std::size_t(g)], content);
        group->setObjectName(QStringLiteral("sGroupForm%1").arg(g + 1));
        group->header()->setObjectName(QStringLiteral("bt_group%1").arg(g + 1));
        for (const FormButton& form : FormButtons()) {
            if (form.group != g)
                continue;
            auto* b = new QPushButton(form.caption, group->body());
            b->setObjectName(QStringLiteral("bt_form") + form.code);
            b->setProperty("role", QStringLiteral("formButton"));
            b->setCursor(Qt::PointingHandCursor);
            // A click runs openForm for the same form whose caption is on the button.
            connect(b, &QPushButton::clicked, this, [this, &form] { openForm(form); });
            group->addWidget(b);
            // Buttons are kept by form code so FormActivate can enable or disable each one.
            formButtons_.insert(form.code, b);
        }
        layout->addWidget(group);
    }
    layout->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sc_forms"));
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::StyledPanel);
    // Horizontal scrolling is off, so the panel asks for the content's preferred width plus 24
    // pixels to keep the buttons from being clipped next to the scroll bar.
    scroll->setMinimumWidth(content->sizeHint().width() + 24);
    return scroll;
}

QWidget* MainWindow::buildReportPanel() {
    auto* panel = new QWidget(this);
    auto* report = new QGroupBox(QStringLiteral("Laporan"), panel);
    report->setObjectName(QStringLiteral("gb_laporan"));

    kind_ = new QComboBox(report);
    kind_->setObjectName(QStringLiteral("cb_jenis_laporan"));
    for (const ReportKind& k : ReportKinds())
        kind_->addItem(k.caption);
    // The index is set before the signal is connected, so this does not call onKindChanged; that
    // call is made explicitly at the end of the build.
    kind_->setCurrentIndex(0);
    kind_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kind_->setMinimumContentsLength(24);
    connect(kind_, &QComboBox::currentIndexChanged, this, &MainWindow::onKindChanged);

    correction_ = new QCheckBox(QStringLiteral("Laporan Koreksi ke"), report);
    correction_->setObjectName(QStringLiteral("flg_koreksi"));
    correctionNumber_ = new QSpinBox(report);
    correctionNumber_->setObjectName(QStringLiteral("koreksi_ke"));
    // Correction numbers run from 1 to 999 and start at 1.
    correctionNumber_->setRange(1, 999);
    correctionNumber_->setValue(1);
    correctionNumber_->setMinimumWidth(70);
    auto* correctionRow = new QHBoxLayout;
    correctionRow->addWidget(correction_);
    correctionRow->addWidget(correctionNumber_);
    correctionRow->addStretch();

    letterLabel_ = fieldLabel(QStringLiteral("lb_no_surat"), QStringLiteral("No Surat"), report);
    letterNumber_ = new QLineEdit(report);
    letterNumber_->setObjectName(QStringLiteral("no_surat"));
    letterNumber_->setMaxLength(25);
    // The header has no escape for its separator or a line break.
    letterNumber_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(exports::SeparatorFreePattern()), letterNumber_));
    letterLabel_->setBuddy(letterNumber_);

    sectorCode_ = new QLineEdit(report);
    sectorCode_->setObjectName(QStringLiteral("kode_sektor_ljk"));
    // Both codes are read-only and are filled by startUp from StartWorkspace.
    sectorCode_->setReadOnly(true);
    institutionCode_ = new QLineEdit(report);
    institutionCode_->setObjectName(QStringLiteral("kode_ljk"));
    institutionCode_->setReadOnly(true);

    period_ = new QDateEdit(report);
    period_->setObjectName(QStringLiteral("per_tgl"));
    // With the month section current, the arrow buttons step whole months. The Indonesian locale
    // gives the month names shown by the "MMMM yyyy" format that startUp sets.
    period_->setCalendarPopup(false);
    period_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    period_->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    period_->setCurrentSection(QDateTimeEdit::MonthSection);
    connect(period_, &QDateEdit::dateChanged, this, &MainWindow::onPeriodChanged);

    auto* form = new QFormLayout(report);
    form->setContentsMargins(14, 16, 14, 14);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(10);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(fieldLabel(QStringLiteral("lb_jenis_laporan"), QStringLiteral("Kode Jenis Laporan"), report), kind_);
    form->addRow(QString(), correctionRow);
    form->addRow(letterLabel_, letterNumber_);
    form->addRow(fieldLabel(QStringLiteral("lb_kode_sektor_ljk"), QStringLiteral("Kode Sektor LJK"), report),
                 sectorCode_);
    form->addRow(fieldLabel(QStringLiteral("lb_kode_ljk"), QStringLiteral("Kode LJK"), report), institutionCode_);
    form->addRow(fieldLabel(QStringLiteral("lb_periode"), QStringLiteral("Periode"), report), period_);

    // The code Save Point and Update Status will file the month under, as the screen stands.
    archiveCode_ = new QLineEdit(report);
    archiveCode_->setObjectName(QStringLiteral("kode_arsip"));
    archiveCode_->setReadOnly(true);
    archiveCode_->setFocusPolicy(Qt::NoFocus);
    form->addRow(fieldLabel(QStringLiteral("lb_kode_arsip"), QStringLiteral("Kode Arsip"), report), archiveCode_);
    // The archive code is refreshed when the kind, the correction flag or the correction number
    // changes; a period change refreshes it through onPeriodChanged.
    connect(kind_, &QComboBox::currentIndexChanged, this, &MainWindow::showArchiveCode);
    connect(correction_, &QCheckBox::toggled, this, &MainWindow::showArchiveCode);
    connect(correctionNumber_, &QSpinBox::valueChanged, this, &MainWindow::showArchiveCode);

    auto* session = new QGroupBox(QStringLiteral("Sesi"), panel);
    session->setObjectName(QStringLiteral("gb_sesi"));
    auto* sessionForm = new QFormLayout(session);
    sessionForm->setContentsMargins(14, 16, 14, 14);
    sessionForm->setHorizontalSpacing(14);
    sessionForm->setVerticalSpacing(8);
    sessionForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const Session& s = dm().session();
    // Each session value becomes a mouse-selectable label row with the given object name.
    const auto addInfo = [&](const char* name, const QString& caption, const QString& value) {
        auto* v = fieldLabel(QString::fromLatin1(name), value, session);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        sessionForm->addRow(caption, v);
    };
    addInfo("lb_user", QStringLiteral("User"), s.UserLogin);
    addInfo("lb_tanggal_sistem", QStringLiteral("Tanggal Sistem"), LongDateID(s.TanggalSistem));
    addInfo("lb_database", QStringLiteral("Database"), s.NamaDatabase);

    auto* progress = new QGroupBox(QStringLiteral("Proses"), panel);
    progress->setObjectName(QStringLiteral("gb_proses"));
    gaugeForms_ = new QProgressBar(progress);
    gaugeForms_->setObjectName(QStringLiteral("sGaugeJenisLaporan"));
    gaugeRecords_ = new QProgressBar(progress);
    gaugeRecords_->setObjectName(QStringLiteral("sGaugeStatus"));
    auto* gauges = new QVBoxLayout(progress);
    gauges->setContentsMargins(14, 14, 14, 14);
    // "%p%" shows the bar's value as a percentage, such as 40%.
    for (QProgressBar* g : {gaugeForms_, gaugeRecords_}) {
        g->setFormat(QStringLiteral("%p%"));
        g->setTextVisible(true);
        gauges->addWidget(g);
    }
    // Both gauges, and their box, show only while an operation runs.
    gaugeForms_->hide();
    gaugeRecords_->hide();
    // The box is found again later through gaugeForms_->parentWidget() and is shown only for the
    // length of each operation.
    progress->hide();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(report);
    layout->addWidget(session);
    layout->addWidget(progress);
    layout->addStretch();
    // This sets whether the letter number row is visible for the first kind, since the connection
    // above was made after the index was set.
    onKindChanged(0);
    return panel;
}

// Creates one hidden action button from the action's info; the tooltip is set only when a hint
// exists. The button is stored by action so startUp, monthFilesRun and archiveAction can reach it.
QPushButton* MainWindow::addActionButton(WorkspaceAction action) {
    const WorkspaceActionInfo& info = WorkspaceActionOf(action);
    auto* b = new QPushButton(info.caption, this);
    b->setObjectName(info.buttonName);
    b->setProperty("role", QStringLiteral("actionButton"));
    if (!info.hint.isEmpty())
        b->setToolTip(info.hint);
    b->hide(); // shown by the rights check of startUp()
    connect(b, &QPushButton::clicked, this, [this, action] { runAction(action); });
    actionButtons_.insert(action, b);
    return b;
}

QWidget* MainWindow::buildButtonBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("sPanelButton"));
    bar->setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(6);

    auto* setting = new QPushButton(QStringLiteral("Setting"), bar);
    setting->setObjectName(QStringLiteral("bt_setting"));
    setting->setProperty("role", QStringLiteral("actionButton"));
    // The setting menu gets restyle as its callback, so changes made there re-apply the style
    // sheet.
    settingMenu_ = new SettingMenu(dm(), [this] { restyle(); }, this);
    connect(setting, &QPushButton::clicked, this, [this] { settingMenu_->exec(QCursor::pos()); });
    layout->addWidget(setting);
    // The layout is: Setting and the month and restore actions on the left, a stretch, then
    // validation, export, import and Save Point, and Close last.
    for (WorkspaceAction a : {WorkspaceAction::GantiBulan, WorkspaceAction::RestoreData, WorkspaceAction::RestorePoint,
                              WorkspaceAction::UpdateStatus})
        layout->addWidget(addActionButton(a));
    layout->addStretch();
    for (WorkspaceAction a : {WorkspaceAction::Validasi, WorkspaceAction::ExportAllExcel, WorkspaceAction::ImportAll,
                              WorkspaceAction::SavePoint, WorkspaceAction::ExportAll})
        layout->addWidget(addActionButton(a));
    // Save Point stays off until monthFilesRun completes an export or import, or until a startUp
    // reload changes its state.
    actionButtons_.value(WorkspaceAction::SavePoint)->setEnabled(false);

    auto* close = new QPushButton(QStringLiteral("Close"), bar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setProperty("role", QStringLiteral("actionButton"));
    connect(close, &QPushButton::clicked, this, &MainWindow::reject);
    layout->addSpacing(12);
    layout->addWidget(close);
    return bar;
}

void MainWindow::restyle() {
    // The sheet is cleared and set again so its palette() references are resolved anew against the
    // current palette.
    setStyleSheet(QString());
    setStyleSheet(kStyle);
}

void MainWindow::startUp() {
    const WorkspaceStart s = StartWorkspace(dm());
    sectorCode_->setText(s.kodeSektorLjk);
    institutionCode_->setText(s.kodeLjk);
    {
        // Blocking signals keeps onPeriodChanged from running while the date is set;
        // showArchiveCode and FormActivate are called directly afterwards instead.
        const QSignalBlocker block(period_);
        period_->setDate(s.period.lastDay());
    }
    period_->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    showArchiveCode();
    timeOutMinutes_ = s.screenTimeOutMinutes;
    // Only actions listed in granted are shown; for example, if ExportAll is missing from the
    // list, its button stays hidden.
    for (auto it = actionButtons_.cbegin(); it != actionButtons_.cend(); ++it)
        it.value()->setVisible(s.granted.contains(it.key()));
    FormActivate();
}

// Takes a snapshot of the report fields; ReportMonth reduces the picked date to its month.
ReportChoice MainWindow::reportChoice() const {
    return ReportChoice{.kind = kind_->currentIndex(),
                        .correction = correction_->isChecked(),
                        .correctionNumber = correctionNumber_->value(),
                        .letterNumber = letterNumber_->text(),
                        .period = ReportMonth(period_->date())};
}

// Each form button is enabled for the last day of the chosen month according to
// IsFormButtonEnabled. This also runs when the window is shown or becomes active, so the buttons
// catch up after other windows close.
void MainWindow::FormActivate() {
    const QDate period = reportChoice().period.lastDay();
    for (const FormButton& form : FormButtons())
        formButtons_.value(form.code)->setEnabled(IsFormButtonEnabled(form, period));
}

void MainWindow::showArchiveCode() { archiveCode_->setText(ArchiveCode(reportChoice())); }

void MainWindow::onKindChanged(int index) {
    // The letter number and its label are visible only for kinds whose carriesLetterNumber flag is
    // set.
    const bool letter = ReportKindAt(index).carriesLetterNumber;
    letterLabel_->setVisible(letter);
    letterNumber_->setVisible(letter);
}

void MainWindow::onPeriodChanged() {
    // The picker holds the last day of the month, whatever day stepping left it on.
    const QDate last = ReportMonth(period_->date()).lastDay();
    // Stepping from 31 January gives a day in February, then March 28 on the next step; that date
    // is moved to 31 March. The setDate call raises dateChanged once more, and the date now
    // matches, so the second pass does not set it again.
    if (period_->date() != last)
        period_->setDate(last);
    FormActivate();
    showArchiveCode();
}

void MainWindow::openForm(const FormButton& form) {
    guarded([&] {
        // A form that OpenFormAllowed refuses opens nothing.
        if (!OpenFormAllowed(dm(), form))
            return;
        if (const forms::FormDecl* decl = forms::FindForm(form.code)) {
            // Forms with a declaration open their own window for the shown period, the kind index
            // and the institution code; the others get the placeholder dialog.
            OpenFormWindow(dm(), *decl, {period_->date(), kind_->currentIndex(), institutionCode_->text()}, this);
            return;
        }
        FormPlaceholderWindow w(form, this);
        w.exec();
    });
}

void MainWindow::runAction(WorkspaceAction action) {
    guarded([&] {
        if (action == WorkspaceAction::GantiBulan) {
            // startUp is passed as the callback, so the screen is filled again for the new month.
            ChangeToNextMonth(dm(), reportChoice(), [this] { startUp(); });
            return;
        }
        if (action == WorkspaceAction::ExportAll) {
            exportAll();
            return;
        }
        if (action == WorkspaceAction::Validasi) {
            validate();
            return;
        }
        if (action == WorkspaceAction::ImportAll) {
            importAll();
            return;
        }
        if (action == WorkspaceAction::ExportAllExcel) {
            exportAllExcel();
            return;
        }
        if (action == WorkspaceAction::SavePoint || action == WorkspaceAction::UpdateStatus ||
            action == WorkspaceAction::RestorePoint || action == WorkspaceAction::RestoreData) {
            archiveAction(action);
            return;
        }
        // Any action not handled above only shows a kind-1 message that it is not available yet.
        ShowMessageKind(dm().prompter(), 1, WorkspaceActionOf(action).caption + QStringLiteral(" belum tersedia."));
    });
}

// Runs a month-wide export or import with both gauges shown. The ExportAll button and the kind
// combo are disabled for the run, and their earlier states are kept so they can be restored. work
// returns whether the run completed.
void MainWindow::monthFilesRun(const std::function<bool(Progress&, Progress&)>& work) {
    QPushButton* button = actionButtons_.value(WorkspaceAction::ExportAll);
    const bool kindWasEnabled = kind_->isEnabled();
    const bool buttonWasEnabled = button->isEnabled();
    button->setEnabled(false);
    kind_->setEnabled(false);
    QWidget* gauges = gaugeForms_->parentWidget();
    gauges->show();
    gaugeRecords_->show();
    BarProgress forms(gaugeForms_);
    BarProgress records(gaugeRecords_);
    bool completed = false;
    try {
        completed = work(forms, records);
    } catch (...) {
        // Whatever stopped the run, the window is usable again.
        gauges->hide();
        button->setEnabled(buttonWasEnabled);
        kind_->setEnabled(kindWasEnabled);
        // The exception is rethrown after the widgets are restored, so the guarded call around the
        // action still reports it.
        throw;
    }
    gauges->hide();
    // A completed run always turns the ExportAll button back on; otherwise it returns to its
    // earlier state.
    button->setEnabled(completed || buttonWasEnabled);
    // The kind stays fixed from the first complete run on; a cancelled or failed run leaves it as it was.
    if (completed)
        actionButtons_.value(WorkspaceAction::SavePoint)->setEnabled(true);
    else
        kind_->setEnabled(kindWasEnabled);
}

exports::ExportScope MainWindow::exportScope() const {
    return {.choice = reportChoice(), .sectorCode = sectorCode_->text(), .institutionCode = institutionCode_->text()};
}

// Validation uses only the forms gauge. The result is handed to ValidationWindow, whose findings
// open through openFinding.
void MainWindow::validate() {
    const QDate date = reportChoice().period.lastDay();
    QWidget* gauges = gaugeForms_->parentWidget();
    gauges->show();
    gaugeRecords_->hide();
    validation::ValidationResult r;
    try {
        BarProgress forms(gaugeForms_);
        r = validation::Validate(dm(), {.reportDate = date}, forms);
    } catch (...) {
        gauges->hide();
        throw;
    }
    gauges->hide();
    // The gauges are hidden before the result window opens, and also on the error path above
    // before the rethrow.
    ValidationWindow w(dm(), std::move(r), date, [this](const validation::Finding& f) { openFinding(f); }, this);
    w.exec();
}

void MainWindow::openFinding(const validation::Finding& finding) {
    // This has its own guarded call, so an error while opening a finding shows a message and
    // leaves the validation window open.
    guarded([&] {
        for (const FormButton& form : FormButtons()) {
            // Only the form button whose code equals the finding's form is used; when none
            // matches, nothing opens.
            if (form.code != finding.form)
                continue;
            const forms::FormDecl* decl = forms::FindForm(form.code);
            if (!decl || !OpenFormAllowed(dm(), form))
                return;
            // The form window gets the finding's office and row key as well, so it can open at the
            // row that was reported.
            OpenFormWindow(dm(), *decl,
                           {period_->date(), kind_->currentIndex(), institutionCode_->text(), finding.office,
                            finding.rowKey},
                           this);
            return;
        }
    });
}

void MainWindow::exportAll() {
    monthFilesRun([this](Progress& forms, Progress& records) {
        // The month's errors first: the user decides whether they go out.
        if (!validation::ExportDespiteErrors(dm(), reportChoice().period.lastDay(), forms))
            return false;
        const exports::ExportAllResult r = exports::RunExportAll(
            dm(), exports::ExportAllRequest{.scope = exportScope(), .startFolder = exportFolder_}, forms, records);
        // An empty folder, for example after a cancelled folder choice, keeps the previous folder.
        if (!r.folder.isEmpty())
            exportFolder_ = r.folder; // the dialog opens there again while the window lives
        return r.outcome == exports::ExportOutcome::Completed;
    });
}

void MainWindow::importAll() {
    // Import has the same shape as export, so a completed import also fixes the kind and enables
    // Save Point.
    monthFilesRun([this](Progress& forms, Progress& records) {
        const textimport::ImportAllResult r = textimport::RunImportAll(
            dm(), textimport::ImportAllRequest{.scope = exportScope(), .startFolder = exportFolder_}, forms, records);
        if (!r.folder.isEmpty())
            exportFolder_ = r.folder;
        return r.outcome == textimport::ImportOutcome::Completed;
    });
}

// Nothing is held while the workbooks are written: they are a copy for review.
void MainWindow::exportAllExcel() {
    // Unlike monthFilesRun, this disables no button and leaves the kind combo and Save Point
    // unchanged.
    QWidget* gauges = gaugeForms_->parentWidget();
    gauges->show();
    gaugeRecords_->show();
    BarProgress forms(gaugeForms_);
    BarProgress records(gaugeRecords_);
    exports::ExportAllResult r;
    try {
        r = excel::RunExportAllExcel(
            dm(),
            excel::ExportAllExcelRequest{.files = {.scope = exportScope(), .startFolder = exportFolder_},
                                         .windowCaption = windowTitle()},
            forms, records);
    } catch (...) {
        gauges->hide();
        throw;
    }
    gauges->hide();
    if (!r.folder.isEmpty())
        exportFolder_ = r.folder;
    // Each workbook that was written is opened once the run is over.
    for (const exports::ExportedFile& f : std::as_const(r.files))
        OpenWrittenFile(f.path);
}

void MainWindow::archiveAction(WorkspaceAction action) {
    // Only the button for the running action is disabled, and only the forms gauge is shown.
    QPushButton* button = actionButtons_.value(action);
    button->setEnabled(false);
    QWidget* gauges = gaugeForms_->parentWidget();
    gauges->show();
    gaugeRecords_->hide(); // these count forms only
    BarProgress forms(gaugeForms_);
    const ArchiveRequest request{.choice = reportChoice(),
                                 .institutionCode = institutionCode_->text(),
                                 .chooseArchive = [this] { return ChooseArchive(dm(), this); },
                                 .reload = [this] { startUp(); }};
    ArchiveResult r;
    try {
        switch (action) {
        case WorkspaceAction::SavePoint:
            r = RunSavePoint(dm(), request, forms);
            break;
        case WorkspaceAction::UpdateStatus:
            r = RunUpdateStatus(dm(), request, forms);
            break;
        case WorkspaceAction::RestorePoint:
            r = RunRestorePoint(dm(), request, forms);
            break;
        // runAction sends only the four archive actions here, so the default case is Restore Data.
        default:
            r = RunRestoreData(dm(), request, forms);
            break;
        }
    } catch (...) {
        gauges->hide();
        button->setEnabled(true);
        throw;
    }
    gauges->hide();
    const bool done = r.outcome == ArchiveOutcome::Completed;
    // Save Point and Update Status stay off once they did their work; the restores are usable again.
    const bool once = action == WorkspaceAction::SavePoint || action == WorkspaceAction::UpdateStatus;
    // For example, a completed Save Point stays off and turns on Update Status; a cancelled Save
    // Point turns back on.
    button->setEnabled(!(once && done));
    if (done && action == WorkspaceAction::SavePoint)
        actionButtons_.value(WorkspaceAction::UpdateStatus)->setEnabled(true);
    // Restore Data turns on Restore Point whatever its outcome was.
    if (action == WorkspaceAction::RestoreData)
        actionButtons_.value(WorkspaceAction::RestorePoint)->setEnabled(true);
}

void MainWindow::onIdleTick() {
    if (!IsScreenLockDue(idle_.GetIdleSeconds(), timeOutMinutes_))
        return;
    // The timer is stopped while the lock dialog runs its own event loop, so further ticks cannot
    // open a second lock on top of it.
    timer1_->stop();
    lockScreen();
    timer1_->start();
}

void MainWindow::lockScreen() {
    LockStatus status = LockStatus::Locked;
    // The password dialog opens again until its status is no longer Locked.
    while (status == LockStatus::Locked) {
        CekMyPasswordWindow w(dm(), this);
        w.setStatus(LockStatus::Locked);
        try {
            w.exec();
            status = w.status();
        } catch (const db::DbError& e) {
            // A database error leaves the status at Locked, so after the message the loop shows
            // the dialog again.
            ShowMessageKind(dm().prompter(), 2, db::DescribeDbError(e)); // and ask again
        }
    }
    idle_.touch(); // a password just passed: the user is here
}

bool MainWindow::FormCloseQuery() {
    try {
        // ConfirmCloseWorkspace decides whether the window may close.
        return ConfirmCloseWorkspace(dm());
    } catch (const db::DbError&) {
        return true; // the row could not be released (in the error file); closing still goes on
    }
}

void MainWindow::changeEvent(QEvent* event) {
    FormTemplate::changeEvent(event);
    // Form buttons are refreshed each time the window becomes active again, for example after a
    // form window closes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void MainWindow::showEvent(QShowEvent* event) {
    FormTemplate::showEvent(event);
    FormActivate();
}

// Runs one step and shows any database, form registry or standard exception as a kind-2 message.
// Exceptions of other types are not caught here.
void MainWindow::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::DbError& e) {
        ShowMessageKind(dm().prompter(), 2, db::DescribeDbError(e));
    } catch (const FormRegistryError& e) {
        ShowMessageKind(dm().prompter(), 2, e.message());
    } catch (const std::exception& e) {
        // Damaged installation data the step did not foresee: said, never thrown into Qt.
        ShowMessageKind(dm().prompter(), 2, QString::fromUtf8(e.what()));
    }
}

} // namespace mirel::ui
