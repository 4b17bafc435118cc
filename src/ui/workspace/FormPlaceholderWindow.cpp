/*
 * Builds a small dialog that shows a report form's caption as a large bold title above a single
 * Close button. MainWindow opens it when no form declaration matches a form button's code.
 */
#include "ui/workspace/FormPlaceholderWindow.h"

#include "core/workspace/FormButtons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

FormPlaceholderWindow::FormPlaceholderWindow(const FormButton& form, QWidget* parent) : QDialog(parent) {
    // The object name comes from the form's menu code, and the caption is trimmed for both the
    // title bar and the label.
    setObjectName(FormMenuCode(form));
    setWindowTitle(form.caption.trimmed());
    auto* title = new QLabel(form.caption.trimmed(), this);
    title->setObjectName(QStringLiteral("judul"));
    title->setWordWrap(true);
    QFont f = title->font();
    // The title uses 1.3 times the default font size, so a 10 pt font becomes 13 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    title->setFont(f);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("bt_close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

} // namespace mirel::ui
