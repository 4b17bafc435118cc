#pragma once
// One detail record of a form: every column of the selection in order,
// rendered by the form's exception for the column or its normal rendering,
// joined by "|", in Windows-1252. The format has no escape: a "|" or line
// break in stored text is written as "?" and the column reported.
#include "core/data/Db.h"
#include "core/export/FieldExceptions.h"
#include "core/export/FieldWriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace mirel::exports {

// What the run carries from form to form: Form 0000's public-offering flag
// (0 until a Form 0000 row is written).
struct ExportRunState {
    qint64 publicOffering = 0;
};

class DetailLineRenderer {
public:
    // Resolves, once per form, each column's renderings and the column its
    // condition reads. A condition on a column the selection lacks reads an
    // empty value.
    DetailLineRenderer(const QString& formCode, const db::Result& selection, ExportRunState& state);

    // The current row of the selection as one line, without line end, valid
    // until the next call; a Form 0000 row also sets the run's public-offering
    // flag.
    QByteArrayView render(const db::Result& row);
    // How many characters of the last line were outside the code page ("?").
    int replacedCharacters() const { return replaced_; }
    // The columns whose "|" or line break became "?" in the last line.
    const QList<int>& separatorColumns() const { return separatorColumns_; }

private:
    struct Code {
        QByteArray text;
        bool prefix = false; // "3105*"
    };
    struct Column {
        FieldWriter then;      // without an exception, the normal rendering
        FieldWriter otherwise;
        const forms::Condition* when = nullptr; // nullptr: always `then`
        int conditionColumn = -1;
        QList<Code> codes; // the condition's values, split once per form
        Decimal number;    // ... or its number
    };

    static bool matches(QByteArrayView text, const QList<Code>& codes);
    bool holds(const Column& column, const db::Result& row) const;

    QList<Column> columns_;
    ExportRunState& state_;
    int publicOfferingColumn_ = -1;
    LineBuffer line_;
    int replaced_ = 0;
    QList<int> separatorColumns_;
};

} // namespace mirel::exports
