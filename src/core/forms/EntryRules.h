#pragma once
// The rules an entry window applies between its fields, declared per form as
// data and evaluated here: a read-only amount recomputed from others, a field
// required only for some codes of another (and emptied otherwise), a code
// allowed only from a list unless another field holds a value, digit-only
// numbers, and fields whose leaving checks the row's key too.
#include "core/forms/SignedSum.h"

#include <QList>
#include <span>

namespace mirel::forms {

struct ComputedColumn {
    const char* column = "";
    std::span<const SignedColumn> terms{};
};

// `column` is required while `onColumn` holds one of `codes`; any other value
// of `onColumn` empties it and makes it optional.
struct RequiredWhen {
    const char* column = "";
    const char* onColumn = "";
    std::span<const char* const> codes{};
};

// `column` takes only `codes`, unless `unlessColumn` holds `unlessValue`.
struct RestrictedCodes {
    const char* column = "";
    std::span<const char* const> codes{};
    const char* unlessColumn = "";
    const char* unlessValue = "";
};

struct DigitsOnly {
    const char* column = "";
    int maxLength = 0;
};

// `column` takes only the codes of its code table whose `tableColumn` holds
// what the entry's `byColumn` holds (a rating among the chosen agency's).
struct CodeWithin {
    const char* column = "";
    const char* tableColumn = "";
    const char* byColumn = "";
};

// `column` is saved as the description of the code in `codeColumn`.
struct DescriptionOf {
    const char* column = "";
    const char* codeColumn = "";
};

struct EntryRules {
    std::span<const ComputedColumn> computed{};
    std::span<const RequiredWhen> requiredWhen{};
    std::span<const RestrictedCodes> restricted{};
    std::span<const DigitsOnly> digitsOnly{};
    // Fields whose leaving also checks that the typed key is free.
    std::span<const char* const> keyCheckFrom{};
    std::span<const CodeWithin> codeWithin{};
    std::span<const DescriptionOf> descriptions{};
};

// The condition that narrows `column`'s code table to the rows the entry's
// other value allows ("tableColumn='value'"), "" when no rule narrows it.
QString CodeWithinCondition(const EntryRules& rules, const QString& column, const RecordValues& values);

// The computed columns that depend on `changed`, with their new values.
RecordValues RecomputeAfterChange(const EntryRules& rules, const QString& changed, const RecordValues& values);

struct Requirement {
    QString column;
    bool required = false; // otherwise emptied
};
// What setting `column` decides about the fields that depend on it.
QList<Requirement> RequirementsAfter(const EntryRules& rules, const QString& column, const RecordValues& values);

// False when a restricted column holds a code outside its list (blank passes).
bool CodeAllowed(const EntryRules& rules, const QString& column, const RecordValues& values);

// Digits allowed in the column, or 0 when it takes any text.
int MaxDigits(const EntryRules& rules, const QString& column);

bool ChecksKeyOnLeave(const EntryRules& rules, const QString& column);

} // namespace mirel::forms
