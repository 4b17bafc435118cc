#pragma once
// The windows a list's own button opens, by the name its form declares
// (forms::ListButton::window).
#include <QString>

class QWidget;

namespace mirel {
class DataModule;
}

namespace mirel::ui {

bool KnowsListButtonWindow(const QString& window);
// Opens the window modally; false for a name no window answers to.
bool OpenListButtonWindow(DataModule& dm, const QString& window, QWidget* parent);

} // namespace mirel::ui
