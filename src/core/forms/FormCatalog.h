#pragma once
// The report set: every form's declaration, in ascending form code.
#include "forms/FormDecl.h"

#include <QStringView>
#include <vector>

namespace mirel::forms {

const std::vector<const FormDecl*>& AllForms();

// The form of a four-digit code, or nullptr.
const FormDecl* FindForm(QStringView code);

} // namespace mirel::forms
