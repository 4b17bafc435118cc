#pragma once
// Ed25519 signatures of the release file (OpenSSL): the program checks them with
// the public key of the settings (Configuration/UpdatePublicKey), the bank makes
// them with `mirel-cli sign-release`.
#include "core/update/ReleaseFile.h"

#include <QByteArray>
#include <QString>

namespace mirel::update {

enum class ReleaseTrust {
    Trusted,
    NoKey,        // UpdatePublicKey blank or not an Ed25519 public key
    Unsigned,     // no Signature line at the end
    BadSignature, // signed, but not by that key or not this text
};

// The public key as the setting holds it: the base64 of the 32-byte raw key,
// or of the DER SubjectPublicKeyInfo (the body of the PEM file, on one line,
// with or without its BEGIN/END lines). Empty when it is none of these.
QByteArray RawPublicKey(const QString& setting);

ReleaseTrust CheckReleaseSignature(const QByteArray& text, const QString& publicKeySetting);

// A signed release file: `release` with its Sha256 set to `archiveSha256` (hex)
// and a Signature line added, made with the PEM private key. `error` says why
// nothing was made: a key that is not Ed25519, a release without exactly one
// section, without Version, or with a TglExpired or JumlahFiles the check
// cannot read. `publicKey` is the value for UpdatePublicKey.
struct SignedRelease {
    QByteArray text;
    QString publicKey;
    QString error;
};
SignedRelease SignRelease(const QByteArray& release, const QString& archiveSha256,
                          const QByteArray& privateKeyPem);

} // namespace mirel::update
