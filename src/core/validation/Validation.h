#pragma once
// The month's validation: every check of every form (or of the forms asked
// for), each one statement over the form's rows, and the findings sorted by
// form, office and row.
#include "core/validation/Finding.h"

#include <QDate>
#include <QStringList>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::validation {

struct ValidationRequest {
    QDate reportDate;
    QStringList forms{}; // four-digit codes; empty: every form with a table
};

// Throws nothing for a form whose checks fail to run: its reason goes to
// `failures` and the other forms are still checked.
ValidationResult Validate(DataModule& dm, const ValidationRequest& request, Progress& progress);

// The codes of `request.forms` that the catalogue does not know.
QStringList UnknownForms(const QStringList& codes);

} // namespace mirel::validation
