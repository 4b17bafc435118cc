#pragma once
// One field of a detail record written from the bytes the server sent straight
// into the file's Windows-1252 line, with no text of its own in between. Which
// rendering a column takes is decided once per form, not per row.
#include "core/data/Db.h"
#include "core/export/DecimalText.h"
#include "core/export/FieldFormat.h"
#include "core/export/Windows1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mirel::exports {

class FieldWriter {
public:
    // The form's normal rendering of a column of this kind.
    static FieldWriter Normal(db::FieldKind kind, FormRendering rendering);
    // A per-form exception's rendering; Output::Normal is the normal one.
    static FieldWriter Of(const forms::Rendering& rendering, db::FieldKind kind, FormRendering formRendering);

    // Appends the field of `stored` (null for NULL) to `line`.
    WrittenText write(LineBuffer& line, QByteArrayView stored) const;

private:
    enum class Kind { Blank, Text, Stripped, Date, ShortDate, Pattern, AbsolutePattern, PlainNumber };

    Kind kind_ = Kind::Blank;
    NumberPattern pattern_;
    QString patternText_;  // for an amount the digits cannot follow
    QByteArray emptyDate_; // what an empty date is written as
};

} // namespace mirel::exports
