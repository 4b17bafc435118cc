/*
 * Validates the chosen forms of the catalogue, or every form when none are asked for, into one
 * shared CheckContext and ValidationResult. A form not reported in the request's month gets only
 * the month check; every other form gets the column and then the figure checks. A database error
 * ends that form's checks only and is recorded as a failure with its description, so the remaining
 * forms still run. Progress steps once per form, and the findings are sorted at the end.
 */
#include "core/validation/Validation.h"

#include "core/base/Progress.h"
#include "core/data/Db.h"
#include "core/forms/FormCatalog.h"
#include "core/validation/CheckContext.h"
#include "core/validation/ColumnChecks.h"
#include "core/validation/FigureChecks.h"
#include "core/data/DbErrorText.h"

#include <algorithm>

namespace mirel::validation {

QStringList UnknownForms(const QStringList& codes) {
    QStringList out;
    for (const QString& code : codes)
        if (!forms::FindForm(code))
            out << code;
    return out;
}

ValidationResult Validate(DataModule& dm, const ValidationRequest& request, Progress& progress) {
    std::vector<const forms::FormDecl*> chosen;
    for (const forms::FormDecl* form : forms::AllForms())
        if (request.forms.isEmpty() || request.forms.contains(QString::fromUtf8(form->code)))
            chosen.push_back(form);
    ValidationResult result;
    CheckContext ctx(dm, request.reportDate, result);
    progress.start(QStringLiteral("Validasi"), qint64(chosen.size()));
    qint64 done = 0;
    for (const forms::FormDecl* form : chosen) {
        try {
            if (!forms::ReportedInMonth(form->months, request.reportDate.month())) {
                CheckMonth(ctx, *form);
            } else {
                CheckColumns(ctx, *form);
                CheckFigures(ctx, *form);
            }
        } catch (const db::DbError& e) {
            result.failures << QString::fromUtf8(form->code) + QStringLiteral(": ") + db::DescribeDbError(e);
        }
        progress.step(++done);
    }
    progress.finish();
    // Stable sorting keeps findings of the same form, office and row in the order the checks added
    // them.
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.form, a.office, a.rowKey) < std::tie(b.form, b.office, b.rowKey);
    });
    return result;
}

} // namespace mirel::validation
