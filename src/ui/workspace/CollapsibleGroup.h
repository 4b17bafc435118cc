#pragma once
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace mirel::ui {

// A titled group whose contents fold away under its header, as the main
// window's two groups of form buttons do.
class CollapsibleGroup final : public QWidget {
    Q_OBJECT
public:
    CollapsibleGroup(const QString& title, QWidget* parent = nullptr);

    QToolButton* header() const { return header_; }
    QWidget* body() const { return body_; }
    void addWidget(QWidget* w);

    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
};

} // namespace mirel::ui
