#pragma once
// A fresh Ed25519 key pair for the release-file tests of the engine and of
// mirel-cli sign-release.
#include "core/update/ReleaseSignature.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace mirel::test {

// The private key as PEM, the public key raw.
struct SigningKey {
    QByteArray privatePem;
    QByteArray rawPublic;

    SigningKey() {
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        privatePem = QByteArray(data, n);
        BIO_free(bio);
        rawPublic = QByteArray(32, '\0');
        size_t len = 32;
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(rawPublic.data()), &len);
        EVP_PKEY_free(key);
    }

    // Signed with this key over the archive's SHA-256; empty on a refusal.
    QByteArray sign(const QByteArray& release, const QByteArray& archive) const {
        const QString hash =
            QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
        return update::SignRelease(release, hash, privatePem).text;
    }
};

} // namespace mirel::test
