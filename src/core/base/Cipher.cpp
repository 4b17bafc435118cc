#include "core/base/Cipher.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringDecoder>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace mirel {

// The digest is taken over one byte per character: characters up to U+00FF as their
// Latin-1 byte, anything above as "?" (one per UTF-16 unit). Passwords are ASCII in
// practice, and on the Windows-1252 workstations the stored digests come from, every
// accented letter a user can type is the same byte in both code pages, so existing
// digests keep matching.
QString HashMD5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

// Stored cipher text layout:
//   key    = SHA-256 of the UTF-8 pass phrase (32 bytes)
//   cipher = AES-256-CBC, PKCS#7 padding
//   data   = UTF-8 of the text
//   output = upper-case hexadecimal of IV (16 random bytes) || cipher text
// A 1..15-byte text therefore becomes 64 hex digits; every further 16 bytes add 32.
// The random IV makes two encryptions of the same text differ.

namespace {

constexpr int kBlock = 16;
constexpr int kKeySize = 32;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

struct Key {
    std::array<unsigned char, kKeySize> bytes{};
    explicit Key(const QString& passphrase) {
        const QByteArray digest = QCryptographicHash::hash(passphrase.toUtf8(), QCryptographicHash::Sha256);
        std::copy(digest.cbegin(), digest.cend(), bytes.begin());
    }
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

auto* bytesOf(QByteArray& a) {
    return reinterpret_cast<unsigned char*>(a.data());
}
auto* bytesOf(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

} // namespace

QString EncryptText(const QString& text, const QString& passphrase) {
    if (text.trimmed().isEmpty())
        return text;

    const Key key(passphrase);
    const QByteArray plain = text.toUtf8();
    QByteArray out(kBlock + plain.size() + kBlock, Qt::Uninitialized);
    if (RAND_bytes(bytesOf(out), kBlock) != 1)
        return QString();

    unsigned char* iv = bytesOf(out);
    unsigned char* sealed = iv + kBlock;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalLen = 0;
    const bool done =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.bytes.data(), iv) == 1 &&
        EVP_EncryptUpdate(ctx.get(), sealed, &written, bytesOf(plain), int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), sealed + written, &finalLen) == 1;
    if (!done)
        return QString();
    out.truncate(kBlock + written + finalLen);
    return QString::fromLatin1(out.toHex()).toUpper();
}

QString DecryptText(const QString& hex, const QString& passphrase, bool* ok) {
    if (ok)
        *ok = false;
    if (hex.trimmed().isEmpty()) {
        if (ok)
            *ok = true;
        return hex;
    }

    const QString digits = hex.trimmed();
    // IV plus at least one block, whole blocks only.
    if (digits.size() < 4 * kBlock || digits.size() % (2 * kBlock) != 0)
        return QString();
    for (const QChar c : digits) {
        if (!isHexDigit(c))
            return QString();
    }
    const QByteArray data = QByteArray::fromHex(digits.toLatin1());

    const Key key(passphrase);
    QByteArray plain(data.size(), Qt::Uninitialized);
    const unsigned char* iv = bytesOf(data);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalLen = 0;
    const bool done =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.bytes.data(), iv) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &written, iv + kBlock, int(data.size() - kBlock)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + written, &finalLen) == 1;
    if (!done) {
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return QString();
    }
    plain.truncate(written + finalLen);

    // A wrong pass phrase passes the padding check about once in 256 tries; the
    // garbage it yields is then almost never valid UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(plain);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    if (decoder.hasError())
        return QString();
    if (ok)
        *ok = true;
    return result;
}

} // namespace mirel
