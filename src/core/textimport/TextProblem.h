#pragma once
// What is wrong with a regulator file being read back, pointing at the place:
// the file, the line and the field.
#include <QList>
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

// The problems of a run; only the first kKept are kept, the rest counted.
struct TextProblems {
    static constexpr int kKept = 200;
    QList<TextProblem> list;
    qint64 more = 0;

    void add(TextProblem p);
    bool isEmpty() const { return list.isEmpty(); }
    // One problem a line, and how many more there were.
    QStringList lines() const;
};

} // namespace mirel::textimport
