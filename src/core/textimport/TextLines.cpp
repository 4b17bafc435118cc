/*
 * TextLines reads a file one line at a time after open has settled its encoding from the
 * byte-order mark, so open must succeed before next is called. DecodeLine then checks each line's
 * bytes against that encoding and appends them as UTF-8. It refuses control bytes, bytes
 * Windows-1252 leaves undefined, and UTF-8 that is broken or appears in a file without the mark.
 */
#include "core/textimport/TextLines.h"

#include "core/export/Windows1252.h"

namespace mirel::textimport {

namespace {

// Bytes of the UTF-8 sequence that `lead` starts; 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
    // Standard UTF-8 lead ranges: C0 and C1 could only start overlong forms, F5 and above lie past
    // U+10FFFF, and continuation bytes start nothing.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The length of a complete UTF-8 sequence at `i`, 0 when there is none.
int Utf8SequenceAt(const QByteArray& s, qsizetype i) {
    const int n = SequenceLength(uchar(s[i]));
    // A sequence cut off by the end of the line is not complete.
    if (n == 0 || i + n > s.size())
        return 0;
    for (int k = 1; k < n; ++k)
        if ((uchar(s[i + k]) & 0xC0) != 0x80)
            return 0;
    // Overlong and surrogate forms of the three- and four-byte leads.
    const uchar a = uchar(s[i]), b = uchar(s[i + 1]);
    if ((a == 0xE0 && b < 0xA0) || (a == 0xED && b >= 0xA0) || (a == 0xF0 && b < 0x90) || (a == 0xF4 && b >= 0x90))
        return 0;
    return n;
}

void AppendUtf8(QByteArray& out, char16_t c) {
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        // Example: é (U+00E9) becomes C3 A9; a char16_t holds at most U+FFFF, so three bytes is
        // the most written.
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// Pads to two uppercase hex digits: byte 10 prints as 0x0A.
QString ByteText(uchar b) { return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')); }

} // namespace

QString TextLines::open() {
    if (!file_.open(QIODevice::ReadOnly))
        return file_.errorString();
    // peek leaves the position unchanged, so without a UTF-8 mark reading starts at byte 0.
    const QByteArray head = file_.peek(3);
    if (head.startsWith("\xEF\xBB\xBF")) {
        encoding_ = TextEncoding::Utf8;
        // The mark is skipped so it never reaches the first line.
        file_.seek(3);
    } else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        return QStringLiteral("file UTF-16; simpan sebagai Windows-1252 (ANSI) atau UTF-8");
    }
    return {};
}

bool TextLines::next(QByteArray& line, qint64& number, bool& tooLong) {
    tooLong = false;
    // A file ending in a line end yields no empty last line, since atEnd is already true after it.
    if (file_.atEnd())
        return false;
    // The read is capped just above kMaxLine so a line of allowed length comes back together with
    // its CR LF.
    line = file_.readLine(kMaxLine + 2);
    // Skipped lines are counted too, so numbers match the file's lines.
    number = ++number_;
    // No line end with more of the file left means the cap cut the line.
    if (!line.endsWith('\n') && !file_.atEnd()) {
        tooLong = true;
        // Skips the rest of the line without holding it.
        char c = 0;
        while (file_.getChar(&c) && c != '\n') {
        }
        line.clear();
        return true;
    }
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    // A line that came back whole is still refused when its content, line end removed, is over
    // kMaxLine.
    if (line.size() > kMaxLine) {
        tooLong = true;
        line.clear();
    }
    return true;
}

QString DecodeLine(const QByteArray& line, TextEncoding encoding, QByteArray& utf8) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        const uchar b = uchar(line[i]);
        // Tab is the only control byte allowed.
        if (b < 0x20 && b != '\t')
            return QStringLiteral("byte kontrol %1 (bukan file teks?)").arg(ByteText(b));
        if (b == 0x7F)
            return QStringLiteral("byte kontrol 0x7F (bukan file teks?)");
        if (b < 0x80) {
            utf8.append(char(b));
            continue;
        }
        const int n = Utf8SequenceAt(line, i);
        // In a UTF-8 file every byte above 0x7F must start a complete sequence, which is copied
        // whole and stepped over.
        if (encoding == TextEncoding::Utf8) {
            if (n == 0)
                return QStringLiteral("byte %1 bukan UTF-8 yang sah").arg(ByteText(b));
            utf8.append(line.constData() + i, n);
            i += n - 1;
            continue;
        }
        // Without the mark, any valid UTF-8 sequence is refused, so Windows-1252 text whose bytes
        // happen to form one, such as Ã followed by ©, is refused too.
        if (n > 0)
            return QStringLiteral("teks UTF-8 dalam file tanpa tanda UTF-8 (BOM); simpan sebagai Windows-1252 (ANSI) "
                                  "atau UTF-8 dengan BOM");
        const char16_t c = exports::Windows1252Char(b);
        // A result in 0x80–0x9F is taken as a byte Windows-1252 does not define.
        if (c >= 0x80 && c < 0xA0)
            return QStringLiteral("byte %1 tidak ada dalam Windows-1252").arg(ByteText(b));
        AppendUtf8(utf8, c);
    }
    // Here the whole line has been appended; on an earlier return the bytes before the bad one
    // stay in utf8.
    return {};
}

} // namespace mirel::textimport
