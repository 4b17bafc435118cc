/*
 * Computes the room a window may take and shrinks a window to it; only KeepWithinScreen changes
 * the window.
 */
#include "ui/common/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace mirel::ui {

QSize ScreenRoom(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the room is unbounded, so nothing is shrunk.
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize room = screen->availableGeometry().size();
    // Known once the window exists; a window manager reports it only later.
    if (const QWindow* window = w->windowHandle()) {
        const QMargins frame = window->frameMargins();
        // E.g. a 1366x728 free area with 8-pixel side and bottom frames and a 31-pixel title bar
        // leaves 1350x689.
        room -= QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    return room;
}

// Each dimension is capped on its own, so 1500x600 becomes 1350x600 in that room.
QSize FittedSize(const QWidget* w, QSize wanted) { return wanted.boundedTo(ScreenRoom(w)); }

void KeepWithinScreen(QWidget* w) {
    if (const QSize fitted = FittedSize(w, w->size()); fitted != w->size())
        w->resize(fitted);
}

} // namespace mirel::ui
