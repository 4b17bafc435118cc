#pragma once
// The report form buttons of the main window, one per form of the catalogue
// in ascending form code, with the month rule the form declares.
#include "core/forms/FormDecl.h"

#include <QDate>
#include <QString>
#include <span>

namespace mirel {

class DataModule;

using forms::FormMonths;

struct FormButton {
    QString code;                 // "0600"
    QString caption;              // button caption
    int group = 0;                // index into FormButtonGroups(): forms below 0100, then the rest
    FormMonths months = FormMonths::Every;
    bool takesPeriod = false;     // the form's window is handed the report period
};

std::span<const FormButton> FormButtons();
// Captions of the two collapsible groups.
std::span<const QString> FormButtonGroups();
const FormButton* FindFormButton(const QString& code);

bool IsFormButtonEnabled(const FormButton& form, const QDate& period);

// "fr_FormMirel" + code.
QString FormMenuCode(const FormButton& form);
// The button caption for forms up to 0007, "Form <code> - Form <code>" after.
QString FormMenuTitle(const FormButton& form);

// Checks the user's right (showing the refusal) and, when granted, makes the
// form the active menu. False when the form may not open.
bool OpenFormAllowed(DataModule& dm, const FormButton& form);

} // namespace mirel
