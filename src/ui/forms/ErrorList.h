#pragma once
// A list window's error list (`mm_error`): hidden until an operation has
// something to say, then the lines it gave, newest last.
#include <QPlainTextEdit>

namespace mirel::ui {

class ErrorList final : public QPlainTextEdit {
public:
    explicit ErrorList(QWidget* parent);
    void add(const QStringList& lines);
};

} // namespace mirel::ui
