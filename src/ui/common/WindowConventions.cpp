/*
 * Keeps the window template's markers on widgets as dynamic properties (tag, hint, kind), paints
 * required fields with a fixed background, and packs colours into numbers with red in the low
 * byte.
 */
#include "ui/common/WindowConventions.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace mirel::ui {

// A widget that never had the tag set yields an invalid QVariant, whose toInt is 0, so it reads as
// not required.
int FieldTag(const QWidget* w) { return w->property(TagProperty).toInt(); }

void SetFieldTag(QWidget* w, int tag) { w->setProperty(TagProperty, tag); }

QString FieldHint(const QWidget* w) { return w->property(HintProperty).toString(); }

void SetFieldHint(QWidget* w, const QString& hint) {
    w->setProperty(HintProperty, hint);
    w->setToolTip(hint);
}

void MarkField(QWidget* w, const QString& name, const QString& hint, bool required) {
    w->setObjectName(name);
    SetFieldHint(w, hint);
    SetFieldTag(w, required ? 1 : 0);
}

void MarkCurrency(QWidget* w) { w->setProperty(KindProperty, QStringLiteral("currency")); }

void MarkLookup(QWidget* w) { w->setProperty(KindProperty, QStringLiteral("lookup")); }

QColor RequiredFieldColour() { return QColor(0xFF, 0xF5, 0x9D); }

void PaintRequired(QWidget* w, bool required) {
    QPalette p = w->palette();
    if (required) {
        p.setColor(QPalette::Base, RequiredFieldColour());
        w->setPalette(p);
    } else if (IsPaintedRequired(w)) {
        // The palette is reset only while the base still has the required colour, so a widget
        // whose base was coloured some other way keeps it.
        w->setPalette(QPalette());
    }
}

bool IsPaintedRequired(const QWidget* w) { return w->palette().color(QPalette::Base) == RequiredFieldColour(); }

QColor ColourFromNumber(qint64 number) {
    // Red is the low byte. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF;
    // ColourNumber packs it back the same way.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

qint64 ColourNumber(const QColor& colour) {
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

} // namespace mirel::ui
