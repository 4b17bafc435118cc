/*
 * Renders a form's selection rows as "|"-joined lines. The constructor resolves each column once:
 * which FieldWriter to use and, for a column with an exception, its condition, the condition's
 * column index and its parsed values. render then picks a writer per field and row, and collects
 * the replaced-character count and separator columns that the caller reports. ExportRunState is
 * shared across forms, so Form 0000's last row sets the flag that later forms' conditions test.
 */
#include "core/export/DetailLine.h"

#include <QStringList>

namespace mirel::exports {

DetailLineRenderer::DetailLineRenderer(const QString& formCode, const db::Result& selection, ExportRunState& state)
    : state_(state) {
    const FormRendering rendering = RenderingOfForm(formCode);
    for (int i = 0; i < selection.columnCount(); ++i) {
        Column c;
        const db::FieldKind kind = selection.fieldKind(i);
        const FieldException* exception = FindFieldException(formCode, selection.columns()[i]);
        if (!exception) {
            c.then = FieldWriter::Normal(kind, rendering);
        } else {
            c.then = FieldWriter::Of(exception->then, kind, rendering);
            c.otherwise = FieldWriter::Of(exception->otherwise, kind, rendering);
            // Only a pointer to the exception's condition is kept, so the exception must outlive
            // the renderer.
            c.when = &exception->when;
            if (*c.when->column)
                c.conditionColumn = selection.indexOf(QString::fromLatin1(c.when->column));
            // The values are split once here: "3105*,42" gives the prefix code "3105" and the
            // exact code "42".
            for (const QString& code : QString::fromLatin1(c.when->values).split(QLatin1Char(','))) {
                const bool prefix = code.endsWith(QLatin1Char('*'));
                c.codes << Code{(prefix ? code.chopped(1) : code).toUtf8(), prefix};
            }
            // The numeric tests compare against the whole values text read as one number.
            c.number = NumberOfText(QString::fromLatin1(c.when->values));
        }
        columns_ << c;
    }
    if (formCode == QLatin1String(kPublicOfferingForm)) {
        publicOfferingColumn_ = selection.indexOf(QString::fromLatin1(kPublicOfferingColumn));
        state_.publicOffering = 0; // a Form 0000 without rows leaves the allowance columns written
    }
}

QByteArrayView DetailLineRenderer::render(const db::Result& row) {
    line_.clear();
    replaced_ = 0;
    separatorColumns_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        // The separator goes before every column but the first, so n columns give n-1 "|".
        if (i > 0)
            line_.append('|');
        const Column& c = columns_[i];
        const FieldWriter& writer = !c.when || holds(c, row) ? c.then : c.otherwise;
        const WrittenText written = writer.write(line_, row.field(i));
        replaced_ += written.outsideCodePage;
        if (written.separators > 0)
            separatorColumns_ << i;
    }
    // The flag is set after the line is written, so a PublicOfferingIs test within this row still
    // sees the previous value.
    if (publicOfferingColumn_ >= 0)
        state_.publicOffering = row.toInt(publicOfferingColumn_);
    return line_.view();
}

bool DetailLineRenderer::matches(QByteArrayView text, const QList<Code>& codes) {
    for (const Code& code : codes)
        if (code.prefix ? text.startsWith(code.text) : text == code.text)
            return true;
    return false;
}

bool DetailLineRenderer::holds(const Column& c, const db::Result& row) const {
    // A column the selection lacks reads as NULL.
    const QByteArrayView value = c.conditionColumn < 0 ? QByteArrayView() : row.field(c.conditionColumn);
    switch (c.when->test) {
    case Test::Always:
        return true;
    case Test::TextIs:
        return matches(value, c.codes);
    case Test::TextIsNot:
        return !matches(value, c.codes);
    case Test::NumberIs:
        return NumberOfStored(value) == c.number;
    case Test::NumberAtMost:
        return NumberOfStored(value) <= c.number;
    case Test::NumberAtLeast:
        return NumberOfStored(value) >= c.number;
    case Test::PublicOfferingIs:
        return Decimal::fromInt(state_.publicOffering) == c.number;
    }
    return false;
}

} // namespace mirel::exports
