#pragma once
// An amount made of a form's columns added or taken away (a net balance):
// declared once, summed by the totals panel in SQL and recomputed by the
// entry window from the typed values, so both give the same figure.
#include "core/base/Decimal.h"
#include "core/forms/RecordStatements.h"

#include <span>

namespace mirel::forms {

struct SignedColumn {
    const char* column = "";
    bool subtract = false;
};

// "`a` - `b` + `c`": the expression over the row's columns.
QString SignedSumSql(std::span<const SignedColumn> terms);
// The same over typed values; a blank or unreadable amount counts as 0.
Decimal SignedSum(std::span<const SignedColumn> terms, const RecordValues& values);
bool HasTerm(std::span<const SignedColumn> terms, const QString& column);

} // namespace mirel::forms
