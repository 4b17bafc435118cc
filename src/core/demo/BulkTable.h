#pragma once
// Rows for one core table, gathered as tab-separated text and sent with LOAD
// DATA LOCAL INFILE from memory in large chunks, each chunk one statement.
// Generated values never hold tabs, line breaks or backslashes; a NULL is \N.
#include "core/data/Db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mirel::demo {

class BulkTable {
public:
    BulkTable(db::Connection& con, QString table, const QStringList& columns);
    ~BulkTable() = default;
    BulkTable(const BulkTable&) = delete;
    BulkTable& operator=(const BulkTable&) = delete;

    BulkTable& text(const char* s);
    BulkTable& text(const QByteArray& s);
    BulkTable& text(const QString& s) { return text(s.toUtf8()); }
    BulkTable& num(qint64 v);
    BulkTable& money(qint64 cents); // 2 decimals
    BulkTable& rate(qint64 hundredths); // percent with 2 decimals, e.g. 1275 -> 12.75
    BulkTable& date(qint64 julianDay); // 0 = NULL
    BulkTable& null();
    void endRow();

    // Sends what is left; the table is complete after this.
    void finish();
    qint64 rows() const { return rows_; }
    const QString& name() const { return table_; }

private:
    void sep();
    void flush();

    db::Connection& con_;
    QString table_;
    QString statement_;
    QByteArray buffer_;
    bool rowStart_ = true;
    qint64 rows_ = 0;
};

// "yyyy-mm-dd" of a Julian day.
QByteArray DateText(qint64 julianDay);

} // namespace mirel::demo
