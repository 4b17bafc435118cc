#pragma once
// Texts that break naive quoting, escaping, line handling, encodings and
// length limits. Every path that takes text from a person or a file is fed
// these: each value is stored and read back exactly, or refused with a clear
// message.
#include "support/TestDb.h"

#include <QList>
#include <QString>

namespace mirel::test {

struct HostileText {
    const char* name;
    QString text;
    // A character the pipe-delimited regulator file cannot carry in a field:
    // "|", a line break, NUL or another control character but tab.
    bool breaksRecord = false;
};

inline QList<HostileText> HostileTexts() {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    return {
        {"quote", u("O'Brien")},
        {"quote at end", u("x'")},
        {"doubled quotes", u("''''")},
        {"backslash quote", u("\\'; DROP TABLE parameter; -- ")},
        {"trailing backslash", u("C:\\data\\")},
        {"double quote", u("say \"hi\"")},
        {"percent", u("100% _x_")},
        {"like wildcards only", u("%_%")},
        {"line comment", u("a -- b")},
        {"hash comment", u("a # b")},
        {"block comment", u("/* ' */ #")},
        {"version comment", u("/*!50000 SELECT 1*/")},
        {"semicolon", u("a; DELETE FROM x")},
        {"backquote", u("`x`")},
        {"macro", u("&DB &TGL")},
        {"four-byte UTF-8", u("Rp 1.000 \xE2\x80\x94 \xF0\x9F\x8F\xA6 '\xC3\xA9'")},
        {"right-to-left marks", u("\xE2\x80\x8F"
                                  "abc"
                                  "\xE2\x80\xAE"
                                  "def"
                                  "\xE2\x80\xAC")},
        {"blanks around", u("  x  ")},
        {"tab", u("a\tb")},
        {"pipe", u("a|b"), true},
        {"line breaks", u("a\r\nb\nc"), true},
        {"carriage return", u("a\rb"), true},
        {"NUL", QString::fromUtf8("a\0b", 3), true},
        {"control characters", u("a\x01\x1b[0mb"), true},
        {"10,000 characters", QString(10000, QLatin1Char('w'))},
    };
}

// The corpus without the values no pipe-delimited field can hold.
inline QList<HostileText> HostileFieldTexts() {
    QList<HostileText> kept;
    for (const HostileText& h : HostileTexts())
        if (!h.breaksRecord)
            kept << h;
    return kept;
}

// A table no statement under test may touch: a value that changed a
// statement's shape would have to reach it.
inline void PlantSentinel(TestDb& t) {
    t.exec(QStringLiteral("CREATE TABLE sentinel (v VARCHAR(10))"));
    t.exec(QStringLiteral("INSERT INTO sentinel VALUES ('kept')"));
}
inline bool SentinelKept(TestDb& t) {
    return t.value(QStringLiteral("SELECT GROUP_CONCAT(v) FROM sentinel")) == QLatin1String("kept");
}

} // namespace mirel::test
