#pragma once
// Edit behaviours the windows share: a fixed letter case and the digits-only key
// filter of port fields.
class QLineEdit;

namespace mirel::ui {

enum class CharCase { Upper, Lower };

// Letters typed or pasted are turned to the case; the cursor stays in place.
void SetCharCase(QLineEdit* edit, CharCase charCase);
// Only digits and "." (log_portKeyPress).
void SetDigitsOnly(QLineEdit* edit);

} // namespace mirel::ui
