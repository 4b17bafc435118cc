/*
 * Flattens every catalogue form's file rules into one list, built once on first use, and looks a
 * rule up by form code and column name.
 */
#include "core/export/FieldExceptions.h"

#include "core/forms/FormCatalog.h"

#include <QLatin1StringView>
#include <vector>

namespace mirel::exports {

namespace {

const std::vector<FieldException>& AllExceptions() {
    // The list follows the catalogue's form order, then each form's rule order. FindFieldException
    // returns the first match in that order.
    static const std::vector<FieldException> all = [] {
        std::vector<FieldException> v;
        for (const forms::FormDecl* form : forms::AllForms())
            for (const forms::FieldRule& r : form->fileRules)
                v.push_back({form->code, r.field, r.column, r.when, r.then, r.otherwise});
        return v;
    }();
    return all;
}

} // namespace

std::span<const FieldException> FieldExceptions() { return AllExceptions(); }

const FieldException* FindFieldException(QStringView form, QStringView column) {
    for (const FieldException& e : AllExceptions())
        if (form == QLatin1StringView(e.form) && column.compare(QLatin1StringView(e.column), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

} // namespace mirel::exports
