/*
 * A titled section whose body can be folded away. The header is a checkable tool button, and its
 * checked state is the expanded state. Toggling it, by a click or by setExpanded(), switches the
 * arrow between down and right and shows or hides the body. Widgets given to addWidget go into the
 * body's layout, so they fold with it. A new group starts expanded.
 */
#include "ui/workspace/CollapsibleGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace mirel::ui {

CollapsibleGroup::CollapsibleGroup(const QString& title, QWidget* parent)
    : QWidget(parent), header_(new QToolButton(this)), body_(new QWidget(this)), bodyLayout_(new QVBoxLayout(body_)) {
    header_->setText(title);
    header_->setCheckable(true);
    // This runs before the toggled connection exists, so the matching down arrow is set by hand on
    // the next lines.
    header_->setChecked(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::DownArrow);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setAutoRaise(false);
    header_->setProperty("role", QStringLiteral("groupHeader"));
    QFont f = header_->font();
    f.setBold(true);
    header_->setFont(f);

    bodyLayout_->setContentsMargins(6, 4, 2, 8);
    bodyLayout_->setSpacing(3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(header_);
    layout->addWidget(body_);

    connect(header_, &QToolButton::toggled, this, [this](bool open) {
        header_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body_->setVisible(open);
    });
}

void CollapsibleGroup::addWidget(QWidget* w) { bodyLayout_->addWidget(w); }

bool CollapsibleGroup::isExpanded() const { return header_->isChecked(); }

// Setting the state it already has emits no toggled, so arrow and body are left as they are.
void CollapsibleGroup::setExpanded(bool expanded) { header_->setChecked(expanded); }

} // namespace mirel::ui
