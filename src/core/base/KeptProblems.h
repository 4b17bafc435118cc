#pragma once
// The problems of a run that reads a file whole: every one counted, the first
// kKept kept to be shown, one line each.
#include <QList>
#include <QStringList>

namespace mirel {

template <class Problem>
struct KeptProblems {
    static constexpr int kKept = 200;
    QList<Problem> list;
    qint64 more = 0;

    void add(Problem p) {
        if (list.size() < kKept)
            list << std::move(p);
        else
            ++more;
    }
    bool isEmpty() const { return list.isEmpty(); }
    qint64 count() const { return list.size() + more; }
    // One problem a line (its `text()`), and how many more there were.
    QStringList lines() const {
        QStringList out;
        for (const Problem& p : list)
            out << p.text();
        if (more > 0)
            out << QStringLiteral("... dan %1 kesalahan lainnya").arg(more);
        return out;
    }
};

} // namespace mirel
