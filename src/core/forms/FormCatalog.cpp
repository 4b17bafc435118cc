#include "forms/FormCatalog.h"

#include "forms/catalog/CatalogForms.h"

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

const std::vector<const FormDecl*>& AllForms() {
    static const std::vector<const FormDecl*> forms = [] {
        std::vector<const FormDecl*> v{
            &kForm0000, &kForm0001, &kForm0002, &kForm0003, &kForm0004, &kForm0005, &kForm0006,
            &kForm0007, &kForm0008, &kForm0009, &kForm0010, &kForm0011, &kForm0012, &kForm0014,
            &kForm0015, &kForm0016, &kForm0017, &kForm0018, &kForm0100, &kForm0101, &kForm0200,
            &kForm0400, &kForm0500, &kForm0600, &kForm0601, &kForm0602, &kForm0700, &kForm0800,
            &kForm0900, &kForm0901, &kForm1000, &kForm1100, &kForm1200, &kForm1300, &kForm1400,
            &kForm1401, &kForm1500, &kForm1600, &kForm1700, &kForm1800, &kForm1900,
        };
        std::sort(v.begin(), v.end(), [](const FormDecl* a, const FormDecl* b) { return std::strcmp(a->code, b->code) < 0; });
        return v;
    }();
    return forms;
}

const FormDecl* FindForm(QStringView code) {
    for (const FormDecl* f : AllForms())
        if (code == QLatin1String(f->code))
            return f;
    return nullptr;
}

} // namespace mirel::forms
