#include "core/textimport/TextProblem.h"

#include <QStringList>

namespace mirel::textimport {

QString TextProblem::text() const {
    QString out = file;
    if (line > 0)
        out += QLatin1Char(':') + QString::number(line);
    out += QStringLiteral(": ");
    if (field > 0)
        out += QStringLiteral("field %1 (%2): ").arg(field).arg(column);
    return out + reason;
}

void TextProblems::add(TextProblem p) {
    if (list.size() < kKept)
        list << std::move(p);
    else
        ++more;
}

QStringList TextProblems::lines() const {
    QStringList out;
    for (const TextProblem& p : list)
        out << p.text();
    if (more > 0)
        out << QStringLiteral("... dan %1 kesalahan lainnya").arg(more);
    return out;
}

} // namespace mirel::textimport
