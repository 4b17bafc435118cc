#pragma once
// The fields a form writes differently from its normal rendering: one entry
// per form and column, with an optional condition on another column of the
// same record (or on Form 0000's public-offering flag) and the rendering when
// the condition holds and when it does not. Each form declares its own.
#include "core/forms/FileRules.h"

#include <QStringView>
#include <span>

namespace mirel::exports {

// The rule vocabulary is the catalogue's: each form declares its own rules.
using forms::Condition;
using forms::Output;
using forms::Rendering;
using forms::Test;

// A form's field rule with the form it belongs to.
struct FieldException {
    const char* form;
    int field; // 1-based place in the record, flag_detail included
    const char* column;
    Condition when;
    Rendering then;
    Rendering otherwise{};
};

// Every form's rules, gathered from the catalogue in form order.
std::span<const FieldException> FieldExceptions();

// The exception of a form's column (names compare without case), or nullptr.
const FieldException* FindFieldException(QStringView form, QStringView column);

// Form 0000's column whose value the run remembers for Forms 0500 and 0600.
inline constexpr char kPublicOfferingForm[] = "0000";
inline constexpr char kPublicOfferingColumn[] = "flag_penawaran_saham";

} // namespace mirel::exports
