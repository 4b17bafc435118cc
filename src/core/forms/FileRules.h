#pragma once
// How a form's record goes into its regulator file, declared beside the form:
// the rendering of the columns no rule names, the fields written their own
// way, and which rows the month's file holds. Plain literal data; the export
// reads it through the catalogue.
#include <span>

namespace mirel::forms {

// The general rule (dates "yyyyMMdd", amounts "#0", the rest as stored), the
// date rule with plain amounts, or plain amounts with dates as short dates.
// Unset is no rendering: every form states its own.
enum class FileRendering { Unset, General, DatesAndText, TextOnly };

enum class Test {
    Always,
    TextIs,           // the column's text is one of `values`; "3105*" matches a prefix
    TextIsNot,        // none of them
    NumberIs,         // the column's numeric value equals the one number of `values`
    NumberAtMost,
    NumberAtLeast,
    PublicOfferingIs, // Form 0000's flag of this run equals the number
};

struct Condition {
    Test test = Test::Always;
    const char* column = ""; // the other column of the record the test reads
    const char* values = ""; // ","-separated codes, or one number
};

enum class Output {
    Normal,          // the form's normal rendering of the column
    Blank,           // an empty field
    Pattern,         // number pattern `arg` of the value
    AbsolutePattern, // number pattern `arg` of the value without its sign
    Stripped,        // blanks, ".", ",", "-", "/", CR and LF removed
    Date,            // "yyyyMMdd", an empty date written as `arg`
};

struct Rendering {
    Output output = Output::Normal;
    const char* arg = "";
};

// A field written differently from the form's normal rendering, with an
// optional condition on another column of the same record.
struct FieldRule {
    int field; // 1-based place in the record, flag_detail included
    const char* column;
    Condition when;
    Rendering then;
    Rendering otherwise{};
};

inline constexpr Rendering kBlank{Output::Blank};
inline constexpr Rendering kStripped{Output::Stripped};
inline constexpr Rendering kWhole{Output::Pattern, "#0"};
inline constexpr Rendering kWholeUnsigned{Output::AbsolutePattern, "#0"};
inline constexpr Rendering kTwoPlaces{Output::Pattern, "#0.00"};
inline constexpr Rendering kGroupedWhole{Output::Pattern, "#,#0"};
inline constexpr Rendering kGroupedTwoPlaces{Output::Pattern, "#,#0.00"};
inline constexpr Rendering kDate{Output::Date, "18991230"};
inline constexpr Rendering kAsStored{};

inline constexpr Condition always{};
constexpr Condition textIs(const char* column, const char* values) { return {Test::TextIs, column, values}; }
constexpr Condition textIsNot(const char* column, const char* values) { return {Test::TextIsNot, column, values}; }
constexpr Condition numberIs(const char* column, const char* value) { return {Test::NumberIs, column, value}; }
constexpr Condition publicOfferingIs(const char* value) { return {Test::PublicOfferingIs, "", value}; }

// The rows of the month's file when the form's own selection differs from
// the whole table in its natural order. `sql` may name {db} (the working
// database), {core} (the core-banking database) and {period} (the quoted period).
struct FileSelection {
    bool replaces = false; // the statement replaces "SELECT * FROM <table>" instead of extending it
    const char* sql = "";
};

} // namespace mirel::forms
