#include "core/demo/BulkTable.h"

#include <QDate>
#include <array>
#include <cstdio>

namespace mirel::demo {

namespace {

constexpr qsizetype kChunkBytes = 8 * 1024 * 1024;

void appendMoney(QByteArray& out, qint64 cents) {
    char buf[32];
    const bool negative = cents < 0;
    const quint64 v = negative ? quint64(0) - quint64(cents) : quint64(cents);
    const int n = std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "",
                                static_cast<unsigned long long>(v / 100), static_cast<unsigned long long>(v % 100));
    out.append(buf, n);
}

} // namespace

QByteArray DateText(qint64 julianDay) {
    // The generated history spans a few decades at most; a small cache keeps
    // date formatting off the profile.
    static thread_local qint64 lastDay = -1;
    static thread_local QByteArray last;
    if (julianDay != lastDay) {
        const QDate d = QDate::fromJulianDay(julianDay);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        last = QByteArray(buf, 10);
        lastDay = julianDay;
    }
    return last;
}

BulkTable::BulkTable(db::Connection& con, QString table, const QStringList& columns)
    : con_(con), table_(std::move(table)) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::QuoteIdentifier(c);
    // Tab and line feed are written as the characters themselves: backslashes
    // are plain text on our sessions. ESCAPED BY a single backslash makes \N a NULL.
    statement_ = QStringLiteral("LOAD DATA LOCAL INFILE 'demo.tsv' INTO TABLE ") + db::QuoteIdentifier(table_) +
                 QStringLiteral(" CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\t' ESCAPED BY '\\' "
                                "LINES TERMINATED BY '\n' (") +
                 quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    buffer_.reserve(kChunkBytes + 4096);
}

void BulkTable::sep() {
    if (!rowStart_)
        buffer_.append('\t');
    rowStart_ = false;
}

BulkTable& BulkTable::text(const char* s) {
    sep();
    buffer_.append(s);
    return *this;
}

BulkTable& BulkTable::text(const QByteArray& s) {
    sep();
    buffer_.append(s);
    return *this;
}

BulkTable& BulkTable::num(qint64 v) {
    sep();
    buffer_.append(QByteArray::number(v));
    return *this;
}

BulkTable& BulkTable::money(qint64 cents) {
    sep();
    appendMoney(buffer_, cents);
    return *this;
}

BulkTable& BulkTable::rate(qint64 hundredths) { return money(hundredths); }

BulkTable& BulkTable::date(qint64 julianDay) {
    if (julianDay == 0)
        return null();
    sep();
    buffer_.append(DateText(julianDay));
    return *this;
}

BulkTable& BulkTable::null() {
    sep();
    buffer_.append("\\N", 2);
    return *this;
}

void BulkTable::endRow() {
    buffer_.append('\n');
    rowStart_ = true;
    ++rows_;
    if (buffer_.size() >= kChunkBytes)
        flush();
}

void BulkTable::flush() {
    if (buffer_.isEmpty())
        return;
    con_.loadDataLocal(statement_, buffer_);
    buffer_.clear();
    // LOAD DATA turns bad values into warnings; a generated bank has none.
    db::Result w = con_.query(QStringLiteral("SHOW WARNINGS LIMIT 1"));
    if (w.next())
        throw db::DbError(0, table_ + QStringLiteral(": ") + w.text(2));
}

void BulkTable::finish() { flush(); }

} // namespace mirel::demo
