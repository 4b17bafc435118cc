#pragma once
// One thing the month's validation found: where it is (form, office, row,
// column), which rule and how bad, and what to tell the user.
#include "core/forms/FormChecks.h"

#include <QList>
#include <QString>
#include <optional>

namespace mirel::validation {

using forms::Severity;

struct Finding {
    Severity severity = Severity::Error;
    QString form;   // "0600"
    QString office; // the row's office code, "" for a whole-form finding
    QString rowKey; // the row's key values joined by "/", "" for a whole-form finding
    QString column; // "" when no one column is meant
    QString rule;
    QString message; // Indonesian, for the user
};

// "Error" / "Warning" as the reports and the command line write them.
QString SeverityName(Severity severity);
// "Kesalahan" / "Peringatan" as the window shows them.
QString SeverityCaption(Severity severity);

struct ValidationResult {
    QList<Finding> findings;
    QStringList failures; // checks that could not run: "0600: reason"
    int count(Severity severity) const;
};

// What the findings window shows: one severity or both, one office or all.
struct FindingsFilter {
    std::optional<Severity> severity;
    QString office; // "" = every office
    bool accepts(const Finding& finding) const;
};

QList<Finding> Filtered(const QList<Finding>& findings, const FindingsFilter& filter);
// The offices the findings name, sorted, without the blank one.
QStringList OfficesOf(const QList<Finding>& findings);

} // namespace mirel::validation
