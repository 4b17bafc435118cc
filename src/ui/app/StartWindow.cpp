/*
 * A main window holding a single word-wrapped label, lb_status; showStatus() replaces its text and
 * statusText() reads it back.
 */
#include "app/StartWindow.h"

#include <QLabel>

namespace mirel::ui {

StartWindow::StartWindow(QWidget* parent) : QMainWindow(parent), status_(new QLabel(this)) {
    setObjectName(QStringLiteral("fr_StartMirel"));
    status_->setObjectName(QStringLiteral("lb_status"));
    status_->setMargin(24);
    status_->setWordWrap(true);
    setCentralWidget(status_);
    resize(520, 160);
}

void StartWindow::showStatus(const QString& text) { status_->setText(text); }

QString StartWindow::statusText() const { return status_->text(); }

} // namespace mirel::ui
