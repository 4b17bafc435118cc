#pragma once
// The lines of a regulator file as the loader reads them: Windows-1252, or
// UTF-8 when the file starts with its byte-order mark; CR LF or LF. Lines are
// read one at a time, so a file of any size costs one line of memory.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace mirel::textimport {

enum class TextEncoding { Windows1252, Utf8 };

class TextLines {
public:
    explicit TextLines(const QString& path) : file_(path) {}

    // Empty when the file opened; otherwise why not. Reads the byte-order mark.
    QString open();
    TextEncoding encoding() const { return encoding_; }
    qint64 size() const { return file_.size(); }
    qint64 position() const { return file_.pos(); }

    // The next line without its line end, its number in `number`; false at the
    // end. A line longer than kMaxLine is skipped to its end and comes back
    // empty with `tooLong` set.
    bool next(QByteArray& line, qint64& number, bool& tooLong);

    static constexpr qint64 kMaxLine = 256 * 1024;

private:
    QFile file_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    qint64 number_ = 0;
    QByteArray buffer_;
};

// The line in UTF-8 (appended to `utf8`); empty when it is sound text of the
// file's encoding, otherwise why not: a control character (a binary file), a
// byte Windows-1252 does not define, UTF-8 in a file without its mark, or
// broken UTF-8.
QString DecodeLine(const QByteArray& line, TextEncoding encoding, QByteArray& utf8);

} // namespace mirel::textimport
