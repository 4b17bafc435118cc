/*
 * Wraps a MariaDB Connector/C handle. Connection sends every statement through sendQuery. fail
 * turns each client error into a DbError, tells the handler, and reopens the handle when the
 * connection was lost. Result walks a buffered or streaming result set: it keeps the current row
 * and its lengths and converts fields only when asked. Transaction marks the connection as inside
 * a transaction, so a connection lost midway makes every later call throw until the Transaction
 * ends. The infile callbacks feed LOAD DATA LOCAL from a byte array instead of a file.
 */
#include "core/data/Db.h"

#include "core/base/StoredDate.h"

#include <errmsg.h>
#include <mysql.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <utility>

namespace mirel::db {

DbError::DbError(unsigned code, const QString& message, bool connectionLost)
    : std::runtime_error(message.toStdString()), code_(code), message_(message), lost_(connectionLost) {}

namespace {

// A DbError with one of these codes reports connectionLost. That makes fail reopen the handle and
// marks an open transaction as lost.
bool isLostCode(unsigned code) {
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == 4031 /* inactivity drop */;
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// Types not listed here, such as TIME, strings, blobs and BIT, all fall to Text.
FieldKind kindOf(enum_field_types type) {
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return FieldKind::Integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldKind::Decimal;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return FieldKind::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldKind::Date;
    default:
        return FieldKind::Text;
    }
}

} // namespace

// ---- Result ---------------------------------------------------------------

Result::Result(st_mysql_res* res, st_mysql* owner) : res_(res), owner_(owner) {
    // Names and kinds are copied once here. indexOf and fieldKind then work without touching the
    // row.
    const unsigned n = mysql_num_fields(res_);
    MYSQL_FIELD* fields = mysql_fetch_fields(res_);
    for (unsigned i = 0; i < n; ++i) {
        columns_ << QString::fromUtf8(fields[i].name);
        kinds_ << kindOf(fields[i].type);
    }
}

Result::Result(Result&& o) noexcept { *this = std::move(o); }

// The source is left with null handles, so its destructor frees nothing. release first frees any
// result this object already held.
Result& Result::operator=(Result&& o) noexcept {
    if (this != &o) {
        release();
        res_ = std::exchange(o.res_, nullptr);
        owner_ = std::exchange(o.owner_, nullptr);
        row_ = std::exchange(o.row_, nullptr);
        lengths_ = std::exchange(o.lengths_, nullptr);
        columns_ = std::move(o.columns_);
        kinds_ = std::move(o.kinds_);
    }
    return *this;
}

Result::~Result() { release(); }

void Result::release() {
    if (res_)
        mysql_free_result(res_); // also drains an unread streaming result
    res_ = nullptr;
    row_ = nullptr;
    lengths_ = nullptr;
}

// A linear scan. When two columns differ only in case, the first one wins.
int Result::indexOf(const QString& column) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An index out of range reports Text.
FieldKind Result::fieldKind(int col) const { return kinds_.value(col, FieldKind::Text); }

int Result::checked(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0)
        throw DbError(0, QStringLiteral("Kolom tidak ada dalam hasil query: %1").arg(column));
    return i;
}

quint64 Result::rowCount() const { return res_ ? mysql_num_rows(res_) : 0; }

bool Result::next() {
    if (!res_)
        return false;
    // A null row is either the end of the rows or a read error. mysql_errno tells the two apart,
    // which matters most for streaming results, whose rows are fetched from the server here.
    row_ = mysql_fetch_row(res_);
    if (!row_) {
        if (owner_ && mysql_errno(owner_) != 0)
            throw DbError(mysql_errno(owner_), QString::fromUtf8(mysql_error(owner_)),
                          isLostCode(mysql_errno(owner_)));
        return false;
    }
    lengths_ = mysql_fetch_lengths(res_);
    return true;
}

QByteArray Result::bytes(int col) const {
    if (isNull(col))
        return {};
    // lengths_ gives the exact size, so values that contain zero bytes are kept whole.
    return QByteArray(row_[col], static_cast<qsizetype>(lengths_[col]));
}

QString Result::text(int col) const {
    return isNull(col) ? QString() : QString::fromUtf8(row_[col], static_cast<qsizetype>(lengths_[col]));
}

qint64 Result::toInt(int col) const {
    bool ok = false;
    // Example: " 42 " gives 42; "4.5" or "abc" fails toLongLong and gives 0.
    const qint64 v = bytes(col).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

Decimal Result::decimal(int col) const {
    const QString t = text(col).trimmed();
    if (t.isEmpty())
        return Decimal();
    // A figure that is not a number must not turn into a silent zero.
    if (const auto d = Decimal::parse(t))
        return *d;
    throw DbError(0, QStringLiteral("Nilai kolom %1 bukan angka: %2").arg(columns_.value(col), t.left(40)));
}

QDate Result::date(int col) const {
    // ReadStoredDate decides what counts as no date; no day gives a default QDate, which is
    // invalid.
    const std::optional<DayOfYear> day = ReadStoredDate(field(col));
    return day ? QDate(day->year, day->month, day->day) : QDate();
}

QDateTime Result::dateTime(int col) const {
    const QString t = text(col);
    // A text of 19 or more characters is read from its first 19, dropping any fraction. A shorter
    // one, such as a plain date, is taken at midnight.
    if (t.size() >= 19)
        return QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QDate d = date(col);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// ---- Connection -----------------------------------------------------------

Connection::Connection() = default;

Connection::~Connection() { close(); }

st_mysql* Connection::connectHandle(const ConnectOptions& o) {
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw DbError(CR_OUT_OF_MEMORY, QStringLiteral("MySQL client out of memory"));
    // A timeout of zero or less is raised to one second.
    const unsigned timeout = static_cast<unsigned>(std::max(1, o.timeoutSeconds));
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // Texts are sent with toUtf8 and read with fromUtf8, so the connection's character set must be
    // UTF-8 too.
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Quoting by doubled quotes is complete only when backslashes are plain text.
    mysql_optionsv(m, MYSQL_INIT_COMMAND,
                   "SET SESSION sql_mode=CONCAT_WS(',',@@SESSION.sql_mode,'NO_BACKSLASH_ESCAPES')");
    const unsigned localInfile = 1;
    // Needed by loadDataLocal; the handler installed there supplies the content from memory.
    mysql_optionsv(m, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    if (o.compress)
        mysql_optionsv(m, MYSQL_OPT_COMPRESS, nullptr);
    const QByteArray host = utf8(o.host), user = utf8(o.user), pass = utf8(o.password),
                     db = utf8(o.database), sock = utf8(o.socket);
    // An empty host, database or socket is passed as null so the client uses its default; user and
    // password are always passed.
    if (!mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            pass.constData(), db.isEmpty() ? nullptr : db.constData(), o.port,
                            sock.isEmpty() ? nullptr : sock.constData(), 0)) {
        DbError e(mysql_errno(m), QString::fromUtf8(mysql_error(m)));
        // The handle is closed before the error is reported, so a failed connect leaves nothing
        // open.
        mysql_close(m);
        if (onError_)
            onError_(e);
        throw e;
    }
    return m;
}

void Connection::open(const ConnectOptions& options) {
    // If connectHandle throws, mysql_ stays null while options_ already holds the new options, so
    // a later reconnect retries them.
    close();
    options_ = options;
    mysql_ = connectHandle(options_);
}

void Connection::close() {
    if (mysql_)
        mysql_close(mysql_);
    mysql_ = nullptr;
}

void Connection::reconnect() {
    close();
    try {
        mysql_ = connectHandle(options_);
    } catch (const DbError&) {
        mysql_ = nullptr; // stays closed; the next call reports it
    }
}

void Connection::fail() {
    // With no handle, a connection error with a fixed text is reported.
    const unsigned code = mysql_ ? mysql_errno(mysql_) : CR_CONNECTION_ERROR;
    const QString msg = mysql_ ? QString::fromUtf8(mysql_error(mysql_)) : QStringLiteral("Not connected");
    const DbError e(code, msg, isLostCode(code));
    if (onError_)
        onError_(e);
    if (e.connectionLost()) {
        // Only a loss inside a transaction marks it lost. The handle is reopened either way, so
        // the next call outside a transaction can go on.
        transactionLost_ = inTransaction_;
        reconnect();
    }
    throw e;
}

namespace {
// The error of every call between a transaction's lost connection and its end.
DbError transactionGone() {
    return DbError(CR_SERVER_LOST,
                   QStringLiteral("Koneksi ke server terputus di tengah transaksi; semua perubahannya dibatalkan"),
                   true);
}
} // namespace

void Connection::sendQuery(const QString& sql) {
    // Checked first. After a loss midway, a statement must not run on the new connection on its
    // own, outside the transaction that was rolled back.
    if (transactionLost_)
        throw transactionGone();
    // A handle left null by a failed reconnect gets one more try here; if that fails too, fail
    // reports "Not connected".
    if (!mysql_) {
        reconnect();
        if (!mysql_)
            fail();
    }
    const QByteArray q = utf8(sql);
    if (mysql_real_query(mysql_, q.constData(), static_cast<unsigned long>(q.size())) != 0)
        fail();
}

quint64 Connection::exec(const QString& sql) {
    sendQuery(sql);
    // A statement that returns rows anyway (a SELECT passed here) is drained.
    if (MYSQL_RES* r = mysql_store_result(mysql_))
        mysql_free_result(r);
    else if (mysql_field_count(mysql_) != 0)
        fail();
    const my_ulonglong n = mysql_affected_rows(mysql_);
    // mysql_affected_rows gives this all-ones value when it has no count; that case is reported as
    // 0.
    return n == static_cast<my_ulonglong>(-1) ? 0 : n;
}

Result Connection::query(const QString& sql) { return openResult(sql, false); }

Result Connection::stream(const QString& sql) { return openResult(sql, true); }

Result Connection::openResult(const QString& sql, bool streaming) {
    sendQuery(sql);
    // store reads all rows now. use leaves them on the server until they are read, which ties up
    // the connection meanwhile.
    MYSQL_RES* r = streaming ? mysql_use_result(mysql_) : mysql_store_result(mysql_);
    if (!r) {
        if (mysql_field_count(mysql_) != 0)
            fail();
        // A statement without a result set, such as an UPDATE, is an error here. Its text in the
        // message is cut to 200 characters.
        throw DbError(0, QStringLiteral("Statement returned no rows: ") + sql.left(200));
    }
    return Result(r, mysql_);
}

void Connection::execBatch(const QString& sql) {
    if (!mysql_)
        sendQuery(QStringLiteral("DO 0")); // reconnects or reports
    // Only for the batch: a text of one statement can never smuggle in a second.
    mysql_set_server_option(mysql_, MYSQL_OPTION_MULTI_STATEMENTS_ON);
    // Off turns multi-statements back off on every exit, including a throw from sendQuery or fail.
    // It holds a reference to mysql_, so it acts on a handle reopened in the meantime and skips a
    // null one.
    struct Off {
        MYSQL*& m;
        ~Off() {
            if (m)
                mysql_set_server_option(m, MYSQL_OPTION_MULTI_STATEMENTS_OFF);
        }
    } off{mysql_};
    sendQuery(sql);
    // Each statement's result is drained in turn. mysql_next_result gives 0 while more follow, -1
    // at the end, and a positive value when a later statement failed.
    for (;;) {
        if (MYSQL_RES* r = mysql_store_result(mysql_))
            mysql_free_result(r);
        else if (mysql_field_count(mysql_) != 0)
            fail();
        const int more = mysql_next_result(mysql_);
        if (more > 0)
            fail();
        if (more < 0)
            break;
    }
}

quint64 Connection::lastInsertId() const { return mysql_ ? mysql_insert_id(mysql_) : 0; }

void Connection::selectDatabase(const QString& database) {
    if (!mysql_)
        sendQuery(QStringLiteral("DO 0"));
    if (mysql_select_db(mysql_, utf8(database).constData()) != 0)
        fail();
    // Recorded so a reconnect reopens on this database.
    options_.database = database;
}

QString Connection::serverVersion() const {
    return mysql_ ? QString::fromUtf8(mysql_get_server_info(mysql_)) : QString();
}

namespace {

struct InfileSource {
    const QByteArray* data;
    qsizetype pos = 0;
};

int infileInit(void** ptr, const char*, void* userdata) {
    *ptr = userdata;
    return 0;
}

int infileRead(void* ptr, char* buf, unsigned int len) {
    auto* s = static_cast<InfileSource*>(ptr);
    // Example: with 10 bytes, pos 8 and len 4, two bytes are copied. Once pos reaches the size, 0
    // is returned, which ends the load.
    const qsizetype n = std::min<qsizetype>(len, s->data->size() - s->pos);
    std::memcpy(buf, s->data->constData() + s->pos, static_cast<size_t>(n));
    s->pos += n;
    return static_cast<int>(n);
}

void infileEnd(void*) {}

int infileError(void*, char* msg, unsigned int len) {
    std::strncpy(msg, "in-memory load failed", len);
    return CR_UNKNOWN_ERROR;
}

} // namespace

quint64 Connection::loadDataLocal(const QString& loadStatement, const QByteArray& data) {
    if (!mysql_)
        sendQuery(QStringLiteral("DO 0"));
    // src lives on this stack frame. Reset restores the default handler on every exit, so the
    // client keeps no pointer to it.
    InfileSource src{&data};
    mysql_set_local_infile_handler(mysql_, infileInit, infileRead, infileEnd, infileError, &src);
    struct Reset {
        MYSQL*& m;
        ~Reset() {
            if (m)
                mysql_set_local_infile_default(m);
        }
    } reset{mysql_};
    return exec(loadStatement);
}

// ---- Transaction ----------------------------------------------------------

Transaction::Transaction(Connection& con) : con_(con) {
    // The flag is set only after START TRANSACTION succeeds, so a loss while starting marks
    // nothing lost. The constructor then throws, and no destructor runs.
    con_.exec(QStringLiteral("START TRANSACTION"));
    con_.inTransaction_ = true;
}

Transaction::~Transaction() {
    if (!open_)
        return;
    con_.inTransaction_ = false;
    // exchange clears the flag, so the connection works again once this Transaction ends.
    if (std::exchange(con_.transactionLost_, false))
        return; // the server rolled it back with the connection
    try {
        con_.exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // the server rolls back an interrupted transaction itself
    }
}

void Transaction::commit() {
    // A failing note throws before COMMIT: the destructor rolls everything back.
    for (const QString& note : con_.takeCommitNotes())
        con_.exec(note);
    con_.exec(QStringLiteral("COMMIT"));
    open_ = false;
    con_.inTransaction_ = false;
}

bool IsPlainName(const QString& name) {
    // An empty name fails the + quantifier and is refused by QuoteIdentifier.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(name).hasMatch();
}

QString QuoteIdentifier(const QString& name) {
    if (!IsPlainName(name))
        throw DbError(0, QStringLiteral("Nama tidak sah: ") + name);
    return QLatin1Char('`') + name + QLatin1Char('`');
}

} // namespace mirel::db
