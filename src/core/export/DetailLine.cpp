#include "core/export/DetailLine.h"

#include "core/base/Text.h"
#include "core/export/Separators.h"

#include <QStringList>

namespace mirel::exports {

namespace {

bool textMatches(const QString& text, const QStringList& codes) {
    for (const QString& code : codes) {
        if (code.endsWith(QLatin1Char('*')) ? text.startsWith(code.chopped(1)) : text == code)
            return true;
    }
    return false;
}

Decimal numberOf(const db::Result& row, int col) {
    return col < 0 || row.isNull(col) ? Decimal() : NumberOfText(row.text(col));
}

} // namespace

DetailLineRenderer::DetailLineRenderer(const QString& formCode, const db::Result& selection, ExportRunState& state)
    : rendering_(RenderingOfForm(formCode)), state_(state) {
    for (int i = 0; i < selection.columnCount(); ++i) {
        Column c;
        c.kind = selection.fieldKind(i);
        c.exception = FindFieldException(formCode, selection.columns()[i]);
        if (c.exception) {
            const Condition& when = c.exception->when;
            if (*when.column)
                c.conditionColumn = selection.indexOf(QString::fromLatin1(when.column));
            c.codes = QString::fromLatin1(when.values).split(QLatin1Char(','));
            c.number = NumberOfText(QString::fromLatin1(when.values));
        }
        columns_ << c;
    }
    if (formCode == QLatin1String(kPublicOfferingForm)) {
        publicOfferingColumn_ = selection.indexOf(QString::fromLatin1(kPublicOfferingColumn));
        state_.publicOffering = 0; // a Form 0000 without rows leaves the allowance columns written
    }
}

QString DetailLineRenderer::render(const db::Result& row) {
    QString line;
    line.reserve(columns_.size() * 12);
    separatorColumns_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        if (i > 0)
            line += QLatin1Char('|');
        const Column& c = columns_[i];
        const qsizetype start = line.size();
        if (!c.exception)
            appendNormal(line, row, i);
        else
            append(line, holds(c, row) ? c.exception->then : c.exception->otherwise, row, i);
        // Only stored text can hold a separator; numbers and dates never do.
        if (c.kind == db::FieldKind::Text && ReplaceSeparators(line, start) > 0)
            separatorColumns_ << i;
    }
    if (publicOfferingColumn_ >= 0)
        state_.publicOffering = row.toInt(publicOfferingColumn_);
    return line;
}

bool DetailLineRenderer::holds(const Column& c, const db::Result& row) const {
    const int column = c.conditionColumn;
    switch (c.exception->when.test) {
    case Test::Always:
        return true;
    case Test::TextIs:
        return textMatches(column < 0 ? QString() : row.text(column), c.codes);
    case Test::TextIsNot:
        return !textMatches(column < 0 ? QString() : row.text(column), c.codes);
    case Test::NumberIs:
        return numberOf(row, column) == c.number;
    case Test::NumberAtMost:
        return numberOf(row, column) <= c.number;
    case Test::NumberAtLeast:
        return numberOf(row, column) >= c.number;
    case Test::PublicOfferingIs:
        return Decimal::fromInt(state_.publicOffering) == c.number;
    }
    return false;
}

void DetailLineRenderer::append(QString& line, const Rendering& r, const db::Result& row, int col) const {
    const QString arg = QString::fromLatin1(r.arg);
    switch (r.output) {
    case Output::Normal:
        appendNormal(line, row, col);
        return;
    case Output::Blank:
        return;
    case Output::Pattern:
        line += PatternField(numberOf(row, col), arg);
        return;
    case Output::AbsolutePattern:
        line += PatternField(numberOf(row, col).abs(), arg);
        return;
    case Output::Stripped:
        line += StripSeparators(row.text(col));
        return;
    case Output::Date:
        line += DateField(row.date(col), arg);
        return;
    }
}

void DetailLineRenderer::appendNormal(QString& line, const db::Result& row, int col) const {
    switch (columns_[col].kind) {
    case db::FieldKind::Date:
        line += rendering_ == FormRendering::TextOnly ? ShortDateField(row.date(col)) : DateField(row.date(col));
        return;
    case db::FieldKind::Decimal:
    case db::FieldKind::Float:
        if (rendering_ == FormRendering::General) {
            const QString text = row.text(col);
            if (const auto rounded = RoundedIntegerText(text))
                line += *rounded;
            else
                line += PatternField(row.isNull(col) ? Decimal() : NumberOfText(text), u"#0");
        }
        else if (!row.isNull(col))
            line += PlainNumberField(numberOf(row, col));
        return;
    case db::FieldKind::Integer:
    case db::FieldKind::Text:
        line += row.text(col);
        return;
    }
}

} // namespace mirel::exports
