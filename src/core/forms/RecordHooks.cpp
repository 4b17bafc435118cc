/*
 * Finds a form's record hooks, an empty default set when it declares none, and builds the default
 * user-log text of a delete from the form's key columns.
 */
#include "core/forms/RecordHooks.h"

#include "core/forms/FormDecl.h"

namespace mirel::forms {

const RecordHooks& RecordHooksOf(const FormDecl& form) {
    static const RecordHooks none;
    return form.recordHooks ? *form.recordHooks : none;
}

QString DefaultDeleteLogText(const FormDecl& form, const RecordValues& row) {
    QString text = QStringLiteral("Hapus");
    for (const char* k : form.keyColumns)
        text += QLatin1Char(' ') + QString::fromUtf8(k) + QLatin1Char('=') + row.value(QString::fromUtf8(k));
    return text;
}

} // namespace mirel::forms
