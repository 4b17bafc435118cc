#pragma once
// The rules an entry window applies between its fields, declared per form as
// data and evaluated here: a read-only amount recomputed from others, a field
// required only for some codes of another (and emptied otherwise), a code
// allowed only from a list unless another field holds a value, digit-only
// numbers, and fields whose leaving checks the row's key too.
#include "core/forms/SignedSum.h"

#include <QDate>
#include <QList>
#include <span>

namespace mirel::forms {

struct ComputedColumn {
    const char* column = "";
    std::span<const SignedColumn> terms{};
};

// What `onColumn` must hold for a RequiredWhen to require its column.
enum class Holds {
    InCodes,    // one of the codes
    NotInCodes, // anything but the codes (blank too)
    Positive,   // an amount above 0
    NonZero,    // an amount other than 0
};

// `column` is required while `onColumn` meets the condition; otherwise it is
// emptied and optional. `neverRequired`: the rule only empties it.
struct RequiredWhen {
    const char* column = "";
    const char* onColumn = "";
    std::span<const char* const> codes{};
    Holds when = Holds::InCodes;
    bool neverRequired = false;
    bool keepsValue = false; // optional again without being emptied
};

// `column` takes typing only while `onColumn` holds `value` (begins with it,
// with `prefix`); with `unless`, only while it does not.
struct EditableWhen {
    const char* column = "";
    const char* onColumn = "";
    const char* value = "";
    bool prefix = false;
    bool unless = false;
};

// A check of Save, before the required fields; the first that fails stops
// the save with its warning.
struct SaveCheck {
    enum class Kind {
        DateSet,    // `column` left at the system date: "Maaf, <label> belum di setting...!"
                    // (only while `onColumn` holds `value`, when one is named)
        DateOrder,  // `column` (start) after `onColumn` (end): `label` is the message
        SumsEqual,  // the sum of `left` differs from the sum of `right`: `label` is the message
        OnlyOne,    // another row holds `value` in `column` too (when `onColumn`
                    // is not blank): `label` is the message
        FilledWhen, // `column` blank while `onColumn` begins with `value`: `label` is the message
        Listed,     // no row of `table` holds `column`'s value (blank passes) in
                    // its `onColumn` (the same name when blank): `label` is the message
    };
    Kind kind = Kind::DateSet;
    const char* column = "";
    const char* label = "";
    const char* onColumn = "";
    const char* value = "";
    std::span<const char* const> left{};
    std::span<const char* const> right{};
    const char* table = ""; // Listed: a working-database table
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
    std::span<const EditableWhen> editableWhen{};
    std::span<const SaveCheck> saveChecks{};
    // A share of a whole: the column's sum over the table may not pass 100.
    const char* shareOfHundred = nullptr;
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
    bool required = false;
    bool emptied = false;
};
// What setting `column` decides about the fields that depend on it.
QList<Requirement> RequirementsAfter(const EntryRules& rules, const QString& column, const RecordValues& values);

// False when a restricted column holds a code outside its list (blank passes).
bool CodeAllowed(const EntryRules& rules, const QString& column, const RecordValues& values);

// Digits allowed in the column, or 0 when it takes any text.
int MaxDigits(const EntryRules& rules, const QString& column);

bool ChecksKeyOnLeave(const EntryRules& rules, const QString& column);

// False while an EditableWhen keeps the column read-only.
bool Editable(const EntryRules& rules, const QString& column, const RecordValues& values);
// Columns whose value some rule looks at (leaving them applies the rules).
bool DecidesOthers(const EntryRules& rules, const QString& column);

// The warning for the first typed text of `values` that its column cannot
// hold as typed: longer than the column's width, or a character no field of
// the regulator's file can carry ("|", a line break, a control character).
// Empty when every text fits.
QString TextProblem(std::span<const ColumnDecl> columns, const RecordValues& values);

// The warning of the first failing save check; `othersHold` answers the
// checks that read rows (OnlyOne: another row of the form holds the value;
// Listed: a row of the check's table does). Empty when every check passes.
QString SaveProblem(const EntryRules& rules, const RecordValues& values, const QDate& systemDate,
                    bool (*othersHold)(const SaveCheck& check, const RecordValues& values, void* context),
                    void* context);

} // namespace mirel::forms
