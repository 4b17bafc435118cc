/*
 * Builds the program-setting dialog from three tables that pair an object name and caption with a
 * pointer to a member: grid colours, update text fields and read-only connection details. fields()
 * and setFields() copy between a ProgramSettingFields and the widgets by walking the same tables
 * and finding each widget by that object name. The constructor lays out the widgets, runs
 * FormCreate, loads the stored values and the connection list, and only then connects the signals
 * that set status_. Save writes the colour and update values; connection entries are stored
 * separately through connections_ as each entry window completes.
 */
#include "ui/app/ProgramSettingWindow.h"

#include "core/base/Prompter.h"
#include "core/common/ProcessFormats.h"
#include "core/data/DataModule.h"
#include "ui/app/ConnectionSettingWindow.h"
#include "ui/common/ColourBox.h"
#include "ui/common/WindowConventions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {
// The colour boxes: name, caption, field; row and column in the colour group.
struct ColourField {
    const char* name;
    const char* label;
    // The qint64 member of ProgramSettingFields that fields() and setFields() reach through
    // f.*value.
    qint64 ProgramSettingFields::*value;
    // The caption goes in cell (row, column) and the box in column + 1, so the pairs fill columns
    // 0/1 and 2/3 and column 4 is left for the "Setiap ... Baris" row.
    int row;
    int column;
};
// The name is also the lookup key for colourBox(); only the odd and selected rows have a
// background colour, while min and max stock have a front colour alone.
const ColourField kColours[] = {
    {"ColorGridOddFront", "Kombinasi Warna Huruf", &ProgramSettingFields::colorGridOddFront, 0, 0},
    {"ColorGridOddBg", "Warna Latar", &ProgramSettingFields::colorGridOddBg, 0, 2},
    {"ColorGridSelectedFront", "Warna Item Terpilih", &ProgramSettingFields::colorGridSelectedFront, 1, 0},
    {"ColorGridSelectedBg", "Warna Latar", &ProgramSettingFields::colorGridSelectedBg, 1, 2},
    {"ColorGridMinFront", "Warna Item Min Stock", &ProgramSettingFields::colorGridMinFront, 2, 0},
    {"ColorGridMaxFront", "Warna Item Max Stock", &ProgramSettingFields::colorGridMaxFront, 3, 0},
};

// The update fields: name, caption, field.
struct TextField {
    const char* name;
    const char* label;
    QString ProgramSettingFields::*value;
};
// The member here is a QString; fields() trims the text before storing it.
const TextField kUpdateFields[] = {
    {"nm_domain", "Nama Domain Update", &ProgramSettingFields::domain},
    {"nm_file_setup", "Nama File Setup", &ProgramSettingFields::fileSetup},
    {"nm_versi", "Dalima Version ", &ProgramSettingFields::version},
    {"nm_ip_sms", "IP SMS Center", &ProgramSettingFields::ipSms},
};

// The selected entry's details, shown only: name, caption, value.
struct DetailField {
    const char* name;
    const char* label;
    QString ConnectionEntry::*value;
};
// Each entry reads a QString member of ConnectionEntry; showDetails() writes these into read-only
// edits.
const DetailField kDetails[] = {
    {"con_host", "Host Server", &ConnectionEntry::host},
    {"con_port", "Port", &ConnectionEntry::port},
    {"con_db", "Database Slik", &ConnectionEntry::databaseName},
    {"con_db_report", "Database Core", &ConnectionEntry::databaseCore},
    {"con_host_id", "Host ID", &ConnectionEntry::id},
    {"con_ip_vpn", "Host IP VPN", &ConnectionEntry::hostVPN},
};

// A field's caption, named after the field (the label customisation keys on it).
QLabel* caption(const char* text, const QString& field, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    // The label's name is "lb_" plus the field, e.g. field "nm_domain" gives "lb_nm_domain".
    label->setObjectName(QStringLiteral("lb_") + field);
    return label;
}

// The object name is given apart from the shown text, e.g. "bt_save" with text "Save".
QPushButton* button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

ProgramSettingWindow::ProgramSettingWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_ProgramSetting"), parent), connections_(dm.session().FileIni),
      gridRow_(new QLineEdit(this)), connectionList_(new QComboBox(this)),
      new_(button("bt_new", "New", this)), edit_(button("bt_edit", "Edit", this)),
      delete_(button("bt_delete", "Delete", this)), save_(button("bt_save", "Save", this)),
      cancel_(button("bt_cancel", "Cancel", this)) {
    setWindowTitle(QStringLiteral("Program Setting"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    auto* colours = new QGroupBox(QStringLiteral("Warna Grid"), this);
    auto* colourGrid = new QGridLayout(colours);
    colourGrid->setHorizontalSpacing(10);
    // The label is the box's buddy, so its mnemonic moves focus to the box.
    for (const ColourField& c : kColours) {
        auto* box = new ColourBox(colours);
        box->setObjectName(QString::fromLatin1(c.name));
        box->setMinimumWidth(130);
        auto* label = caption(c.label, QString::fromLatin1(c.name), colours);
        label->setBuddy(box);
        colourGrid->addWidget(label, c.row, c.column, Qt::AlignRight);
        colourGrid->addWidget(box, c.row, c.column + 1);
    }
    MarkField(gridRow_, QStringLiteral("ColorGridRow"), QStringLiteral("Setiap ... Baris"));
    gridRow_->setMaximumWidth(48);
    gridRow_->setAlignment(Qt::AlignRight);
    auto* every = new QHBoxLayout;
    every->addWidget(caption("Setiap", QStringLiteral("ColorGridRow"), colours));
    every->addWidget(gridRow_);
    // This second caption uses "ColorGridRow_baris" so that it does not share "lb_ColorGridRow"
    // with the "Setiap" caption.
    every->addWidget(caption("Baris", QStringLiteral("ColorGridRow_baris"), colours));
    every->addStretch();
    // Row 0, column 4 puts the row count beside the odd-row pair; the stretch on column 5 keeps
    // every column packed to the left.
    colourGrid->addLayout(every, 0, 4);
    colourGrid->setColumnStretch(5, 1);
    layout->addWidget(colours);

    auto* update = new QGroupBox(QStringLiteral("Update"), this);
    auto* updateForm = new QFormLayout(update);
    updateForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const TextField& t : kUpdateFields) {
        auto* e = new QLineEdit(update);
        // MarkField gets the trimmed caption while the visible label keeps the raw text, e.g.
        // "Dalima Version " with its trailing space.
        MarkField(e, QString::fromLatin1(t.name), QString::fromLatin1(t.label).trimmed());
        e->setMinimumWidth(260);
        updateForm->addRow(caption(t.label, QString::fromLatin1(t.name), update), e);
    }
    // Found by the name set in the loop above; being read-only, it still takes part in fields()
    // and is saved with the rest.
    field(QStringLiteral("nm_versi"))->setReadOnly(true);
    layout->addWidget(update);

    auto* database = new QGroupBox(QStringLiteral("Koneksi Database"), this);
    auto* databaseForm = new QFormLayout(database);
    databaseForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MarkField(connectionList_, QStringLiteral("cb_backup_db"), QStringLiteral("Nama Koneksi"));
    connectionList_->setMinimumWidth(220);
    auto* choice = new QHBoxLayout;
    choice->addWidget(connectionList_, 1);
    choice->addWidget(new_);
    choice->addWidget(edit_);
    choice->addWidget(delete_);
    databaseForm->addRow(caption("Connection Name", QStringLiteral("cb_backup_db"), database), choice);
    for (const DetailField& d : kDetails) {
        auto* e = new QLineEdit(database);
        MarkField(e, QString::fromLatin1(d.name), QString::fromLatin1(d.label));
        // These only mirror the chosen entry; they change through Edit, never by typing.
        e->setReadOnly(true);
        databaseForm->addRow(caption(d.label, QString::fromLatin1(d.name), database), e);
    }
    layout->addWidget(database);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    FormCreate();

    // Filling happens before the status signals are connected, so loading can never set status_ to
    // 1.
    setFields(ReadProgramSettingFields(dm.session()));
    // If the list is empty the combo has no item 0, so showDetails() receives whatever index the
    // combo reports and clears the details when that is -1.
    showConnections(0);

    // textEdited fires only on user input, not on setText, so the refills from showDetails() and
    // setFields() leave status_ alone.
    for (ColourBox* box : findChildren<ColourBox*>())
        connect(box, &ColourBox::colourPicked, this, [this] { status_ = 1; });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { status_ = 1; });
    gridRow_->installEventFilter(this);
    connect(connectionList_, &QComboBox::currentIndexChanged, this, &ProgramSettingWindow::showDetails);
    // newRow() gives the row that openEntry() stores into with isNew set; nothing opens when
    // mayAdd refuses.
    connect(new_, &QPushButton::clicked, this, [this] {
        if (connections_.mayAdd(this->dm().prompter()))
            openEntry(connections_.newRow(), true);
    });
    // An index of -1 (empty list) opens nothing.
    connect(edit_, &QPushButton::clicked, this, [this] {
        if (connectionList_->currentIndex() >= 0)
            openEntry(connectionList_->currentIndex(), false);
    });
    // remove() returns the row to select afterwards; when it returns nothing, the list is left as
    // it is.
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (const std::optional<int> row =
                connections_.remove(this->dm().prompter(), connectionList_->currentIndex()))
            showConnections(*row);
    });
    // A failed save returns early, so the window stays open and status_ keeps its value; status 2
    // lets FormCloseQuery pass without asking.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (!SaveProgramSettingFields(this->dm().prompter(), this->dm().session(), fields()))
            return;
        status_ = 2;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &ProgramSettingWindow::reject);
}

// Searches all descendants by object name and returns null when none matches.
ColourBox* ProgramSettingWindow::colourBox(const QString& name) const {
    return findChild<ColourBox*>(name);
}

QLineEdit* ProgramSettingWindow::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

// colorGridRow keeps its text untrimmed while the update fields are trimmed; the connection
// details are not part of the result.
ProgramSettingFields ProgramSettingWindow::fields() const {
    ProgramSettingFields f;
    for (const ColourField& c : kColours)
        f.*c.value = colourBox(QString::fromLatin1(c.name))->colourNumber();
    f.colorGridRow = gridRow_->text();
    for (const TextField& t : kUpdateFields)
        f.*t.value = field(QString::fromLatin1(t.name))->text().trimmed();
    return f;
}

void ProgramSettingWindow::setFields(const ProgramSettingFields& f) {
    for (const ColourField& c : kColours)
        colourBox(QString::fromLatin1(c.name))->setColourNumber(f.*c.value);
    gridRow_->setText(f.colorGridRow);
    for (const TextField& t : kUpdateFields)
        field(QString::fromLatin1(t.name))->setText(f.*t.value);
}

// The entry window runs modally; only a form it reports as saved is stored, and that write happens
// at once, independent of Save.
void ProgramSettingWindow::openEntry(int row, bool isNew) {
    ConnectionSettingWindow w(dm(), row, this);
    w.setForm(isNew ? connections_.newForm() : connections_.editForm(row));
    w.exec();
    if (const std::optional<ConnectionForm> saved = w.savedForm())
        if (const std::optional<int> shown = connections_.store(dm().prompter(), row, *saved, isNew))
            showConnections(*shown);
}

// The blocker keeps clear(), addItems() and setCurrentIndex() from firing showDetails() on passing
// indexes; it is called once afterwards with the index the combo actually ended on.
void ProgramSettingWindow::showConnections(int selected) {
    {
        const QSignalBlocker block(connectionList_);
        connectionList_->clear();
        connectionList_->addItems(connections_.names());
        connectionList_->setCurrentIndex(selected);
    }
    showDetails(connectionList_->currentIndex());
}

void ProgramSettingWindow::showDetails(int row) {
    // A negative row (empty list or no choice) yields an empty ConnectionEntry, which blanks every
    // detail field.
    const ConnectionEntry e = row >= 0 ? connections_.details(row) : ConnectionEntry{};
    for (const DetailField& d : kDetails)
        field(QString::fromLatin1(d.name))->setText(e.*d.value);
}

bool ProgramSettingWindow::FormCloseQuery() {
    // Closing is allowed without asking unless status_ is 1; otherwise the answer to the prompt
    // decides.
    return status_ != 1 || ShowMessageKind(dm().prompter(), 3, QStringLiteral("Batalkan perubahan data ?"));
}

// Only key presses in gridRow_ are filtered; everything else goes to the base class.
bool ProgramSettingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridRow_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Enter, Escape and Tab keep their window-wide meaning; Delete is no typed key.
        const bool passes = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
                            key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
        // Keys whose text is not exactly one character, and the listed keys, pass unchecked.
        if (typed.size() == 1 && !passes) {
            QString rest = gridRow_->text();
            const int at =
                gridRow_->hasSelectedText() ? gridRow_->selectionStart() : gridRow_->cursorPosition();
            // Builds the text as it would be without the selection, with the insertion point at
            // its start; e.g. "125" with "2" selected gives rest "15" and at 1.
            rest.remove(at, gridRow_->selectedText().size());
            // A key GridRowKeyAccepted refuses is swallowed by returning true, so it never reaches
            // the edit.
            if (!GridRowKeyAccepted(rest, at, typed.at(0), ProgramLocale().decimalPoint().at(0)))
                return true;
        }
    }
    return FormTemplate::eventFilter(watched, event);
}

} // namespace mirel::ui
