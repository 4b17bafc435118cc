/*
 * Buffers one table's rows as tab-separated text and sends them through db::LoadTabRows. Each
 * field call adds a tab first unless the row has just started. endRow ends the line and flushes
 * once the buffer reaches kChunkBytes, and finish sends the rest. Field text is appended without
 * escaping, so it must hold no tab, line feed or backslash.
 */
#include "core/demo/BulkTable.h"

#include "core/data/TabLoad.h"

#include <QDate>
#include <array>
#include <cstdio>

namespace mirel::demo {

namespace {

constexpr qsizetype kChunkBytes = 8 * 1024 * 1024;

void appendMoney(QByteArray& out, qint64 cents) {
    char buf[32];
    const bool negative = cents < 0;
    // Negating through unsigned keeps the lowest qint64 in range. -1234 becomes "-12.34" and 5
    // becomes "0.05".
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
    statement_ = db::TabLoadStatement(db::QuoteIdentifier(table_), columns);
    // Leaves room past the chunk size for the row that crosses it.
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
    // The size check runs only after a complete row, so a chunk never splits a row.
    if (buffer_.size() >= kChunkBytes)
        flush();
}

void BulkTable::flush() {
    if (buffer_.isEmpty())
        return;
    // A generated bank has no value the server would have to change.
    db::LoadTabRows(con_, statement_, buffer_, table_);
    buffer_.clear();
}

void BulkTable::finish() { flush(); }

} // namespace mirel::demo
