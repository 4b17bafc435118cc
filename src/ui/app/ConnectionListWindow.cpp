/*
 * Lists the stored connection entries from the settings file and opens a ConnectionSettingWindow
 * to add or edit one. Add picks the first section whose name is blank; Edit and double-click use
 * the selected row. After a saved edit the entry is written back, the list is rebuilt from the
 * file and the edited row is selected again. A row number is used directly as the section index,
 * which relies on the entries being kept without gaps.
 */
#include "ui/app/ConnectionListWindow.h"

#include "ui/app/ConnectionSettingWindow.h"
#include "core/data/DataModule.h"
#include "core/data/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

ConnectionListWindow::ConnectionListWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_ProgramSetting"), parent), list_(new QListWidget(this)),
      add_(new QPushButton(QStringLiteral("Tambah"), this)), edit_(new QPushButton(QStringLiteral("Edit"), this)),
      close_(new QPushButton(QStringLiteral("Tutup"), this)) {
    setWindowTitle(QStringLiteral("Setting Program"));
    auto* caption = new QLabel(QStringLiteral("Koneksi Database"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    list_->setObjectName(QStringLiteral("lb_koneksi"));
    add_->setObjectName(QStringLiteral("bt_add"));
    edit_->setObjectName(QStringLiteral("bt_edit"));
    close_->setObjectName(QStringLiteral("bt_close"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(caption);
    layout->addLayout(body);
    resize(420, 280);
    // Called once every child widget exists and carries its object name.
    FormCreate();

    // Filled before the buttons are connected, so the first row is selected when the window
    // appears.
    reload();
    connect(add_, &QPushButton::clicked, this, [this] {
        const QString ini = this->dm().session().FileIni;
        // The first free section; entries are kept without gaps.
        int index = 0;
        // With sections 0 and 1 named and 2 blank, index ends at 2; when every one of the
        // MaxConnectionEntries sections is named, nothing opens.
        while (index < MaxConnectionEntries && !ReadConnectionEntry(ini, index).name.trimmed().isEmpty())
            ++index;
        if (index < MaxConnectionEntries)
            editEntry(index, true);
    });
    connect(edit_, &QPushButton::clicked, this, [this] {
        // currentRow is -1 on an empty list, so Edit does nothing then.
        if (list_->currentRow() >= 0)
            editEntry(list_->currentRow(), false);
    });
    // A double-click happens on an item, which makes it the current row before editEntry reads it.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { editEntry(list_->currentRow(), false); });
    connect(close_, &QPushButton::clicked, this, &ConnectionListWindow::accept);
}

void ConnectionListWindow::reload() {
    list_->clear();
    list_->addItems(ConnectionNames(dm().session().FileIni, false));
    // Selects the first entry; on an empty list there is no row to select.
    list_->setCurrentRow(0);
}

void ConnectionListWindow::editEntry(int index, bool isNew) {
    const QString ini = dm().session().FileIni;
    // Modal and on the stack, so the entry window is gone when this method returns.
    ConnectionSettingWindow w(dm(), index, this);
    // A new entry starts from NewConnectionForm; an edit starts from what is stored at that
    // section.
    w.setForm(isNew ? NewConnectionForm() : ReadConnectionForm(ini, index));
    w.exec();
    const std::optional<ConnectionForm> saved = w.savedForm();
    // Cancel or closing without a save leaves the settings file untouched.
    if (!saved)
        return;
    // An edit with blank user or password keeps the stored ones.
    WriteConnectionEntry(ini, index, saved->entry, !isNew);
    reload();
    // The rebuilt list would otherwise sit on row 0, so the edited or added row is selected again.
    list_->setCurrentRow(index);
}

} // namespace mirel::ui
