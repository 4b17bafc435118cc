/*
 * Builds the main window's form buttons from the form catalogue and answers questions about them:
 * which group a button belongs to, whether it is enabled for a report month, the menu code and
 * title used for access checks, and whether it may open. The list is built on the first call and
 * kept for the program's life, so pointers from FindFormButton stay valid.
 */
#include "core/workspace/FormButtons.h"

#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/forms/FormCatalog.h"

#include <array>
#include <vector>

namespace mirel {

std::span<const FormButton> FormButtons() {
    static const std::vector<FormButton> buttons = [] {
        std::vector<FormButton> v;
        for (const forms::FormDecl* f : forms::CatalogueForms()) {
            const QString code = QString::fromLatin1(f->code);
            // The button caption falls back to the form's caption; the group comes from comparing
            // the codes as strings, so "0018" goes to group 0 and "0100" to group 1.
            v.push_back(FormButton{.code = code,
                                   .caption = QString::fromUtf8(f->button.caption ? f->button.caption : f->caption),
                                   .group = code < QLatin1String("0100") ? 0 : 1,
                                   .months = f->months,
                                   .takesPeriod = f->button.takesPeriod});
        }
        return v;
    }();
    return buttons;
}

std::span<const QString> FormButtonGroups() {
    static const std::array<QString, 2> groups{QStringLiteral("Form Laporan Bulanan 0000 s/d 0018"),
                                               QStringLiteral("Form Laporan Bulanan 0100 s/d 1900")};
    return groups;
}

// Linear search; null when no button has the code.
const FormButton* FindFormButton(const QString& code) {
    for (const FormButton& f : FormButtons())
        if (f.code == code)
            return &f;
    return nullptr;
}

bool IsFormButtonEnabled(const FormButton& form, const QDate& period) {
    return forms::ReportedInMonth(form.months, period.month());
}

QString FormMenuCode(const FormButton& form) { return QStringLiteral("fr_FormMirel") + form.code; }

QString FormMenuTitle(const FormButton& form) {
    // Compares codes as strings, so "0000" to "0007" keep their own caption.
    if (form.code <= QLatin1String("0007"))
        return form.caption;
    return QStringLiteral("Form ") + form.code + QStringLiteral(" - Form ") + form.code;
}

bool OpenFormAllowed(DataModule& dm, const FormButton& form) {
    // A form reported in no month is refused before the access check, so no refusal is shown.
    if (form.months == FormMonths::Never)
        return false;
    if (!CheckMenuAccess(dm, dm.session().UserLogin, FormMenuCode(form), FormMenuTitle(form), true))
        return false;
    // Becomes the active menu only after access is granted.
    dm.session().MenuAktif = FormMenuCode(form);
    return true;
}

} // namespace mirel
