/*
 * Builds the form lists once from the catalogue's macro list: CatalogueForms holds every declared
 * form sorted by code, and AllForms filters that to the forms with a table, keeping the order.
 * FindForm and FindFormByTable scan AllForms one form at a time, so a form without a table is
 * never found. ReportedInMonth maps a month to whether a form's schedule includes it.
 */
#include "core/forms/FormCatalog.h"

#include "core/forms/catalog/CatalogForms.h"

#include <QString>
#include <algorithm>
#include <cstring>

namespace mirel::forms {

const ColumnDecl* FormDecl::findColumn(const char* name) const {
    for (const ColumnDecl& c : columns)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

bool ReportedInMonth(FormMonths months, int month) {
    switch (months) {
    case FormMonths::Every:
        return true;
    case FormMonths::QuarterEnd:
        // Month numbers 3, 6, 9 and 12 pass; every other month does not.
        return month % 3 == 0;
    case FormMonths::December:
        return month == 12;
    case FormMonths::Never:
        return false;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

const std::vector<const FormDecl*>& CatalogueForms() {
    // The lambda runs on the first call only; later calls return the same vector. Codes are
    // four-digit strings, so strcmp order is numeric order ("0600" before "0700").
    static const std::vector<const FormDecl*> forms = [] {
        std::vector<const FormDecl*> v{
#define MIREL_FORM(code) &kForm##code,
#include "CatalogList.h"
#undef MIREL_FORM
        };
        std::sort(v.begin(), v.end(), [](const FormDecl* a, const FormDecl* b) { return std::strcmp(a->code, b->code) < 0; });
        return v;
    }();
    return forms;
}

const std::vector<const FormDecl*>& AllForms() {
    static const std::vector<const FormDecl*> forms = [] {
        std::vector<const FormDecl*> v;
        // Depends on CatalogueForms, so this list keeps ascending code order.
        for (const FormDecl* f : CatalogueForms())
            if (f->hasTable())
                v.push_back(f);
        return v;
    }();
    return forms;
}

const FormDecl* FindFormByTable(QStringView table) {
    // The comparison is exact, case included; the first match wins.
    for (const FormDecl* f : AllForms())
        if (table == QLatin1String(f->table))
            return f;
    return nullptr;
}

const FormDecl* FindForm(QStringView code) {
    for (const FormDecl* f : AllForms())
        if (code == QLatin1String(f->code))
            return f;
    return nullptr;
}

} // namespace mirel::forms
