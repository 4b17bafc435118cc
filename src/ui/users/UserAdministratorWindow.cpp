/*
 * Edits which menu rights ("trustees") each user or group holds. The left list is filled by
 * users::ReadHolders or SearchHolders. Selecting a holder makes showHolder() read its assigned and
 * available rights from rights_, and disable the editing controls when the holder is locked. Each
 * button sends one change to rights_, reports a failed RightsChange, then reads the holder back,
 * so the lists show what is stored. Groups are created through a TemplateMasterDataWindow on the
 * group_menu table and removed from the holder list's context menu; both first pass a menu-access
 * check.
 */
#include "ui/users/UserAdministratorWindow.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "ui/lookup/TemplateMasterDataWindow.h"
#include "ui/users/EnrollFingerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QListWidget* list(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Hovering shows the whole entry: menu names are often wider than the list.
void setEntries(QListWidget* l, const QStringList& names) {
    // clear() deletes the old items, so any item pointer taken before a refill is no longer valid.
    l->clear();
    for (const QString& n : names) {
        auto* item = new QListWidgetItem(n, l);
        item->setToolTip(n);
    }
}

QLabel* titled(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

} // namespace

UserAdministratorWindow::UserAdministratorWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_UserAdministrator"), parent),
      rights_(dm, users::Editor::OfSession(dm)),
      holders_(list(this, "ListUser")),
      assigned_(list(this, "ListTrustee")),
      available_(list(this, "ListAvailable")),
      copySource_(new QComboBox(this)),
      copy_(button(this, "bt_copy", QStringLiteral("OK"))),
      inactive_(new QCheckBox(QStringLiteral("Tampilkan User Non Aktif"), this)),
      search_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("User Administrator"));
    copySource_->setObjectName(QStringLiteral("cb_user"));
    inactive_->setObjectName(QStringLiteral("chk_user_non_aktif"));
    search_->setObjectName(QStringLiteral("edcari"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setToolTip(QStringLiteral("Search"));

    auto* add = button(this, "sb_add", QStringLiteral("<"));
    auto* del = button(this, "sb_del", QStringLiteral(">"));
    auto* addAll = button(this, "sb_add_all", QStringLiteral("<<"));
    auto* delAll = button(this, "sb_del_all", QStringLiteral(">>"));
    auto* finger = button(this, "sb_finger_print", QStringLiteral("Finger Print"));
    auto* close = button(this, "bt_close", QStringLiteral("Close"));
    // setEditable() toggles only these widgets. The holder list, search, inactive box, finger and
    // close buttons stay usable even for a locked holder.
    editors_ = {assigned_, available_, add, del, addAll, delAll, copySource_, copy_};

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {add, del, addAll, delAll}) {
        b->setFixedWidth(44);
        moves->addWidget(b);
    }
    moves->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(titled(this, QStringLiteral("User Name")), 0, 0);
    grid->addWidget(titled(this, QStringLiteral("Assigned Trustee")), 0, 1);
    grid->addWidget(titled(this, QStringLiteral("Available Trustee")), 0, 3);
    grid->addWidget(search_, 1, 0);
    grid->addWidget(holders_, 2, 0);
    grid->addWidget(assigned_, 1, 1, 2, 1);
    grid->addLayout(moves, 1, 2, 2, 1);
    grid->addWidget(available_, 1, 3, 2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);

    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(titled(this, QStringLiteral("Duplikasi Wewenang dari User ")));
    copyRow->addWidget(copySource_, 1);
    copyRow->addWidget(copy_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(inactive_);
    bottom->addWidget(finger);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(copyRow);
    layout->addLayout(bottom);
    resize(820, 520);

    holders_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(holders_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A new menu is built on the stack for each request. Its actions and their connections
        // disappear with it once exec() returns.
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("New Group")), &QAction::triggered, this, &UserAdministratorWindow::newGroup);
        connect(menu.addAction(QStringLiteral("Remove Group")), &QAction::triggered, this,
                &UserAdministratorWindow::removeGroup);
        menu.exec(holders_->viewport()->mapToGlobal(at));
    });
    // Every change of the current row re-reads rights. showList() and removeGroup() block this
    // signal during bulk changes and call showHolder() once themselves.
    connect(holders_, &QListWidget::currentRowChanged, this, [this] { showHolder(); });
    connect(add, &QPushButton::clicked, this, &UserAdministratorWindow::grant);
    connect(del, &QPushButton::clicked, this, &UserAdministratorWindow::revoke);
    connect(addAll, &QPushButton::clicked, this, &UserAdministratorWindow::grantAll);
    connect(delAll, &QPushButton::clicked, this, &UserAdministratorWindow::revokeAll);
    connect(copy_, &QPushButton::clicked, this, &UserAdministratorWindow::copyRights);
    // clicked, unlike toggled, is emitted only by user clicks, so programmatic checks do not
    // trigger a refill.
    connect(inactive_, &QCheckBox::clicked, this, [this] { fill(); });
    connect(search_, &QLineEdit::textEdited, this, &UserAdministratorWindow::search);
    connect(finger, &QPushButton::clicked, this, &UserAdministratorWindow::enrollFinger);
    connect(close, &QPushButton::clicked, this, &UserAdministratorWindow::reject);

    fill();
    FormCreate();
}

QString UserAdministratorWindow::holder() const {
    const QListWidgetItem* item = holders_->currentItem();
    return item ? item->text() : QString();
}

void UserAdministratorWindow::showList(const users::HolderList& list) {
    // Without the blocker, clearing, refilling and resetting the row would each emit
    // currentRowChanged and read rights again. With no current row, showHolder() then empties the
    // rights lists.
    const QSignalBlocker block(holders_);
    setEntries(holders_, list.holders);
    holders_->setCurrentRow(-1);
    copySource_->clear();
    copySource_->addItems(list.copySources);
    // The first copy source is preselected when there is one; an empty list leaves the combo at
    // -1.
    copySource_->setCurrentIndex(list.copySources.isEmpty() ? -1 : 0);
    showHolder();
}

void UserAdministratorWindow::fill() {
    showList(users::ReadHolders(dm(), inactive_->isChecked(), dm().session().TanggalSistem));
}

void UserAdministratorWindow::setEditable(bool on) {
    for (QWidget* w : editors_)
        w->setEnabled(on);
}

void UserAdministratorWindow::showHolder() {
    const QString h = holder();
    // With no holder selected, both rights lists are cleared and the controls re-enabled.
    if (h.isEmpty()) {
        assigned_->clear();
        available_->clear();
        holders_->setToolTip(QString());
        setEditable(true);
        return;
    }
    const users::HolderRights r = rights_.read(h);
    setEntries(assigned_, r.assigned);
    setEntries(available_, r.available);
    holders_->setToolTip(r.hint);
    // A locked holder's rights stay visible but cannot be changed. The hint from rights_ becomes
    // the holder list's tooltip.
    setEditable(!r.locked);
}

void UserAdministratorWindow::selectHolder(const QString& holder) {
    const QList<QListWidgetItem*> found = holders_->findItems(holder, Qt::MatchExactly);
    // The first item with exactly this text is selected; a name not in the list clears the
    // selection.
    holders_->setCurrentItem(found.isEmpty() ? nullptr : found.constFirst());
    showHolder();
}

void UserAdministratorWindow::report(const users::RightsChange& change) {
    // Successful changes are silent; only a failed change shows its message.
    if (!change.ok())
        ShowMessageKind(dm().prompter(), 2, change.message);
}

void UserAdministratorWindow::grant() {
    const QString h = holder();
    if (h.isEmpty())
        return;
    // Nothing chosen still meets the blocked check first.
    const int row = available_->currentRow();
    // With nothing chosen, rights_ still gets an empty list so it can report. No refresh follows.
    // After a grant the same index is reselected, clamped to the new end: granting row 4 of 5
    // leaves 4 items and selects row 3, and an emptied list gives -1.
    report(rights_.grant(h, row < 0 ? QStringList() : QStringList{available_->item(row)->text()}));
    if (row < 0)
        return;
    showHolder();
    available_->setCurrentRow(qMin(row, available_->count() - 1));
}

void UserAdministratorWindow::revoke() {
    const QString h = holder();
    const int row = assigned_->currentRow();
    // Unlike grant(), revoke() does not call rights_ when no right is chosen.
    if (h.isEmpty() || row < 0)
        return;
    report(rights_.revoke(h, {assigned_->item(row)->text()}));
    showHolder();
    assigned_->setCurrentRow(qMin(row, assigned_->count() - 1));
}

void UserAdministratorWindow::grantAll() {
    const QString h = holder();
    if (h.isEmpty())
        return;
    report(rights_.grantAll(h));
    showHolder();
}

void UserAdministratorWindow::revokeAll() {
    const QString h = holder();
    if (h.isEmpty())
        return;
    report(rights_.revokeAll(h));
    showHolder();
}

void UserAdministratorWindow::copyRights() {
    // The current holder is the target and the combo's text is the source. rights_.copy is called
    // even when no holder is selected; the holder is reselected only when the target is not blank.
    const QString t = holder();
    report(rights_.copy(copySource_->currentText(), t));
    if (!t.trimmed().isEmpty())
        selectHolder(t);
}

void UserAdministratorWindow::search(const QString& text) {
    const std::optional<users::HolderList> found =
        users::SearchHolders(dm(), text, inactive_->isChecked(), dm().session().TanggalSistem);
    // No result means nothing matched. The message is shown, focus returns to the search field,
    // and the lists stay as they were.
    if (!found) {
        ShowMessageKind(dm().prompter(), 2,
                        QStringLiteral("Maaf ") + text + QStringLiteral(" tidak ada...!, gunakan yang lain..."));
        search_->setFocus();
        return;
    }
    showList(*found);
}

namespace {
bool mayEditGroups(DataModule& dm, const QString& group) {
    // The check is made for the logged-in user against the group form, under the caption "Data
    // Master " plus the group word.
    return CheckMenuAccess(dm, dm.session().UserLogin, QStringLiteral("fr_menuGroup"),
                           QStringLiteral("Data Master ") + group, false);
}
// The MENU_GROUP parameter names groups in captions, with "Menu Group" used as the default text.
QString groupWord(DataModule& dm) { return GetParameter(dm, QStringLiteral("MENU_GROUP"), QStringLiteral("Menu Group")); }
} // namespace

void UserAdministratorWindow::newGroup() {
    const QString g = groupWord(dm());
    if (!mayEditGroups(dm(), g))
        return;
    TemplateMasterDataSetup setup;
    setup.table = {dm().qualified(QStringLiteral("group_menu")), QStringLiteral("kode_menu"),
                   QStringLiteral("nama_group"), QStringLiteral("Nama ") + g, QStringLiteral("kode_menu"), true};
    setup.caption = QStringLiteral("Data Master ") + g;
    // The editor is opened only to maintain groups, so picking a row is hidden.
    setup.showPick = false;
    TemplateMasterDataWindow editor(dm(), setup, this);
    editor.exec();
    fill(); // a new group is a new holder
}

void UserAdministratorWindow::removeGroup() {
    const QString h = holder();
    // Only groups are removed here; a selected user is ignored.
    if (h.isEmpty() || !users::IsGroup(dm(), h))
        return;
    // Removing a group changes the group table, which has a right of its own.
    if (!mayEditGroups(dm(), groupWord(dm())))
        return;
    // Removal goes ahead only when the prompter's answer is true.
    if (!ShowMessageKind(dm().prompter(), 3, QStringLiteral("Apakah anda yakin akan Hapus Group?")))
        return;
    if (!users::RemoveGroup(dm(), h)) {
        ShowMessageKind(dm().prompter(), 2, users::NotStoredMessage());
        return;
    }
    // After the stored removal, the lists are updated in place rather than re-read. The item is
    // deleted, its name is removed from the copy sources, and the previous row is selected. For
    // example, removing row 3 selects row 2; removing row 0 selects the new row 0.
    const int row = holders_->currentRow();
    {
        const QSignalBlocker block(holders_);
        delete holders_->takeItem(row);
        copySource_->removeItem(copySource_->findText(h));
        holders_->setCurrentRow(qMax(0, row - 1));
    }
    showHolder();
}

void UserAdministratorWindow::enrollFinger() {
    const QString h = holder();
    // Only users are enrolled; a group or an empty selection does nothing.
    if (h.isEmpty() || users::IsGroup(dm(), h))
        return;
    EnrollFingerWindow w(dm(), users::ReadEnrollee(dm(), h), users::FingerprintStore(), this);
    w.exec();
}

} // namespace mirel::ui
