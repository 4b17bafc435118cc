#pragma once
// The release file the update server serves ("update" + the settings file's
// name under /upload/updater/): ini text whose section is named like the
// program, with TglExpired, JumlahFiles, the file keys 1, 2, ... and, for the
// safe form, Version, Sha256 and Setup. Its last line is
// "Signature=<base64 of the Ed25519 signature over every byte before that line>".
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace mirel::update {

// One section of an ini text: its keys and values in file order, as the
// Windows profile functions read them (names case-insensitive, values trimmed).
struct IniSection {
    QString name;
    QList<QPair<QString, QString>> values;
    // The value of `key`, or `fallback` when the key is missing or its value blank.
    QString value(const QString& key, const QString& fallback = {}) const;
};

// Every section of `text` in file order; lines before the first section and
// lines without "=" are left out.
QList<IniSection> ParseIniText(const QByteArray& text);

// What the update check reads from the release file.
struct Release {
    IniSection section;
    QString version() const;                       // Version: the release the archive holds
    QString sha256() const;                        // Sha256: lower-case hex of the archive
    QDate tglExpired() const;                      // from this business day on the update is compulsory
    int jumlahFiles() const;                       // the first file key
    QString file(int n) const;                     // key n, "0" when missing
    QString setup(const QString& setupBase) const; // Setup: the archive's installer
};

// The release of `program` in a (verified) text; its section empty when the
// text has none of that name.
Release ReadRelease(const QByteArray& text, const QString& program);

// The text split at its signature line: the signed bytes before it and the
// signature; none when the text does not end with a "Signature=" line.
struct SignedText {
    QByteArray signedBytes;
    QByteArray signature; // decoded
};
std::optional<SignedText> SplitSignature(const QByteArray& text);

// TglExpired as the process date format reads it (month/day/year); invalid when
// it is not a date.
QDate ReadReleaseDate(const QString& text);

} // namespace mirel::update
