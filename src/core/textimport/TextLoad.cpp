/*
 * Reads a form's pipe-separated regulator text file and loads its detail records into a database
 * table. Loader::run opens the file through TextLines and requires the first line to be a header
 * for this form. It then passes each non-blank line to record, which decodes the line, checks
 * every field with AppendFieldValue and appends a tab-separated row to rows_. send flushes rows_
 * in chunks through LoadTabRows, and it empties the table only once, before the first chunk. Every
 * failure is kept in result_.problems. After the first failure no more rows are buffered, but the
 * rest of the file is still checked.
 */
#include "core/textimport/TextLoad.h"

#include "core/base/Progress.h"
#include "core/data/TabLoad.h"
#include "core/forms/FormDecl.h"
#include "core/textimport/FieldValues.h"
#include "core/textimport/TextLines.h"

#include <QFileInfo>
#include <string_view>

namespace mirel::textimport {

namespace {

// A buffered chunk is sent once it reaches 8 MiB; progress is also stepped every 8 MiB of file
// read.
constexpr qsizetype kChunkBytes = 8 * 1024 * 1024;
// 1-based field numbers: the period is the fourth field and the form code the sixth (indexes 3 and
// 5).
constexpr int kPeriodField = 4; // the header's field that holds the report period
constexpr int kFormField = 6;   // the header's field that names the form

// A non-owning view of the bytes, valid only while `bytes` is unchanged; `utf8_` is reused per
// line, so views from one line die with the next decode.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// A line that is only whitespace after trimming is skipped by run without a problem.
bool IsBlank(std::string_view line) { return TrimmedField(line).empty(); }

// The fields of a line: split at "|"; every field but the last trimmed.
void SplitFields(std::string_view line, QList<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    // Always yields at least one field: a line without "|" is one field, so `fields.first()` is
    // safe on any line. Example "a | b |c" gives "a", "b", "c".
    for (std::size_t bar = line.find('|'); bar != std::string_view::npos; bar = line.find('|', start)) {
        fields << TrimmedField(line.substr(start, bar - start));
        start = bar + 1;
    }
    // The last field is left untrimmed here; callers that need it trimmed call TrimmedField again.
    fields << line.substr(start);
}

// One load of one file. It is made and run once by LoadTextIntoTable; the members hold the
// per-line scratch buffers and the chunk of rows waiting to be sent.
class Loader {
public:
    Loader(db::Connection& con, const QString& table, const forms::FormDecl& form, const QString& path,
           Progress& progress)
        : con_(con), table_(table), form_(form), path_(path), progress_(progress) {}

    TextLoad run();

private:
    // `field` is 1-based and indexes the form's columns at field-1; 0 means the whole line and
    // leaves the column name empty.
    void problem(qint64 line, int field, const QString& reason) {
        const QString column = field > 0 ? QString::fromLatin1(form_.columns[field - 1].name) : QString();
        result_.problems.add({QFileInfo(path_).fileName(), line, field, column, reason});
    }
    bool header(const QByteArray& line);
    void record(const QByteArray& line, qint64 number);
    void send();

    db::Connection& con_;
    const QString table_;
    const forms::FormDecl& form_;
    const QString path_;
    Progress& progress_;
    // Initialised from path_, which is declared above it, so the path is set before TextLines is
    // built.
    TextLines lines_{path_};
    QString statement_;
    QByteArray rows_;
    QByteArray utf8_;
    QList<std::string_view> fields_;
    // True once the table has been emptied, so later chunks append instead of deleting the rows
    // sent before.
    bool emptied_ = false;
    TextLoad result_;
};

bool Loader::header(const QByteArray& raw) {
    utf8_.clear();
    // The header is decoded with the file's detected encoding, like every detail line.
    if (const QString reason = DecodeLine(raw, lines_.encoding(), utf8_); !reason.isEmpty()) {
        problem(1, 0, reason);
        return false;
    }
    SplitFields(View(utf8_), fields_);
    // The header needs more than kFormField fields, that is at least seven, and its first field
    // must be exactly "H01" after trimming.
    if (fields_.first() != "H01" || fields_.size() <= kFormField) {
        problem(1, 0, QStringLiteral("baris pertama bukan record header \"H01|...\" file pelaporan"));
        return false;
    }
    // Trimmed again because the form field could be the last one, which SplitFields leaves
    // untrimmed.
    const std::string_view code = TrimmedField(fields_[kFormField - 1]);
    if (code != std::string_view(form_.code)) {
        result_.problems.add({QFileInfo(path_).fileName(), 1, kFormField, QStringLiteral("kode_form_laporan"),
                              QStringLiteral("file untuk Form %1, bukan Form %2")
                                  .arg(QString::fromUtf8(code.data(), qsizetype(code.size())),
                                       QString::fromLatin1(form_.code))});
        return false;
    }
    const std::string_view period = TrimmedField(fields_[kPeriodField - 1]);
    // The period is read as an ISO date such as 2024-03-31; any other text leaves `period` invalid
    // without a problem.
    result_.period = QDate::fromString(QString::fromUtf8(period.data(), qsizetype(period.size())), Qt::ISODate);
    return true;
}

void Loader::record(const QByteArray& raw, qint64 number) {
    utf8_.clear();
    if (const QString reason = DecodeLine(raw, lines_.encoding(), utf8_); !reason.isEmpty()) {
        problem(number, 0, reason);
        return;
    }
    SplitFields(View(utf8_), fields_);
    const qsizetype expected = qsizetype(form_.columns.size());
    // The field count must match the form's column count exactly; for example, 12 fields against a
    // 13-column form reports the line once and checks none of its fields.
    if (fields_.size() != expected) {
        problem(number, 0, QStringLiteral("%1 field, Form %2 memerlukan %3")
                               .arg(fields_.size())
                               .arg(QString::fromLatin1(form_.code))
                               .arg(expected));
        return;
    }
    // Remembered so a rejected line can be cut back out of the chunk without disturbing earlier
    // rows.
    const qsizetype rowStart = rows_.size();
    bool sound = true;
    // Every field is checked even after one fails, so every bad field of the line is reported.
    // Each problem gives the 1-based field number k + 1.
    for (qsizetype k = 0; k < expected; ++k) {
        if (k > 0)
            rows_.append('\t');
        if (const QString reason = AppendFieldValue(rows_, form_.columns[std::size_t(k)], fields_[k]);
            !reason.isEmpty()) {
            problem(number, int(k + 1), reason);
            sound = false;
        }
    }
    // Once a line is bad nothing more goes to the server; the rest is only checked.
    if (!sound || !result_.ok()) {
        // The partial row is dropped. This also happens for a sound line once any earlier problem
        // exists, so rows_ only ever holds rows of a still-clean file.
        rows_.truncate(rowStart);
        return;
    }
    rows_.append('\n');
    ++result_.records;
    // The check runs after the newline is appended, so a chunk always ends on a whole row.
    if (rows_.size() >= kChunkBytes)
        send();
}

void Loader::send() {
    if (!emptied_) {
        // Runs before the first LoadTabRows, inside the caller's transaction, so a rollback
        // restores the old rows too.
        con_.exec(QStringLiteral("DELETE FROM ") + table_);
        emptied_ = true;
    }
    try {
        // Only a duplicate-key error is turned into a problem; any other DbError propagates to the
        // caller.
        db::LoadTabRows(con_, statement_, rows_, table_);
    } catch (const db::DbError& e) {
        if (e.code() != db::ErrDupEntry)
            throw;
        // A key the file cannot tell apart, such as a key field the form writes blank.
        problem(0, 0, QStringLiteral("dua record dengan kunci yang sama (%1)").arg(e.message()));
    }
    // Cleared even after a duplicate error. The problem now recorded stops record from buffering
    // more rows, and it stops the final send in run.
    rows_.clear();
}

TextLoad Loader::run() {
    if (const QString reason = lines_.open(); !reason.isEmpty()) {
        problem(0, 0, reason);
        return result_;
    }
    QStringList columns;
    for (const forms::ColumnDecl& c : form_.columns)
        columns << QString::fromLatin1(c.name);
    // The load statement is built once from the form's column order, which is also the order
    // record writes the fields in.
    statement_ = db::TabLoadStatement(table_, columns);
    // Room for a full chunk plus headroom for one more row at up to twice the longest allowed
    // line, so appending does not normally reallocate.
    rows_.reserve(kChunkBytes + TextLines::kMaxLine * 2);

    progress_.start(QStringLiteral("%"), lines_.size());
    QByteArray line;
    qint64 number = 0;
    bool tooLong = false;
    if (!lines_.next(line, number, tooLong)) {
        problem(0, 0, QStringLiteral("file kosong: tidak ada record header"));
        progress_.finish();
        return result_;
    }
    // An over-long first line cannot be a header and is reported with the same message as a
    // malformed one.
    if (tooLong || !header(line)) {
        if (tooLong)
            problem(1, 0, QStringLiteral("baris pertama bukan record header \"H01|...\" file pelaporan"));
        progress_.finish();
        return result_;
    }
    qint64 lastStep = 0;
    while (lines_.next(line, number, tooLong)) {
        // An over-long line is reported and not parsed; the loop goes on with the next line.
        if (tooLong)
            problem(number, 0, QStringLiteral("baris lebih dari %1 byte").arg(TextLines::kMaxLine));
        else if (!IsBlank(View(line)))
            record(line, number);
        // Progress is stepped by file position, for example at 8 MiB and 16 MiB, not once per
        // line.
        if (lines_.position() - lastStep >= kChunkBytes) {
            lastStep = lines_.position();
            progress_.step(lastStep);
        }
    }
    if (result_.ok())
        send(); // also empties the table of a file with its header only
    // A final step to the full size, so the bar ends full even when the last stretch was under one
    // chunk.
    progress_.step(lines_.size());
    progress_.finish();
    return result_;
}

} // namespace

TextLoad LoadTextIntoTable(db::Connection& con, const QString& table, const forms::FormDecl& form,
                           const QString& path, Progress& progress) {
    return Loader(con, table, form, path, progress).run();
}

} // namespace mirel::textimport
