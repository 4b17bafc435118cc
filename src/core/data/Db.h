#pragma once
// The engine's own client layer over MariaDB Connector/C: buffered reads for small
// results, streaming reads for bulk work, statements with affected-row counts,
// multi-statement batches, and LOAD DATA LOCAL INFILE fed from memory.
#include "core/base/Decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

struct st_mysql;
struct st_mysql_res;

namespace mirel::db {

struct ConnectOptions {
    QString host;
    unsigned port = 3306;
    QString socket;
    QString user;
    QString password;
    QString database;
    int timeoutSeconds = 60;
    bool compress = true;
};

// A server or client error with the server's code and text.
class DbError : public std::runtime_error {
public:
    DbError(unsigned code, const QString& message, bool connectionLost = false);
    unsigned code() const { return code_; }
    QString message() const { return message_; }
    bool connectionLost() const { return lost_; }

private:
    unsigned code_;
    QString message_;
    bool lost_;
};

// Server error numbers the engine reacts to.
enum : unsigned { ErrNoSuchTable = 1146, ErrDupEntry = 1062, ErrBadDb = 1049 };

// What a result column holds, from the server's field type: enough to render a
// value as the report files do (dates, exact and floating amounts, whole
// numbers, everything else as text).
enum class FieldKind { Text, Integer, Decimal, Float, Date };

// Rows of one query. Buffered results can be read in any pace; a streaming result
// holds the connection until it is read to the end or destroyed.
class Result {
public:
    Result() = default;
    Result(Result&&) noexcept;
    Result& operator=(Result&&) noexcept;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result();

    int columnCount() const { return columns_.size(); }
    const QStringList& columns() const { return columns_; }
    int indexOf(const QString& column) const; // -1 when absent, case-insensitive
    FieldKind fieldKind(int col) const;
    quint64 rowCount() const;                 // buffered results only

    bool next();
    bool isNull(int col) const { return !row_ || col < 0 || col >= columns_.size() || row_[col] == nullptr; }
    // The column's bytes as received, without a copy; null for NULL. Valid
    // until the next row.
    QByteArrayView field(int col) const {
        return isNull(col) ? QByteArrayView() : QByteArrayView(row_[col], static_cast<qsizetype>(lengths_[col]));
    }
    QByteArray bytes(int col) const;
    QString text(int col) const; // NULL gives an empty text
    qint64 toInt(int col) const; // NULL or junk gives 0
    Decimal decimal(int col) const; // NULL or blank gives 0; a non-number throws
    QDate date(int col) const;      // NULL or a zero date gives an invalid date
    QDateTime dateTime(int col) const;

    QString text(const QString& column) const { return text(checked(column)); }
    bool isNull(const QString& column) const { return isNull(checked(column)); }
    Decimal decimal(const QString& column) const { return decimal(checked(column)); }
    QDate date(const QString& column) const { return date(checked(column)); }

private:
    friend class Connection;
    Result(st_mysql_res* res, st_mysql* owner);
    int checked(const QString& column) const;
    void release();

    st_mysql_res* res_ = nullptr;
    st_mysql* owner_ = nullptr;
    char** row_ = nullptr;
    unsigned long* lengths_ = nullptr;
    QStringList columns_;
    QList<FieldKind> kinds_;
};

// One server connection. Every failing call throws DbError after telling the
// error handler; a lost connection is reopened before the error is thrown, so the
// next operation can go on. Inside a Transaction it cannot: the server took
// the transaction with the connection, so every call fails until the
// Transaction ends, rather than running the rest of it on its own.
class Connection {
public:
    using ErrorHandler = std::function<void(const DbError&)>;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectOptions& options);
    void close();
    bool isOpen() const { return mysql_ != nullptr; }
    const ConnectOptions& options() const { return options_; }

    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    quint64 exec(const QString& sql);   // affected rows
    Result query(const QString& sql);   // buffered
    Result stream(const QString& sql);  // forward-only, rows fetched as read
    void execBatch(const QString& sql); // several statements separated by ";"
    quint64 lastInsertId() const;
    void selectDatabase(const QString& database);

    // Runs a LOAD DATA LOCAL INFILE statement whose file content is `data`; the
    // file name in the statement is ignored, so the server can never read a file.
    // Backslashes are plain text on this connection: write separators such as a
    // tab as the character itself in the statement, not as "\t".
    quint64 loadDataLocal(const QString& loadStatement, const QByteArray& data);

    QString serverVersion() const;

    // Statements the next Transaction::commit runs just before COMMIT: a note
    // of what the transaction did (the month a form now holds) is written
    // with it or not at all, by code that does not own the transaction.
    void addCommitNote(const QString& sql) { commitNotes_ << sql; }
    void dropCommitNotes() { commitNotes_.clear(); }
    bool hasCommitNotes() const { return !commitNotes_.isEmpty(); }
    QStringList takeCommitNotes() { return std::exchange(commitNotes_, {}); }

    // Whether the connection was lost inside the Transaction still open.
    bool transactionLost() const { return transactionLost_; }

private:
    friend class Transaction;
    [[noreturn]] void fail();
    void sendQuery(const QString& sql);
    Result openResult(const QString& sql, bool streaming);
    void reconnect();
    st_mysql* connectHandle(const ConnectOptions& options);

    st_mysql* mysql_ = nullptr;
    ConnectOptions options_;
    ErrorHandler onError_;
    QStringList commitNotes_;
    bool inTransaction_ = false;
    bool transactionLost_ = false;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& con);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& con_;
    bool open_ = true;
};

// Backquotes an identifier that was checked to be a plain name.
QString QuoteIdentifier(const QString& name);
bool IsPlainName(const QString& name); // letters, digits, underscore

} // namespace mirel::db
