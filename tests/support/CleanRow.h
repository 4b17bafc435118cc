#pragma once
// A row of a form that every check of its columns accepts: codes the first
// their lists offer, required texts "1", amounts 0, no dates; `values` set
// the columns a test cares about.
#include "core/base/SqlText.h"
#include "core/forms/FormCatalog.h"
#include "support/TestDb.h"

#include <QMap>

namespace mirel::test {

inline void InsertCleanRow(TestDb& t, const char* code, const QMap<QString, QString>& values,
                           const QString& database = {}) {
    const QString db = database.isEmpty() ? t.name() : database;
    const forms::FormDecl& form = *forms::FindForm(QString::fromLatin1(code));
    QStringList names, cells;
    for (const forms::ColumnDecl& c : form.columns) {
        const QString name = QString::fromUtf8(c.name);
        QString value;
        if (values.contains(name))
            value = QuoteSql(values.value(name));
        else if (QByteArrayView(c.codeTable).startsWith("mirel_ref_"))
            value = QStringLiteral("(SELECT MIN(sandi) FROM `%1`.%2 WHERE selectable = 1)").arg(db, QString::fromUtf8(c.codeTable));
        else if (c.type == forms::ColumnType::Text)
            value = c.required ? QStringLiteral("'1'") : QStringLiteral("''");
        else if (c.type == forms::ColumnType::Date)
            value = QStringLiteral("NULL");
        else
            value = QStringLiteral("0");
        names << QLatin1Char('`') + name + QLatin1Char('`');
        cells << value;
    }
    t.exec(QStringLiteral("INSERT INTO `%1`.%2 (%3) VALUES (%4)")
               .arg(db, QString::fromUtf8(form.table), names.join(QLatin1Char(',')), cells.join(QLatin1Char(','))));
}

} // namespace mirel::test
