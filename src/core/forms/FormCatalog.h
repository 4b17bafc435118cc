#pragma once
// The report set: every form's declaration, in ascending form code. The
// build lists the form files of forms/catalog; adding a form is adding its
// file (FormNNNN.cpp, or a folder FormNNNN/ with FormNNNN.cpp in it).
#include "core/forms/FormDecl.h"

#include <QStringView>
#include <vector>

namespace mirel::forms {

// Every form with a table, in ascending form code.
const std::vector<const FormDecl*>& AllForms();

// Every declared form, those without a table too (a button the main window
// shows, never enabled), in ascending form code.
const std::vector<const FormDecl*>& CatalogueForms();

// The form of a four-digit code (one with a table), or nullptr.
const FormDecl* FindForm(QStringView code);

// The form whose table is `table` (bare, lower case), or nullptr.
const FormDecl* FindFormByTable(QStringView table);

} // namespace mirel::forms
