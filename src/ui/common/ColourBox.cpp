/*
 * Fills a combo box with the named colours, each carrying its colour number as item data, followed
 * by a last "Custom..." item. setColourNumber selects the matching item. For an unlisted colour it
 * adds one extra item, marked with OtherRole, just above "Custom...", and never keeps more than
 * one. choose reacts to the user: it reads the item data or runs the colour dialog, and emits
 * colourPicked only when the number changed.
 */
#include "ui/common/ColourBox.h"

#include "ui/common/WindowConventions.h"

#include <QColorDialog>
#include <QPixmap>

namespace mirel::ui {

namespace {
struct NamedColour {
    const char* name;
    qint64 number;
};

// The colours a colour box has always offered, with their numbers.
const NamedColour kColours[] = {
    {"Black", 0x000000},       {"Maroon", 0x000080},   {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},        {"Purple", 0x800080},   {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},      {"Red", 0x0000FF},      {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},        {"Fuchsia", 0xFF00FF},  {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
    {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
};

// Item roles: the colour number, and the mark of the one item a colour outside
// the list takes.
constexpr int OtherRole = Qt::UserRole + 1;

// A solid 16x12 icon in the colour, shown beside each name.
QIcon swatch(qint64 number) {
    QPixmap p(16, 12);
    p.fill(ColourFromNumber(number));
    return QIcon(p);
}
} // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
    for (const NamedColour& c : kColours)
        addItem(swatch(c.number), QString::fromLatin1(c.name), c.number);
    addItem(QStringLiteral("Custom..."));
    setColourNumber(0);
    connect(this, &QComboBox::activated, this, &ColourBox::choose);
}

void ColourBox::setColourNumber(qint64 number) {
    // Masked to the low 24 bits, e.g. 0x01000000 becomes 0, so a higher byte never spoils the data
    // lookup.
    number_ = number & 0xFFFFFF;
    int at = findData(number_);
    const int other = findData(true, OtherRole);
    // A match on the extra item itself counts as unlisted: the item is removed and rebuilt in the
    // same place with the new number.
    if (at < 0 || at == other) {
        if (other >= 0)
            removeItem(other);
        // Just above "Custom...".
        at = count() - 1;
        insertItem(at, swatch(number_), ColourFromNumber(number_).name().toUpper(), number_);
        setItemData(at, true, OtherRole);
    } else if (other >= 0) {
        // Indices after the removed extra item shift down by one, so the match is searched again.
        removeItem(other);
        at = findData(number_);
    }
    setCurrentIndex(at);
}

void ColourBox::choose(int index) {
    const qint64 before = number_;
    // The last item is "Custom...". A cancelled dialog passes the previous number back, which
    // reselects its item instead of leaving "Custom..." shown.
    if (index == count() - 1) {
        QColorDialog dialog(ColourFromNumber(number_), this);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        setColourNumber(dialog.exec() == QDialog::Accepted ? ColourNumber(dialog.currentColor()) : before);
    } else {
        number_ = itemData(index).toLongLong();
    }
    if (number_ != before)
        emit colourPicked();
}

} // namespace mirel::ui
