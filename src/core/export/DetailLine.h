#pragma once
// One detail record of a form: every column of the selection in order,
// rendered by the form's exception for the column or its normal rendering,
// joined by "|". The format has no escape: a "|" or line break in stored
// text is written as "?" and the column reported.
#include "core/data/Db.h"
#include "core/export/FieldExceptions.h"
#include "core/export/FieldFormat.h"

#include <QList>
#include <QStringList>
#include <QString>

namespace mirel::exports {

// What the run carries from form to form: Form 0000's public-offering flag
// (0 until a Form 0000 row is written).
struct ExportRunState {
    qint64 publicOffering = 0;
};

class DetailLineRenderer {
public:
    // Resolves, once per form, each column's rendering and the columns its
    // conditions read. A condition on a column the selection lacks reads an
    // empty value.
    DetailLineRenderer(const QString& formCode, const db::Result& selection, ExportRunState& state);

    // The current row of the selection as one line, without line end; a
    // Form 0000 row also sets the run's public-offering flag.
    QString render(const db::Result& row);
    // The columns whose "|" or line break became "?" in the last line.
    const QList<int>& separatorColumns() const { return separatorColumns_; }

private:
    struct Column {
        db::FieldKind kind = db::FieldKind::Text;
        const FieldException* exception = nullptr;
        int conditionColumn = -1;
        QStringList codes; // the condition's values, split once per form
        Decimal number;    // ... or its number
    };

    bool holds(const Column& column, const db::Result& row) const;
    void append(QString& line, const Rendering& rendering, const db::Result& row, int col) const;
    void appendNormal(QString& line, const db::Result& row, int col) const;

    FormRendering rendering_;
    QList<Column> columns_;
    ExportRunState& state_;
    int publicOfferingColumn_ = -1;
    QList<int> separatorColumns_;
};

} // namespace mirel::exports
