#pragma once
// The declarations of the report set, one per file in this folder. Read them
// through FormCatalog (AllForms, FindForm), not by name.
#include "forms/FormDecl.h"

namespace mirel::forms {

#define MIREL_FORM(code) extern constinit const FormDecl kForm##code;
MIREL_FORM(0000) MIREL_FORM(0001) MIREL_FORM(0002) MIREL_FORM(0003) MIREL_FORM(0004) MIREL_FORM(0005)
MIREL_FORM(0006) MIREL_FORM(0007) MIREL_FORM(0008) MIREL_FORM(0009) MIREL_FORM(0010) MIREL_FORM(0011)
MIREL_FORM(0012) MIREL_FORM(0014) MIREL_FORM(0015) MIREL_FORM(0016) MIREL_FORM(0017) MIREL_FORM(0018)
MIREL_FORM(0100) MIREL_FORM(0101) MIREL_FORM(0200) MIREL_FORM(0400) MIREL_FORM(0500) MIREL_FORM(0600)
MIREL_FORM(0601) MIREL_FORM(0602) MIREL_FORM(0700) MIREL_FORM(0800) MIREL_FORM(0900) MIREL_FORM(0901)
MIREL_FORM(1000) MIREL_FORM(1100) MIREL_FORM(1200) MIREL_FORM(1300) MIREL_FORM(1400) MIREL_FORM(1401)
MIREL_FORM(1500) MIREL_FORM(1600) MIREL_FORM(1700) MIREL_FORM(1800) MIREL_FORM(1900)
#undef MIREL_FORM

// Code tables and amount formats several forms share.
inline constexpr const char* kRefKantor = "mirel_ref_kantor";
inline constexpr const char* kRefKotaKab = "mirel_ref_kotakab";
inline constexpr const char* kAmount = "#,#0.00";

} // namespace mirel::forms
