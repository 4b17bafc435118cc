#include "core/export/Windows1252.h"

#include "core/base/Text.h"
#include "core/export/Separators.h"

#include <array>

namespace mirel::exports {

namespace {

// Unicode of the bytes 0x80..0x9F. The five bytes Windows leaves undefined map
// to the C1 controls of the same number, as the system's own conversion does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr int searchedByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return int(0x80 + i);
    return -1;
}

// The code page's byte of U+0000..U+00FF (-1: none), where nearly all stored
// text falls; the few characters above are searched.
constexpr std::array<qint16, 256> kLowCharacters = [] {
    std::array<qint16, 256> t{};
    for (char32_t c = 0; c < t.size(); ++c)
        t[c] = qint16(searchedByteOf(c));
    return t;
}();

int byteOf(char32_t c) {
    return c < kLowCharacters.size() ? kLowCharacters[c] : c > 0xFFFF ? -1 : searchedByteOf(c);
}

char characterByte(char32_t c, int& replaced) {
    const int b = byteOf(c);
    if (b >= 0)
        return char(b);
    ++replaced;
    return '?';
}

// What a received byte asks of the writer beyond copying it.
enum : quint8 { Copied = 0, Separator = 1, Stripped = 2, Multibyte = 4 };

constexpr std::array<quint8, 256> kByteClass = [] {
    std::array<quint8, 256> t{};
    for (char16_t b = 0; b < t.size(); ++b)
        t[b] = quint8((b >= 0x80 ? Multibyte : 0) | (IsSeparator(b) ? Separator : 0) |
                      (IsStrippedSeparator(b) ? Stripped : 0));
    return t;
}();

bool continues(const char* p, const char* end, int count) {
    if (end - p < count)
        return false;
    for (int i = 0; i < count; ++i)
        if ((quint8(p[i]) & 0xC0) != 0x80)
            return false;
    return true;
}

// The character of a UTF-8 sequence at `p` and its length; a byte that starts
// no valid sequence reads as one character outside the code page.
char32_t readSequence(const char*& p, const char* end) {
    constexpr char32_t kInvalid = 0x110000;
    const quint8 lead = quint8(*p++);
    int count = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        c = lead & 0x07;
    } else {
        return kInvalid;
    }
    if (!continues(p, end, count))
        return kInvalid;
    for (int i = 0; i < count; ++i)
        c = (c << 6) | (quint8(p[i]) & 0x3F);
    // Overlong forms, encoded surrogates and values past Unicode are not text.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[count] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return kInvalid;
    p += count;
    return c;
}

} // namespace

int AppendWindows1252(QByteArray& out, QStringView text) {
    int replaced = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode()); // one character, one "?"
        out.append(characterByte(c, replaced));
    }
    return replaced;
}

char16_t Windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

WrittenText AppendFieldText(LineBuffer& out, QByteArrayView utf8, FieldText how) {
    const quint8 attention = Separator | Multibyte | (how == FieldText::Stripped ? Stripped : 0);
    WrittenText written;
    // No byte becomes more than one: the line needs at most the stored size.
    char* to = out.room(utf8.size());
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    while (p < end) {
        const quint8 kind = kByteClass[quint8(*p)] & attention;
        if (!kind) {
            *to++ = *p++;
        } else if (kind & Stripped) {
            ++p;
        } else if (kind & Separator) {
            *to++ = '?';
            ++written.separators;
            ++p;
        } else {
            *to++ = characterByte(readSequence(p, end), written.outsideCodePage);
        }
    }
    out.advance(to);
    return written;
}

} // namespace mirel::exports
