#pragma once
// What every form file of the catalogue includes. Read the declarations
// through FormCatalog (AllForms, FindForm), not by name.
#include "core/forms/FormDecl.h"

namespace mirel::forms {

// One kFormNNNN per form file (or folder) of this folder, listed by the build.
#define MIREL_FORM(code) extern constinit const FormDecl kForm##code;
#include "CatalogList.h"
#undef MIREL_FORM

// Code tables and amount formats several forms share.
inline constexpr const char* kRefKantor = "mirel_ref_kantor";
inline constexpr const char* kRefKotaKab = "mirel_ref_kotakab";
inline constexpr const char* kAmount = "#,#0.00";

} // namespace mirel::forms
