/*
 * Lets the user pick a date and shows below it the description DescribeSystemDate gives under
 * rules read once at construction. OK accepts the dialog only when ConfirmSystemDate returns true.
 * A database error while reading the rules or confirming is shown as a kind-2 message; while
 * describing, the error text takes the description's place.
 */
#include "ui/app/SystemDateWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

SystemDateWindow::SystemDateWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_GetSystemDate"), parent), tgl_(new QDateEdit(this)),
      ketTgl_(new QLabel(this)), ok_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("Tanggal System"));

    auto* heading = new QLabel(QStringLiteral("Tanggal"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    tgl_->setObjectName(QStringLiteral("tgl"));
    tgl_->setCalendarPopup(true);
    tgl_->setDate(QDate::currentDate());
    tgl_->setMinimumWidth(160);
    ketTgl_->setObjectName(QStringLiteral("ket_tgl"));
    ketTgl_->setAlignment(Qt::AlignCenter);
    ketTgl_->setMinimumHeight(84);
    ketTgl_->setFrameShape(QFrame::StyledPanel);
    ketTgl_->setStyleSheet(QStringLiteral("QLabel#ket_tgl { background: palette(base); padding: 8px; font-weight: 600; }"));
    ok_->setObjectName(QStringLiteral("bt_ok"));
    ok_->setMinimumWidth(96);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(heading, tgl_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    layout->addLayout(form);
    layout->addWidget(ketTgl_);
    layout->addLayout(buttons);
    setFixedWidth(340);

    FormCreate();
    // Set after FormCreate, so Enter presses OK.
    ok_->setDefault(true);

    // The date set earlier fired before this connection existed, hence the explicit showDate() at
    // the end of the constructor.
    connect(tgl_, &QDateEdit::dateChanged, this, &SystemDateWindow::showDate);
    connect(ok_, &QPushButton::clicked, this, &SystemDateWindow::confirm);
    try {
        // If reading fails, rules_ keeps its default value and the window still opens and
        // describes dates with it.
        rules_ = ReadSystemDateRules(dm);
    } catch (const db::DbError& e) {
        ShowMessageKind(dm.prompter(), 2, e.message());
    }
    showDate();
}

void SystemDateWindow::showDate() {
    try {
        ketTgl_->setText(DescribeSystemDate(dm(), rules_, tgl_->date()));
    } catch (const db::DbError& e) {
        ketTgl_->setText(e.message());
    }
}

void SystemDateWindow::confirm() {
    try {
        // A false result leaves the window open for another date.
        if (ConfirmSystemDate(dm(), tgl_->date()))
            accept();
    } catch (const db::DbError& e) {
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
}

} // namespace mirel::ui
