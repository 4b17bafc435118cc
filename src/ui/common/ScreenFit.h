#pragma once
// Windows sized for the screen they open on. The banks' smallest workstation
// screens are 1366x768, so no window may ask for more than the screen's free
// area (without panels and docks), frame included.
#include <QSize>

class QWidget;

namespace mirel::ui {

// The largest size the window `w` may take: the free area of its screen less
// the frame the window system draws around it.
QSize ScreenRoom(const QWidget* w);

// `wanted`, bounded by the room on `w`'s screen.
QSize FittedSize(const QWidget* w, QSize wanted);

// Shrinks the window `w` when it is larger than the room; one that fits is
// left alone, so a window never sized by hand still takes its natural size.
void KeepWithinScreen(QWidget* w);

} // namespace mirel::ui
