#pragma once
// How the windows mark their controls for the window template:
//   component name -> QObject::objectName
//   Tag            -> dynamic property "mirelTag" (int; 1 = required field)
//   Hint           -> dynamic property "mirelHint" (the display name), also the tooltip
//   currency edit  -> a spin box, or a QLineEdit with "mirelKind" = "currency"
//   lookup combo   -> a QComboBox with "mirelKind" = "lookup"
#include <QColor>
#include <QString>

class QWidget;

namespace mirel::ui {

inline constexpr auto TagProperty = "mirelTag";
inline constexpr auto HintProperty = "mirelHint";
inline constexpr auto KindProperty = "mirelKind";

int FieldTag(const QWidget* w);
void SetFieldTag(QWidget* w, int tag);
QString FieldHint(const QWidget* w);
void SetFieldHint(QWidget* w, const QString& hint);

// Shorthand: name, display name and required flag in one call.
void MarkField(QWidget* w, const QString& name, const QString& hint, bool required = false);
void MarkCurrency(QWidget* w);
void MarkLookup(QWidget* w);

// The background of a required field.
QColor RequiredFieldColour();
// Paints the field's background yellow (required) or back to the style's colour.
void PaintRequired(QWidget* w, bool required);
bool IsPaintedRequired(const QWidget* w);

// A Windows colour number (0x00BBGGRR, as the settings file stores grid colours).
QColor ColourFromNumber(qint64 number);
qint64 ColourNumber(const QColor& colour);

} // namespace mirel::ui
