// The pieces the update check trusts: names kept below the update folder, the
// public key forms the setting takes, what sign-release refuses to sign,
// whether the update server answers, and the client's cache emptied.
#include "UpdateFixture.h"
#include "UpdateServer.h"
#include "core/update/ReleaseSignature.h"
#include "core/update/UpdateNetwork.h"
#include "core/update/UpdatePaths.h"
#include "support/TestRegistry.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;
using namespace mirel::update;

// Needed so QTest::addColumn can take ReleaseTrust as a column type.
Q_DECLARE_METATYPE(mirel::update::ReleaseTrust)

namespace {
// A minimal release file with one [mirel] section, the only form SignRelease accepts.
const QByteArray kRelease =
    "[mirel]\nVersion=1.0.8.0\nTglExpired=12/31/2099\nJumlahFiles=1\n1=MIRELSetup.zip\n";

// The SubjectPublicKeyInfo of a raw Ed25519 key, base64: the PEM's body.
QString spki(const QByteArray& raw) {
    // Builds an Ed25519 key from the 32 raw bytes, has i2d_PUBKEY allocate its DER encoding
    // because der starts as null, and returns that encoding in base64.
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(raw.constData()), 32);
    unsigned char* der = nullptr;
    const int n = i2d_PUBKEY(key, &der);
    const QString out = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(der), n).toBase64());
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return out;
}
} // namespace

class ReleaseFileTest : public QObject {
    Q_OBJECT

private slots:
    void namesStayInTheUpdateFolder_data() {
        QTest::addColumn<QString>("name");
        // value_or turns a refused name into an empty string, so a refusal matches the empty
        // expected path.
        QTest::addColumn<QString>("path"); // empty: refused
        QTest::newRow("plain") << "MIRELSetup1080.zip"
                               << "MIRELSetup1080.zip";
        QTest::newRow("sub-folder with backslash") << "Data\\a.zip"
                                                   << "Data/a.zip";
        // Dot parts and the empty part between the two slashes are dropped.
        QTest::newRow("dot parts dropped") << "./a//b"
                                           << "a/b";
        QTest::newRow("..") << "../x"
                            << "";
        QTest::newRow(".. deeper") << "a/../../x"
                                   << "";
        QTest::newRow(".. with backslashes") << "a\\..\\..\\x"
                                             << "";
        QTest::newRow("absolute") << "/etc/x"
                                  << "";
        QTest::newRow("root with backslash") << "\\x"
                                             << "";
        QTest::newRow("drive") << "C:\\x"
                               << "";
        QTest::newRow("control character") << QStringLiteral("a\nb") << "";
        // Nothing is left once the dot part is dropped, and an empty path is refused.
        QTest::newRow("nothing") << "./"
                                 << "";
    }
    void namesStayInTheUpdateFolder() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(SafeRelativePath(name).value_or(QString()), path);
    }

    void publicKeyForms_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<ReleaseTrust>("trust");
        QTest::newRow("raw key, base64") << 0 << ReleaseTrust::Trusted;
        QTest::newRow("PEM body on one line") << 1 << ReleaseTrust::Trusted;
        QTest::newRow("PEM with its BEGIN and END lines") << 2 << ReleaseTrust::Trusted;
        QTest::newRow("blank") << 3 << ReleaseTrust::NoKey;
        QTest::newRow("not a key") << 4 << ReleaseTrust::NoKey;
        // A valid key that did not make the signature gives BadSignature, while blank or
        // unreadable text gives NoKey.
        QTest::newRow("another key") << 5 << ReleaseTrust::BadSignature;
    }
    void publicKeyForms() {
        QFETCH(int, form);
        QFETCH(ReleaseTrust, trust);
        const SigningKey key;
        // The array is in the order of the data rows' indexes 0 to 5; the last entry comes from a
        // second, freshly made SigningKey.
        const QString forms[] = {QString::fromLatin1(key.rawPublic.toBase64()),
                                 spki(key.rawPublic),
                                 QStringLiteral("-----BEGIN PUBLIC KEY-----") + spki(key.rawPublic) +
                                     QStringLiteral("-----END PUBLIC KEY-----"),
                                 QString(),
                                 QStringLiteral("bm90IGEga2V5"),
                                 QString::fromLatin1(SigningKey().rawPublic.toBase64())};
        QCOMPARE(CheckReleaseSignature(key.sign(kRelease, "archive"), forms[form]), trust);
    }

    // Sign-release seals the release with the archive's hash; what it prints
    // verifies, and its key line is the setting's value.
    void signedReleaseVerifies() {
        const SigningKey key;
        const SignedRelease s =
            SignRelease(kRelease + "Sha256=old\nSignature=old\n", QStringLiteral("AB12"), key.privatePem);
        QCOMPARE(s.error, QString());
        QCOMPARE(s.text.count("Sha256="), 1);
        QVERIFY(s.text.contains("\nSha256=ab12\nSignature="));
        QCOMPARE(CheckReleaseSignature(s.text, s.publicKey), ReleaseTrust::Trusted);
        // The section is asked for as MIREL while the file names it [mirel], and the signed hash
        // is still found.
        QCOMPARE(ReadRelease(s.text, QStringLiteral("MIREL")).sha256(), QStringLiteral("ab12"));
        // A release with no signature lines is Unsigned, which is not the same as BadSignature.
        QCOMPARE(CheckReleaseSignature(kRelease, s.publicKey), ReleaseTrust::Unsigned);
    }

    void signReleaseRefuses_data() {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<bool>("goodKey");
        QTest::addColumn<QString>("error");
        QTest::newRow("two sections")
            << kRelease + "[other]\nx=1\n"
            << true
            << "the release file must hold exactly one section, named like the program "
               "([mirel]); it holds 2";
        QTest::newRow("no Version") << QByteArray("[mirel]\nJumlahFiles=1\n") << true
                                    << "the release file has no Version (the version its archive installs)";
        QTest::newRow("TglExpired day first")
            << QByteArray("[mirel]\nVersion=1\nTglExpired=31/12/2099\n") << true
            << "TglExpired is not a date written M/d/yyyy: 31/12/2099";
        QTest::newRow("JumlahFiles not a number") << QByteArray("[mirel]\nVersion=1\nJumlahFiles=one\n")
                                                  << true << "JumlahFiles is not a number: one";
        QTest::newRow("not a key")
            << kRelease << false
            << "the private key is not an Ed25519 key in PEM form (openssl genpkey -algorithm "
               "ed25519)";
    }
    void signReleaseRefuses() {
        QFETCH(QByteArray, release);
        QFETCH(bool, goodKey);
        QFETCH(QString, error);
        const SignedRelease s = SignRelease(release, QStringLiteral("ab"),
                                            goodKey ? SigningKey().privatePem : QByteArray("junk"));
        QCOMPARE(s.error, error);
        // On any error no release text comes back.
        QVERIFY(s.text.isEmpty());
    }

    void updateServerReachable() {
        UpdateServer server;
        QVERIFY(IsInternetConnected(server.address()));
        // Listening and then closing gives a local port that nothing answers on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString gone = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        QVERIFY(!IsInternetConnected(gone));
        // An empty address counts as not connected.
        QVERIFY(!IsInternetConnected(QString()));
    }

    void clearUrlCacheEmptiesTheCache() {
        QTemporaryDir dir;
        QNetworkAccessManager manager;
        auto* cache = new QNetworkDiskCache(&manager);
        cache->setCacheDirectory(dir.path());
        manager.setCache(cache);
        QNetworkCacheMetaData page;
        page.setUrl(QUrl(QStringLiteral("http://updates.bank.local/upload/updater/updatemirel.ini")));
        // Without save-to-disk, prepare has nothing to write to, and the QVERIFY below would fail.
        page.setSaveToDisk(true);
        QIODevice* body = cache->prepare(page);
        QVERIFY(body);
        body->write("[mirel]\n");
        cache->insert(body);
        // Confirms the entry is really in the cache, so its absence after the clear shows that
        // ClearUrlCache removed it.
        QVERIFY(cache->metaData(page.url()).isValid());
        ClearUrlCache(manager);
        QVERIFY(!cache->metaData(page.url()).isValid());
    }
};

MIREL_TEST(ReleaseFileTest)
#include "tst_releasefile.moc"
