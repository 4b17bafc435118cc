/*
 * Parses ini-style release text into sections of key/value pairs and reads the update fields from
 * the program's section, with a fallback for each missing key. SplitSignature separates the
 * trailing "Signature=" line from the bytes it signs.
 */
#include "core/update/ReleaseFile.h"

#include "core/base/Text.h"

namespace mirel::update {

namespace {
const QByteArray kSignature = QByteArrayLiteral("Signature=");
} // namespace

QString IniSection::value(const QString& key, const QString& fallback) const {
    // Keys are matched case-insensitively and the first match in file order wins. A blank value
    // counts as missing, so "Version=" gives the fallback.
    for (const auto& [k, v] : values)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return IsBlank(v) ? fallback : v;
    return fallback;
}

QList<IniSection> ParseIniText(const QByteArray& text) {
    QList<IniSection> sections;
    for (const QByteArray& raw : text.split('\n')) {
        // The text is split on "\n" only; trimming removes the "\r" of CRLF lines.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append(IniSection{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skipped: lines before any section, comment lines starting with ";", and lines without
        // "=" or starting with it (an empty key).
        if (sections.isEmpty() || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        sections.last().values.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return sections;
}

QString Release::version() const {
    return section.value(QStringLiteral("Version"));
}

QString Release::sha256() const {
    return section.value(QStringLiteral("Sha256")).toLower();
}

QDate Release::tglExpired() const {
    return ReadReleaseDate(section.value(QStringLiteral("TglExpired"), QStringLiteral("01/01/2013")));
}

int Release::jumlahFiles() const {
    bool ok = false;
    // A value that is not a number falls back to 1.
    const int n = section.value(QStringLiteral("JumlahFiles"), QStringLiteral("1")).toInt(&ok);
    return ok ? n : 1;
}

QString Release::file(int n) const {
    return section.value(QString::number(n), QStringLiteral("0"));
}

QString Release::setup(const QString& setupBase) const {
    return section.value(QStringLiteral("Setup"), setupBase + QStringLiteral(".sh"));
}

Release ReadRelease(const QByteArray& text, const QString& program) {
    // The first section matching the program name case-insensitively is used; with none, every
    // Release getter returns its fallback.
    for (const IniSection& s : ParseIniText(text))
        if (s.name.compare(program, Qt::CaseInsensitive) == 0)
            return Release{s};
    return Release{};
}

std::optional<SignedText> SplitSignature(const QByteArray& text) {
    QByteArray body = text;
    // Trailing newlines are dropped so the signature line is the last line. For
    // "a\nSignature=xx\n", body is "a\nSignature=xx", start is 2, and the signed bytes are "a\n".
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    const qsizetype start = body.lastIndexOf('\n') + 1;
    const QByteArray last = body.mid(start);
    if (!last.startsWith(kSignature))
        return std::nullopt;
    // A damaged signature is still a signature: it then fails to verify.
    return SignedText{text.left(start), QByteArray::fromBase64(last.mid(kSignature.size()).trimmed())};
}

QDate ReadReleaseDate(const QString& text) {
    // One- or two-digit month and day are both accepted, with a four-digit year.
    return QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
}

} // namespace mirel::update
