/*
 * A small dialog for the screen time-out in minutes. The spin box starts at the value read from
 * the session's settings file. Save writes the value back through the data module's prompter and
 * closes the dialog accepted with status 2. Close rejects it and leaves status at 0. FormCreate
 * runs last, after every control and connection exists.
 */
#include "ui/common/ScreenTimeOutWindow.h"

#include "core/common/ScreenTimeOut.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mirel::ui {

ScreenTimeOutWindow::ScreenTimeOutWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_ScreenTimeOut"), parent), minutes_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Screen Time Out"));
    auto* label = new QLabel(QStringLiteral("Time Out (Menit)"), this);
    label->setObjectName(QStringLiteral("Label1"));
    MarkField(minutes_, QStringLiteral("ed_time_out"), QStringLiteral("Time Out (Menit)"));
    // The range is set before the value so that a stored number outside the bounds is clamped to
    // the nearest bound (QSpinBox::setValue clamps).
    minutes_->setRange(kScreenTimeOutMin, kScreenTimeOutMax);
    minutes_->setValue(ReadScreenTimeOut(dm.session().FileIni));
    minutes_->setMinimumWidth(90);
    label->setBuddy(minutes_);

    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("bt_save"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("bt_close"));
    connect(save, &QPushButton::clicked, this, &ScreenTimeOutWindow::save);
    connect(close, &QPushButton::clicked, this, &ScreenTimeOutWindow::reject);

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(minutes_);
    field->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(14);
    layout->addLayout(field);
    layout->addLayout(buttons);
    // The dialog is at least 320 pixels wide and as tall as the layout asks, and the fixed size
    // stops the user from resizing it.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    FormCreate();
}

void ScreenTimeOutWindow::save() {
    // If the save fails, the dialog stays open and status stays 0, so the caller sees nothing
    // saved.
    if (!SaveScreenTimeOut(dm().prompter(), dm().session().FileIni, minutes_->value()))
        return;
    status_ = 2;
    accept();
}

} // namespace mirel::ui
