#pragma once
// The required-field check every entry window runs before it saves: one line per
// empty required field, shown together in one warning.
#include "core/base/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace mirel {

enum class RequiredFieldKind {
    Edit,       // fails when the trimmed text is empty
    Memo,       // the same
    Currency,   // fails when the amount is exactly 0
    DatePicker, // fails when the date is on or before the business date
    Lookup,     // fails when no key has been chosen
};

struct RequiredField {
    RequiredFieldKind kind = RequiredFieldKind::Edit;
    QString hint; // the display name
    QString text;
    Decimal amount;
    QDate date;
    bool hasKey = false;
};

// The message line of a failing field (ending in CR LF), or an empty text.
QString RequiredFieldLine(const RequiredField& field, const QDate& tanggalSistem);

struct ValidationResult {
    QString message;      // every failing line, in field order
    QList<int> failing;   // indexes into the checked fields
    bool ok() const { return failing.isEmpty(); }
};

ValidationResult CheckRequiredFields(const QList<RequiredField>& fields, const QDate& tanggalSistem);

} // namespace mirel
