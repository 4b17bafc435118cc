#pragma once
// What the month's validation checks of one form beside what its columns and
// entry rules already say: rows that break a rule of the form or of its ties
// to other forms, and figures that must agree with another form's. Literal
// SQL text, fixed in the form's own file; `&DB` stands for the working
// database (quoted) and `&TGL` for the report date (quoted).
#include <span>

namespace mirel::forms {

enum class Severity { Error, Warning };

// Rows of the form's table (alias `t`) for which `condition` holds are found.
struct RowCheck {
    const char* rule = "";      // short name, e.g. "agunan-tanpa-kredit"
    const char* column = "";    // the column pointed at
    const char* condition = ""; // SQL over `t`
    const char* message = "";
    Severity severity = Severity::Error;
};

// Two figures per office that must be equal: each a statement giving rows of
// (office, amount), grouped by office; an office missing on one side counts 0.
struct FigureCheck {
    const char* rule = "";
    const char* message = ""; // what the figures are, e.g. "Total Form 0800 vs Form 0100"
    const char* left = "";
    const char* right = "";
    Severity severity = Severity::Error;
};

struct FormChecks {
    std::span<const RowCheck> rows{};
    std::span<const FigureCheck> figures{};
    // Amount columns that are never below zero.
    std::span<const char* const> nonNegative{};
    // Date columns that are never after the report date.
    std::span<const char* const> notAfterReport{};
    // Columns the entry window computes but the import fills with another
    // figure: a difference is only a warning.
    std::span<const char* const> filledByImport{};
};

} // namespace mirel::forms
