#pragma once
// The fields a form writes differently from its normal rendering, as data:
// one entry per form and column, with an optional condition on another
// column of the same record (or on Form 0000's public-offering flag) and the
// rendering when the condition holds and when it does not.
#include <QStringView>
#include <span>

namespace mirel::exports {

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

struct FieldException {
    const char* form;
    int field; // 1-based place in the record, flag_detail included
    const char* column;
    Condition when;
    Rendering then;
    Rendering otherwise{};
};

std::span<const FieldException> FieldExceptions();

// The exception of a form's column (names compare without case), or nullptr.
const FieldException* FindFieldException(QStringView form, QStringView column);

// Form 0000's column whose value the run remembers for Forms 0500 and 0600.
inline constexpr char kPublicOfferingForm[] = "0000";
inline constexpr char kPublicOfferingColumn[] = "flag_penawaran_saham";

} // namespace mirel::exports
