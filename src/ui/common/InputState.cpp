/*
 * Reports the live Ctrl state. Through an application-wide event filter, it also touches the idle
 * clock on key presses, mouse presses, mouse moves and wheel turns.
 */
#include "ui/common/InputState.h"

#include "core/base/SystemInfo.h"

#include <QEvent>
#include <QGuiApplication>

namespace mirel::ui {

// queryKeyboardModifiers asks the system at this moment, rather than reading the last event's
// state.
bool IsCtrlDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

bool IdleInputFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        clock_.touch();
        break;
    default:
        break;
    }
    // The event is never swallowed; the base result is returned.
    return QObject::eventFilter(watched, event);
}

} // namespace mirel::ui
