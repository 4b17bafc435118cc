/*
 * Small helpers over findings: the two severity names, counting a result's findings of one
 * severity, and filtering by the window's choice of severity and office.
 */
#include "core/validation/Finding.h"

#include <QStringList>

namespace mirel::validation {

QString SeverityName(Severity severity) {
    // Any severity other than Error reads as "warning".
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString SeverityCaption(Severity severity) {
    return severity == Severity::Error ? QStringLiteral("Kesalahan") : QStringLiteral("Peringatan");
}

int ValidationResult::count(Severity severity) const {
    int n = 0;
    for (const Finding& f : findings)
        n += f.severity == severity ? 1 : 0;
    return n;
}

bool FindingsFilter::accepts(const Finding& finding) const {
    // An unset severity or an empty office accepts every finding on that side, and both conditions
    // must hold.
    return (!severity || finding.severity == *severity) && (office.isEmpty() || finding.office == office);
}

QList<Finding> Filtered(const QList<Finding>& findings, const FindingsFilter& filter) {
    QList<Finding> out;
    for (const Finding& f : findings)
        if (filter.accepts(f))
            out.append(f);
    return out;
}

QStringList OfficesOf(const QList<Finding>& findings) {
    QStringList out;
    for (const Finding& f : findings)
        if (!f.office.isEmpty())
            out << f.office;
    out.removeDuplicates();
    out.sort();
    return out;
}

} // namespace mirel::validation
