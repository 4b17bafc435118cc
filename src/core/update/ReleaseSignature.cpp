/*
 * Makes and checks Ed25519 signatures of the release file with OpenSSL. RawPublicKey turns the
 * setting into 32 raw key bytes. CheckReleaseSignature builds a key from them, splits the text
 * with SplitSignature and verifies the bytes before the signature line. SignRelease loads a PEM
 * private key and checks the release with the same Release readers the update check uses. It then
 * drops any old Sha256 and Signature lines, appends the new Sha256 and signs the result. The added
 * lines keep the file's line ending. The unique_ptr deleters free every OpenSSL object on each
 * return path.
 */
#include "core/update/ReleaseSignature.h"

#include "core/base/Text.h"

#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace mirel::update {

namespace {

// The length of a raw Ed25519 public key.
constexpr qsizetype kRawKey = 32;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdFree>;
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};

const auto* bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// Any other length gives a null Key, which CheckReleaseSignature reports as NoKey.
Key publicKey(const QByteArray& raw) {
    if (raw.size() != kRawKey)
        return nullptr;
    return Key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(raw), size_t(raw.size())));
}

// Empty unless OpenSSL hands back exactly 32 bytes.
QByteArray rawOf(EVP_PKEY* key) {
    QByteArray raw(kRawKey, '\0');
    size_t n = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &n) != 1 ||
        n != kRawKey)
        return {};
    return raw;
}

bool verify(EVP_PKEY* key, const QByteArray& message, const QByteArray& signature) {
    MdCtx ctx(EVP_MD_CTX_new());
    // Ed25519 is one-shot, so no digest is set and the whole message goes to EVP_DigestVerify. The
    // result is true only when every step returns 1.
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key) == 1 &&
           EVP_DigestVerify(ctx.get(), bytes(signature), size_t(signature.size()), bytes(message),
                            size_t(message.size())) == 1;
}

QByteArray sign(EVP_PKEY* key, const QByteArray& message) {
    MdCtx ctx(EVP_MD_CTX_new());
    size_t n = 0;
    // The first EVP_DigestSign call has a null buffer and only reports the signature length in n.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &n, bytes(message), size_t(message.size())) != 1)
        return {};
    QByteArray signature(qsizetype(n), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &n, bytes(message),
                       size_t(message.size())) != 1)
        return {};
    // Trimmed to the length the second call actually wrote.
    signature.resize(qsizetype(n));
    return signature;
}

// The key's SubjectPublicKeyInfo in base64: the PEM body on one line.
QString publicKeyText(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    // i2d_PUBKEY allocates `der`, which is freed after the bytes are copied; this one-line base64
    // is a form RawPublicKey accepts back.
    const int n = i2d_PUBKEY(key, &der);
    if (n <= 0)
        return {};
    const QByteArray out(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return QString::fromLatin1(out.toBase64());
}

// The lines of the release without a Sha256 of its section and a Signature.
QByteArray withoutOldSeal(const QByteArray& release) {
    // Case-insensitive, with leading spaces allowed. It drops such lines anywhere in the text, not
    // only in the release's section.
    static const QRegularExpression seal(QStringLiteral("^\\s*(sha256|signature)\\s*="),
                                         QRegularExpression::CaseInsensitiveOption);
    QByteArray out;
    for (const QByteArray& line : release.split('\n'))
        if (!seal.match(QString::fromUtf8(line)).hasMatch())
            out += line + '\n';
    // Removes the newline added after the last piece, so line breaks match the input: "a\nb\n"
    // splits to "a", "b", "" and comes back as "a\nb\n".
    out.chop(1);
    return out;
}

} // namespace

QByteArray RawPublicKey(const QString& setting) {
    QString text = setting;
    // The PEM armour lines and all whitespace are removed, then the rest is decoded strictly; any
    // invalid base64 gives an empty result.
    text.remove(QRegularExpression(QStringLiteral("-----(BEGIN|END) PUBLIC KEY-----")));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (text.isEmpty() || !result)
        return {};
    const QByteArray& decoded = result.decoded;
    // Exactly 32 decoded bytes are taken as the raw key. Anything else is parsed as a DER
    // SubjectPublicKeyInfo and accepted only when it holds an Ed25519 key.
    if (decoded.size() == kRawKey)
        return decoded;
    const unsigned char* p = bytes(decoded);
    const Key key(d2i_PUBKEY(nullptr, &p, long(decoded.size())));
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return {};
    return rawOf(key.get());
}

ReleaseTrust CheckReleaseSignature(const QByteArray& text, const QString& publicKeySetting) {
    // The key is checked first, so a missing key reports NoKey even for an unsigned text.
    const Key key = publicKey(RawPublicKey(publicKeySetting));
    if (!key)
        return ReleaseTrust::NoKey;
    const std::optional<SignedText> parts = SplitSignature(text);
    if (!parts)
        return ReleaseTrust::Unsigned;
    return verify(key.get(), parts->signedBytes, parts->signature) ? ReleaseTrust::Trusted
                                                                   : ReleaseTrust::BadSignature;
}

SignedRelease SignRelease(const QByteArray& release, const QString& archiveSha256,
                          const QByteArray& privateKeyPem) {
    SignedRelease out;
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(privateKeyPem.constData(), int(privateKeyPem.size())));
    // A failed memory BIO or an unreadable PEM leaves the key null and takes the error path below.
    const Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        out.error = QStringLiteral("the private key is not an Ed25519 key in PEM form "
                                   "(openssl genpkey -algorithm ed25519)");
        return out;
    }
    const QList<IniSection> sections = ParseIniText(release);
    if (sections.size() != 1) {
        out.error = QStringLiteral("the release file must hold exactly one section, named like the program "
                                   "([mirel]); it holds %1")
                        .arg(sections.size());
        return out;
    }
    const Release r{sections.first()};
    if (IsBlank(r.version()))
        out.error = QStringLiteral("the release file has no Version (the version its archive installs)");
    else if (!r.tglExpired().isValid())
        out.error = QStringLiteral("TglExpired is not a date written M/d/yyyy: ") +
                    r.section.value(QStringLiteral("TglExpired"));
    else if (bool ok = false;
             r.section.value(QStringLiteral("JumlahFiles"), QStringLiteral("1")).toInt(&ok), !ok)
        out.error =
            QStringLiteral("JumlahFiles is not a number: ") + r.section.value(QStringLiteral("JumlahFiles"));
    if (!out.error.isEmpty())
        return out;

    // Any CRLF in the input makes the added Sha256 and Signature lines end in CRLF; otherwise they
    // end in LF.
    const QByteArray eol = release.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray body = withoutOldSeal(release);
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    // The signed body ends with the Sha256 line and its line ending. This matches what
    // SplitSignature later returns as the bytes before the Signature line.
    body += eol + "Sha256=" + archiveSha256.toLower().toLatin1() + eol;
    const QByteArray signature = sign(key.get(), body);
    if (signature.isEmpty()) {
        out.error = QStringLiteral("the release file could not be signed");
        return out;
    }
    // The trailing line ending is harmless to the check, because SplitSignature drops trailing
    // newlines before finding the Signature line.
    out.text = body + "Signature=" + signature.toBase64() + eol;
    out.publicKey = publicKeyText(key.get());
    return out;
}

} // namespace mirel::update
