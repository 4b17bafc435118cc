/*
 * Decides once per column how a field is written, then appends each row's stored bytes in that
 * rendering. Normal gives the form's default by column kind; Of applies a per-form exception.
 */
#include "core/export/FieldWriter.h"

namespace mirel::exports {

namespace {

constexpr char kEmptyDate[] = "18991230"; // day zero of the old date system

} // namespace

FieldWriter FieldWriter::Normal(db::FieldKind kind, FormRendering rendering) {
    FieldWriter w;
    switch (kind) {
    case db::FieldKind::Date:
        // A date column of a TextOnly form is written as "MM/dd/yyyy". Other forms write
        // "yyyyMMdd", with "18991230" for an empty date.
        w.kind_ = rendering == FormRendering::TextOnly ? Kind::ShortDate : Kind::Date;
        w.emptyDate_ = kEmptyDate;
        break;
    case db::FieldKind::Decimal:
    case db::FieldKind::Float:
        // Only the General rendering rounds amounts to whole units ("#0"). The other renderings
        // write the shortest decimal of up to 15 significant digits.
        if (rendering == FormRendering::General) {
            w.kind_ = Kind::Pattern;
            w.patternText_ = QStringLiteral("#0");
            w.pattern_ = PatternOf(w.patternText_);
        } else {
            w.kind_ = Kind::PlainNumber;
        }
        break;
    // Integer columns are copied as their stored text, like text columns.
    case db::FieldKind::Integer:
    case db::FieldKind::Text:
        w.kind_ = Kind::Text;
        break;
    }
    return w;
}

FieldWriter FieldWriter::Of(const forms::Rendering& r, db::FieldKind kind, FormRendering formRendering) {
    FieldWriter w;
    const QString arg = QString::fromLatin1(r.arg);
    switch (r.output) {
    case forms::Output::Normal:
        return Normal(kind, formRendering);
    case forms::Output::Blank:
        w.kind_ = Kind::Blank;
        break;
    case forms::Output::Pattern:
    case forms::Output::AbsolutePattern:
        w.kind_ = r.output == forms::Output::Pattern ? Kind::Pattern : Kind::AbsolutePattern;
        w.patternText_ = arg;
        w.pattern_ = PatternOf(arg);
        break;
    case forms::Output::Stripped:
        w.kind_ = Kind::Stripped;
        break;
    case forms::Output::Date:
        w.kind_ = Kind::Date;
        // For an exception's date, the rule's argument is what an empty date becomes.
        w.emptyDate_ = r.arg;
        break;
    }
    return w;
}

WrittenText FieldWriter::write(LineBuffer& line, QByteArrayView stored) const {
    switch (kind_) {
    case Kind::Blank:
        break;
    case Kind::Text:
        return AppendFieldText(line, stored, FieldText::AsStored);
    case Kind::Stripped:
        return AppendFieldText(line, stored, FieldText::Stripped);
    case Kind::Date:
        AppendDateField(line, stored, emptyDate_);
        break;
    case Kind::ShortDate:
        AppendShortDateField(line, stored);
        break;
    case Kind::Pattern:
        // The digit path works on the stored bytes directly. Only when it declines is the value
        // converted to a Decimal and formatted through the pattern text.
        if (!AppendPatternDigits(line, stored, pattern_))
            line.append(PatternField(NumberOfStored(stored), patternText_).toLatin1());
        break;
    case Kind::AbsolutePattern:
        if (!AppendPatternDigits(line, stored, pattern_, false))
            line.append(PatternField(NumberOfStored(stored).abs(), patternText_).toLatin1());
        break;
    case Kind::PlainNumber:
        // A NULL amount in a plain-number column leaves the field empty.
        if (!stored.isNull() && !AppendPlainDigits(line, stored))
            line.append(PlainNumberField(NumberOfStored(stored)).toLatin1());
        break;
    }
    return {};
}

} // namespace mirel::exports
