#pragma once
// A window's control by object name; a missing one ends the test run, since
// every later step would only fail less clearly.
#include <QWidget>

namespace mirel::test {

template <class W>
W* child(QWidget* w, const QString& name) {
    W* c = w->findChild<W*>(name);
    if (!c)
        qFatal("no child %s", qPrintable(name));
    return c;
}

} // namespace mirel::test
