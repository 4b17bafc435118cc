/*
 * Implements sign-release without using the command context. It reads the private key and the
 * release file, hashes the archive with SHA-256, and passes all three to update::SignRelease. The
 * signed text goes to stdout and the matching public key to stderr, so stdout can be redirected
 * straight into a file. Each failure prints one stderr line and returns 1.
 */
#include "SignReleaseCommand.h"

#include "CliContext.h"
#include "core/update/ArchiveExtract.h"
#include "core/update/ReleaseSignature.h"

#include <QFile>
#include <cstdio>
#include <optional>

namespace mirel::cli {

namespace {
std::optional<QByteArray> readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mirel-cli: cannot read %s: %s\n", qPrintable(path),
                     qPrintable(f.errorString()));
        return std::nullopt;
    }
    return f.readAll();
}
} // namespace

QList<QCommandLineOption> SignReleaseOptions() {
    return {
        {QStringLiteral("key"),
         QStringLiteral("The bank's Ed25519 private key in PEM form (openssl genpkey -algorithm ed25519)."),
         QStringLiteral("PRIVATE.pem")}};
}

int RunSignReleaseCommand(CliContext&, const QCommandLineParser& p) {
    const QString keyFile = p.value(QStringLiteral("key"));
    if (keyFile.trimmed().isEmpty())
        throw UsageError{QStringLiteral("sign-release needs --key PRIVATE.pem")};
    const QString releaseFile = p.positionalArguments().value(1);
    const QString archive = p.positionalArguments().value(2);
    const std::optional<QByteArray> key = readFile(keyFile);
    // The release file is read only when the key was read, so a missing key produces a single
    // error rather than two.
    const std::optional<QByteArray> release = key ? readFile(releaseFile) : std::nullopt;
    if (!release)
        return 1;
    const QString hash = update::Sha256OfFile(archive);
    // An empty hash is how Sha256OfFile signals an unreadable archive.
    if (hash.isEmpty()) {
        std::fprintf(stderr, "mirel-cli: cannot read %s\n", qPrintable(archive));
        return 1;
    }
    const update::SignedRelease signedRelease = update::SignRelease(*release, hash, *key);
    if (!signedRelease.error.isEmpty()) {
        std::fprintf(stderr, "mirel-cli: %s: %s\n", qPrintable(releaseFile), qPrintable(signedRelease.error));
        return 1;
    }
    std::fwrite(signedRelease.text.constData(), 1, size_t(signedRelease.text.size()), stdout);
    std::fprintf(stderr, "mirel-cli: signed; the programs check it with Configuration/UpdatePublicKey=%s\n",
                 qPrintable(signedRelease.publicKey));
    return 0;
}

} // namespace mirel::cli
