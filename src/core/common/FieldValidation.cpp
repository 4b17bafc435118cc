/*
 * Builds the required-field warning. RequiredFieldLine decides per kind whether one field fails
 * and forms its line. CheckRequiredFields joins those lines in field order and records the index
 * of each failing field.
 */
#include "core/common/FieldValidation.h"

#include "core/base/Text.h"

namespace mirel {

QString RequiredFieldLine(const RequiredField& f, const QDate& tanggalSistem) {
    QString tail;
    switch (f.kind) {
    case RequiredFieldKind::Edit:
    case RequiredFieldKind::Memo:
        if (IsBlank(f.text))
            tail = QStringLiteral(" masih kosong !");
        break;
    case RequiredFieldKind::Currency:
        if (f.amount.isZero())
            tail = QStringLiteral(" ada yang masih 0 !");
        break;
    case RequiredFieldKind::DatePicker:
        // An invalid date fails, and so does any date up to and including the business date. Only
        // a strictly later date passes.
        if (!f.date.isValid() || f.date <= tanggalSistem)
            tail = QStringLiteral(" belum diset atau sudah expired !");
        break;
    case RequiredFieldKind::Lookup:
        if (!f.hasKey)
            tail = QStringLiteral(" masih kosong !");
        break;
    }
    // The hint comes first, then the kind's tail. For example, a Currency field with hint "Amount"
    // and amount 0 gives "Amount ada yang masih 0 !" followed by CR LF.
    return tail.isEmpty() ? QString() : f.hint + tail + QStringLiteral("\r\n");
}

ValidationResult CheckRequiredFields(const QList<RequiredField>& fields, const QDate& tanggalSistem) {
    ValidationResult r;
    for (int i = 0; i < fields.size(); ++i) {
        const QString line = RequiredFieldLine(fields.at(i), tanggalSistem);
        if (line.isEmpty())
            continue;
        r.message += line;
        r.failing << i;
    }
    return r;
}

} // namespace mirel
