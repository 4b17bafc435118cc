/*
 * Maps the window names that a form's list button declares to functions that build the named
 * window and run it modally. Lookup is a linear scan of kWindows with an exact name match.
 */
#include "ui/forms/ListButtonWindows.h"

#include "ui/forms/MasterRefATIByCOAWindow.h"

namespace mirel::ui {

namespace {

template <class W> void open(DataModule& dm, QWidget* parent) {
    W w(dm, parent);
    w.exec();
}

struct KnownWindow {
    const char* name;
    void (*open)(DataModule& dm, QWidget* parent);
};

// Adding a window takes one entry here: its declared name and open<> instantiated on its class.
// That class needs a (DataModule&, QWidget*) constructor.
constexpr KnownWindow kWindows[] = {
    {"Tfr_MasterRefATIByCOA", open<MasterRefATIByCOAWindow>},
};

const KnownWindow* find(const QString& window) {
    for (const KnownWindow& w : kWindows)
        if (window == QLatin1String(w.name))
            return &w;
    return nullptr;
}

} // namespace

bool KnowsListButtonWindow(const QString& window) {
    return find(window) != nullptr;
}

bool OpenListButtonWindow(DataModule& dm, const QString& window, QWidget* parent) {
    const KnownWindow* w = find(window);
    if (!w)
        return false;
    w->open(dm, parent);
    return true;
}

} // namespace mirel::ui
