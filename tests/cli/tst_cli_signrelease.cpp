// `mirel-cli sign-release`: the printed release verifies with the key it
// names and carries the archive's hash; bad input is refused with nothing
// printed.
#include "CliRun.h"
#include "core/update/ReleaseSignature.h"
#include "support/SigningKey.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
// A release file with CRLF line endings naming one archive; the signed output must begin with
// these exact bytes.
const QByteArray kRelease = "[mirel]\r\nVersion=1.0.8.0\r\nTglExpired=12/31/2026\r\nJumlahFiles=1\r\n"
                            "1=MIRELSetup.zip\r\nSetup=MIRELSetup.sh\r\n";

struct Files {
    QTemporaryDir dir;
    // Returns the full path, so the result can be passed straight to the program as an argument.
    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};
} // namespace

class CliSignReleaseTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh key per run: stderr names the public key as UpdatePublicKey=..., and stdout carries
    // the signed release.
    void signsTheRelease() {
        Files files;
        const SigningKey key;
        const QByteArray archive = "PK archive bytes";
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"),
                                    {QStringLiteral("sign-release"), QStringLiteral("--key"),
                                     files.put(QStringLiteral("key.pem"), key.privatePem),
                                     files.put(QStringLiteral("release.ini"), kRelease),
                                     files.put(QStringLiteral("MIRELSetup1080.zip"), archive)});
        QCOMPARE(r.code, 0);
        const QRegularExpressionMatch publicKey =
            QRegularExpression(QStringLiteral("UpdatePublicKey=(\\S+)")).match(r.err);
        QVERIFY2(publicKey.hasMatch(), qPrintable(r.err));
        const QByteArray out = r.out.toUtf8();
        // Verified twice, with the key printed on stderr and with the key's own raw public bytes
        // in base64, so the printed key must be the signing key.
        QCOMPARE(update::CheckReleaseSignature(out, publicKey.captured(1)), update::ReleaseTrust::Trusted);
        QCOMPARE(update::CheckReleaseSignature(out, QString::fromLatin1(key.rawPublic.toBase64())),
                 update::ReleaseTrust::Trusted);
        QVERIFY(out.startsWith(kRelease));
        // The hash read back from the signed release must equal the hex SHA-256 of the archive
        // bytes given on the command line.
        QCOMPARE(update::ReadRelease(out, QStringLiteral("mirel")).sha256(),
                 QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex()));
    }

    void refuses_data() {
        QTest::addColumn<QStringList>("args"); // KEY, RELEASE, ARCHIVE name the files made below
        // Usage errors exit 2; input that cannot be read or checked exits 1.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("no key") << QStringList{"RELEASE", "ARCHIVE"} << 2
                                << "sign-release needs --key PRIVATE.pem";
        QTest::newRow("archive missing")
            << QStringList{"--key", "KEY", "RELEASE", "missing.zip"} << 1 << "cannot read /";
        // The release file given as the key, so the key file exists and is read but is not
        // Ed25519.
        QTest::newRow("not a key") << QStringList{"--key", "RELEASE", "RELEASE", "ARCHIVE"} << 1
                                   << "the private key is not an Ed25519 key";
        QTest::newRow("release without Version")
            << QStringList{"--key", "KEY", "NOVERSION", "ARCHIVE"} << 1 << "the release file has no Version";
        QTest::newRow("archive not given")
            << QStringList{"--key", "KEY", "RELEASE"} << 2 << "sign-release needs ARCHIVE";
    }
    void refuses() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, error);
        Files files;
        // Every row makes the same four files, and its arguments use only the ones it names.
        const QMap<QString, QString> made{
            {QStringLiteral("KEY"), files.put(QStringLiteral("key.pem"), SigningKey().privatePem)},
            {QStringLiteral("RELEASE"), files.put(QStringLiteral("release.ini"), kRelease)},
            {QStringLiteral("NOVERSION"),
             files.put(QStringLiteral("noversion.ini"), "[mirel]\nJumlahFiles=1\n")},
            {QStringLiteral("ARCHIVE"), files.put(QStringLiteral("a.zip"), "PK")}};
        QStringList line{QStringLiteral("sign-release")};
        for (const QString& a : args)
            line << made.value(a, a == QLatin1String("missing.zip") ? files.dir.filePath(a) : a);
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"), line);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        // A refused run prints nothing on stdout, so no partial release can be taken as signed.
        QVERIFY(r.out.isEmpty());
    }
};

MIREL_TEST(CliSignReleaseTest)
#include "tst_cli_signrelease.moc"
