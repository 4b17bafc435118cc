/*
 * A one-line text dialog. The constructor lays out the field above Ok and Close. confirm checks
 * the text with AcceptMemoText, and only when it passes does it set status 2 and accept.
 * confirmedText therefore returns the text only after an accepted Ok. Close rejects and leaves the
 * status at 0.
 */
#include "ui/lookup/AddMemoWindow.h"

#include "core/data/DataModule.h"
#include "core/lookup/MemoText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

AddMemoWindow::AddMemoWindow(DataModule& dm, const QString& caption, const QString& text, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_AddMemo"), parent), memo_(new QLineEdit(this)),
      ok_(new QPushButton(QStringLiteral("Ok"), this)), close_(new QPushButton(QStringLiteral("Close"), this)) {
    setWindowTitle(caption);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setText(OneLineText(text)); // the field takes no line breaks
    memo_->setMinimumWidth(420);
    ok_->setObjectName(QStringLiteral("bt_ok"));
    close_->setObjectName(QStringLiteral("bt_close"));
    connect(ok_, &QPushButton::clicked, this, &AddMemoWindow::confirm);
    connect(close_, &QPushButton::clicked, this, &AddMemoWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addLayout(buttons);

    FormCreate();
    ok_->setDefault(true);
}

QString AddMemoWindow::text() const { return memo_->text(); }

std::optional<QString> AddMemoWindow::confirmedText() const {
    // A window closed any other way gives nullopt, even when the field holds text.
    return status_ == 2 ? std::optional(text()) : std::nullopt;
}

void AddMemoWindow::confirm() {
    // A refused text keeps the window open with the focus back in the field so it can be
    // corrected; the status stays as it was.
    if (!AcceptMemoText(dm().prompter(), memo_->text())) {
        memo_->setFocus(Qt::OtherFocusReason);
        return;
    }
    status_ = 2;
    accept();
}

} // namespace mirel::ui
