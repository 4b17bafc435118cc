/*
 * A read-only text box that stays hidden until add receives lines. Each call appends below the
 * earlier lines, which stay, and shows the box.
 */
#include "ui/forms/ErrorList.h"

namespace mirel::ui {

ErrorList::ErrorList(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("mm_error"));
    setReadOnly(true);
    setMaximumHeight(80);
    hide();
}

void ErrorList::add(const QStringList& lines) {
    // An empty list leaves the box as it was, hidden or not.
    if (lines.isEmpty())
        return;
    for (const QString& line : lines)
        appendPlainText(line);
    show();
}

} // namespace mirel::ui
