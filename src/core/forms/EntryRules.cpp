/*
 * Applies a form's entry rules to one record, held as a map from column name to text. The rules
 * cover columns recomputed when another changes, columns made required or cleared, and columns
 * locked by another's value. They also cover checks run before saving, text width and separator
 * limits, allowed codes, lookup conditions and digit limits. Most functions trim the values they
 * read. SaveProblem hands the checks it cannot decide from the record alone to a caller-supplied
 * callback, passing its context back unchanged.
 */
#include "core/forms/EntryRules.h"

#include "core/base/Decimal.h"
#include "core/base/FileField.h"
#include "core/base/SqlText.h"
#include "core/data/Db.h"

namespace mirel::forms {

namespace {

// Exact, case-sensitive match; an empty list never matches.
bool inList(std::span<const char* const> list, const QString& value) {
    for (const char* item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

} // namespace

// Only computed columns with a term on `changed` appear, each set to the signed sum of its terms
// as text. A change feeding no computed column returns an empty map.
RecordValues RecomputeAfterChange(const EntryRules& rules, const QString& changed, const RecordValues& values) {
    RecordValues out;
    for (const ComputedColumn& c : rules.computed)
        if (HasTerm(c.terms, changed))
            out.insert(QString::fromUtf8(c.column), SignedSum(c.terms, values).toString());
    return out;
}

namespace {
// Text that does not parse counts as zero, so both Positive and NonZero are false for it.
bool conditionHolds(const RequiredWhen& r, const QString& value) {
    switch (r.when) {
    case Holds::InCodes:
        return inList(r.codes, value);
    case Holds::NotInCodes:
        return !inList(r.codes, value);
    case Holds::Positive:
        return Decimal::parse(value).value_or(Decimal()) > Decimal();
    case Holds::NonZero:
        return !Decimal::parse(value).value_or(Decimal()).isZero();
    }
    return false;
}

// Missing or unparsable columns add zero.
Decimal sumOf(std::span<const char* const> columns, const RecordValues& values) {
    Decimal sum;
    for (const char* c : columns)
        sum += Decimal::parse(values.value(QString::fromUtf8(c)).trimmed()).value_or(Decimal());
    return sum;
}
} // namespace

// Yields one entry per rule triggered by `column`. The first flag is set when the condition holds
// and the rule is not neverRequired. The second is set when it fails and the rule is not
// keepsValue.
QList<Requirement> RequirementsAfter(const EntryRules& rules, const QString& column, const RecordValues& values) {
    QList<Requirement> out;
    for (const RequiredWhen& r : rules.requiredWhen)
        if (column == QLatin1String(r.onColumn)) {
            const bool holds = conditionHolds(r, values.value(column).trimmed());
            out.append({QString::fromUtf8(r.column), holds && !r.neverRequired, !holds && !r.keepsValue});
        }
    return out;
}

// Every rule on the column must pass. With unless false the column is locked while the condition
// fails; with unless true it is locked while it holds. A column without rules is editable.
bool Editable(const EntryRules& rules, const QString& column, const RecordValues& values) {
    for (const EditableWhen& e : rules.editableWhen) {
        if (column != QLatin1String(e.column))
            continue;
        const QString on = values.value(QString::fromUtf8(e.onColumn)).trimmed();
        const bool holds = e.prefix ? on.startsWith(QLatin1String(e.value)) : on == QLatin1String(e.value);
        if (holds == e.unless)
            return false;
    }
    return true;
}

// True when `column` triggers any required or editable rule, so its change can alter other
// columns.
bool DecidesOthers(const EntryRules& rules, const QString& column) {
    for (const RequiredWhen& r : rules.requiredWhen)
        if (column == QLatin1String(r.onColumn))
            return true;
    for (const EditableWhen& e : rules.editableWhen)
        if (column == QLatin1String(e.onColumn))
            return true;
    return false;
}

// Checks run in declaration order, and the first failure's message is returned. An empty string
// means the record may be saved.
QString SaveProblem(const EntryRules& rules, const RecordValues& values, const QDate& systemDate,
                    bool (*othersHold)(const SaveCheck& check, const RecordValues& values, void* context),
                    void* context) {
    auto value = [&](const char* column) { return values.value(QString::fromUtf8(column)).trimmed(); };
    for (const SaveCheck& c : rules.saveChecks) {
        switch (c.kind) {
        case SaveCheck::Kind::DateSet:
            // With an onColumn, the check applies only when that column equals c.value. A date
            // still equal to the system date counts as not set.
            if (*c.onColumn && value(c.onColumn) != QLatin1String(c.value))
                break;
            if (QDate::fromString(value(c.column), Qt::ISODate) == systemDate)
                return QStringLiteral("Maaf, ") + QString::fromUtf8(c.label) + QStringLiteral(" belum di setting...!");
            break;
        case SaveCheck::Kind::DateOrder: {
            const QDate start = QDate::fromString(value(c.column), Qt::ISODate);
            const QDate end = QDate::fromString(value(c.onColumn), Qt::ISODate);
            // An empty or unparsable date on either side skips the check.
            if (start.isValid() && end.isValid() && end < start)
                return QString::fromUtf8(c.label);
            break;
        }
        case SaveCheck::Kind::SumsEqual:
            if (sumOf(c.left, values) != sumOf(c.right, values))
                return QString::fromUtf8(c.label);
            break;
        case SaveCheck::Kind::FilledWhen:
            if (value(c.column).isEmpty() && value(c.onColumn).startsWith(QLatin1String(c.value)))
                return QString::fromUtf8(c.label);
            break;
        case SaveCheck::Kind::OnlyOne:
            // The callback decides the final condition.
            if (value(c.column) == QLatin1String(c.value) && (!*c.onColumn || !value(c.onColumn).isEmpty()) &&
                othersHold(c, values, context))
                return QString::fromUtf8(c.label);
            break;
        case SaveCheck::Kind::Listed:
            // A non-empty value fails unless the callback confirms it.
            if (!value(c.column).isEmpty() && !othersHold(c, values, context))
                return QString::fromUtf8(c.label);
            break;
        }
    }
    return {};
}

// Only Text columns present in the values are checked. Width counts characters, and the first
// failing column's message is returned.
QString TextProblem(std::span<const ColumnDecl> columns, const RecordValues& values) {
    for (const ColumnDecl& c : columns) {
        const auto it = values.constFind(QString::fromUtf8(c.name));
        if (c.type != ColumnType::Text || it == values.constEnd())
            continue;
        const QString hint = QString::fromUtf8(*c.caption ? c.caption : c.name);
        if (CharacterCount(*it) > c.width)
            return QStringLiteral("Maaf, %1 lebih dari %2 karakter...!").arg(hint).arg(c.width);
        if (FileFieldBreakAt(*it) >= 0)
            return QStringLiteral("Maaf, %1 tidak boleh berisi tanda | , pindah baris atau karakter kontrol...!")
                .arg(hint);
    }
    return {};
}

// An empty code is always allowed. Any rule on the column whose list lacks the code refuses it,
// unless that rule's unlessColumn holds unlessValue.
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

// The first rule on the column builds `tableColumn='value of byColumn'`. No rule gives an empty
// condition.
QString CodeWithinCondition(const EntryRules& rules, const QString& column, const RecordValues& values) {
    for (const CodeWithin& w : rules.codeWithin)
        if (column == QLatin1String(w.column))
            return db::QuoteIdentifier(QString::fromUtf8(w.tableColumn)) + QLatin1Char('=') +
                   QuoteSql(values.value(QString::fromUtf8(w.byColumn)).trimmed());
    return {};
}

// Returns the first matching rule's limit, or 0 for a column without one.
int MaxDigits(const EntryRules& rules, const QString& column) {
    for (const DigitsOnly& d : rules.digitsOnly)
        if (column == QLatin1String(d.column))
            return d.maxLength;
    return 0;
}

bool ChecksKeyOnLeave(const EntryRules& rules, const QString& column) { return inList(rules.keyCheckFrom, column); }

} // namespace mirel::forms
