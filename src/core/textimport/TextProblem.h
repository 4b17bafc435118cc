#pragma once
// What is wrong with a regulator file being read back, pointing at the place:
// the file, the line and the field.
#include "core/base/KeptProblems.h"

#include <QString>

namespace mirel::textimport {

struct TextProblem {
    QString file;
    qint64 line = 0; // 0: the file as a whole
    int field = 0;   // 1-based; 0: the line as a whole
    QString column{};
    QString reason{};

    // "FILE:LINE: field N (column): reason", shorter where there is no line or field.
    QString text() const;
};

using TextProblems = KeptProblems<TextProblem>;

} // namespace mirel::textimport
