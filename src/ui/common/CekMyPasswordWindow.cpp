/*
 * Builds the screen lock's password dialog from a masked line edit and an Ok button. Ok hands the
 * typed text to CheckMyPassword and keeps the resulting status, which the screen lock reads
 * through status(). It then closes the dialog: accepted when unlocked, rejected otherwise.
 */
#include "ui/common/CekMyPasswordWindow.h"

#include "ui/common/WindowConventions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

CekMyPasswordWindow::CekMyPasswordWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_CekMyPassword"), parent), password_(new QLineEdit(this)),
      ok_(new QPushButton(QStringLiteral("&Ok"), this)) {
    setWindowTitle(QStringLiteral("Cek My Password"));
    auto* label = new QLabel(QStringLiteral("Masukkan Password Anda"), this);
    label->setObjectName(QStringLiteral("Label1"));
    MarkField(password_, QStringLiteral("ed_password"), QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMinimumWidth(260);
    label->setBuddy(password_);
    ok_->setObjectName(QStringLiteral("bt_ok"));
    ok_->setMinimumWidth(90);
    connect(ok_, &QPushButton::clicked, this, &CekMyPasswordWindow::checkPassword);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(label);
    layout->addWidget(password_);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // Fixed at the laid-out hint size, so the dialog cannot be resized.
    setFixedSize(sizeHint());

    // Runs after every control exists, so FormCreate's component walk finds them. Ok is then made
    // the default button, which FormTemplate's Enter handling clicks when no button has the focus.
    FormCreate();
    ok_->setDefault(true);
}

void CekMyPasswordWindow::checkPassword() {
    status_ = CheckMyPassword(dm(), password_->text());
    // Cleared whatever the result, so a failed attempt leaves nothing in the field.
    password_->clear();
    // Closed either way: the screen lock asks again while the status is Locked.
    if (status_ == LockStatus::Unlocked)
        accept();
    else
        QDialog::reject();
}

} // namespace mirel::ui
