#include "core/forms/EntryRules.h"

#include "core/base/SqlText.h"
#include "core/data/Db.h"

namespace mirel::forms {

namespace {

bool inList(std::span<const char* const> list, const QString& value) {
    for (const char* item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

} // namespace

RecordValues RecomputeAfterChange(const EntryRules& rules, const QString& changed, const RecordValues& values) {
    RecordValues out;
    for (const ComputedColumn& c : rules.computed)
        if (HasTerm(c.terms, changed))
            out.insert(QString::fromUtf8(c.column), SignedSum(c.terms, values).toString());
    return out;
}

QList<Requirement> RequirementsAfter(const EntryRules& rules, const QString& column, const RecordValues& values) {
    QList<Requirement> out;
    for (const RequiredWhen& r : rules.requiredWhen)
        if (column == QLatin1String(r.onColumn))
            out.append({QString::fromUtf8(r.column), inList(r.codes, values.value(column).trimmed())});
    return out;
}

bool CodeAllowed(const EntryRules& rules, const QString& column, const RecordValues& values) {
    const QString code = values.value(column).trimmed();
    if (code.isEmpty())
        return true;
    for (const RestrictedCodes& r : rules.restricted) {
        if (column != QLatin1String(r.column) || inList(r.codes, code))
            continue;
        if (*r.unlessColumn && values.value(QString::fromUtf8(r.unlessColumn)).trimmed() == QLatin1String(r.unlessValue))
            continue;
        return false;
    }
    return true;
}

QString CodeWithinCondition(const EntryRules& rules, const QString& column, const RecordValues& values) {
    for (const CodeWithin& w : rules.codeWithin)
        if (column == QLatin1String(w.column))
            return db::QuoteIdentifier(QString::fromUtf8(w.tableColumn)) + QLatin1Char('=') +
                   QuoteSql(values.value(QString::fromUtf8(w.byColumn)).trimmed());
    return {};
}

int MaxDigits(const EntryRules& rules, const QString& column) {
    for (const DigitsOnly& d : rules.digitsOnly)
        if (column == QLatin1String(d.column))
            return d.maxLength;
    return 0;
}

bool ChecksKeyOnLeave(const EntryRules& rules, const QString& column) { return inList(rules.keyCheckFrom, column); }

} // namespace mirel::forms
