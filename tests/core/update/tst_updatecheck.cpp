// The update check against a server on 127.0.0.1: the version decisions and
// questions, the compulsory date, one download for one file key, the second
// check that unpacks the archive already fetched, and every refusal (release
// file unsigned or signed wrongly, archive hash, entries outside the update
// folder or links, unreachable server): nothing run, nothing written outside
// the update folder.
#include "UpdateFixture.h"
#include "UpdateServer.h"
#include "core/base/Progress.h"
#include "core/base/SystemInfo.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/Settings.h"
#include "core/update/UpdateCheck.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;
using update::UpdateEnd;

// Registers UpdateEnd with Qt's meta-type system, so that addColumn<UpdateEnd> and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(mirel::update::UpdateEnd)

namespace {

const QString kRelease = QStringLiteral("/upload/updater/updatemirel.ini");
// Asked before any download. Each expected question list that reaches a download has this text
// first, except when an archive that was already fetched is reused.
const QString kDownload = QStringLiteral("Versi Terbaru telah tersedia, Download Update sekarang ?");
// Asked only on a manual check when the published version equals the running one. In
// currentVersion the automatic row asks nothing.
const QString kUpToDateQuestion =
    QStringLiteral("Anda sudah menggunakan Versi Terbaru, tetap lanjutkan update ?");
// The second setup question. A Yes to it after a Yes to setupQuestion1 is what leads to
// UpdateEnd::SetupStarted.
const QString kSetupQuestion2 = QStringLiteral("Program akan menutup semua aplikasi yang terkait\r\ndan "
                                               "menjalankan Setup Program dengan Versi yang baru\r\n"
                                               "dan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?");

QString setupQuestion1(const QString& version) {
    return QStringLiteral(
               "System akan menutup semua Aplikasi mirel yang masih aktif\r\ndan menjalankan Setup "
               "Aplikasi mirel Versi ") +
           version + QStringLiteral("\r\ndan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?");
}

QByteArray releaseText(const QString& version, const QString& tglExpired = QStringLiteral("12/31/2099")) {
    return QStringLiteral("[mirel]\r\nVersion=%1\r\nTglExpired=%2\r\nJumlahFiles=1\r\n1=MIRELSetup.zip\r\n"
                          "Setup=MIRELSetup.sh\r\n")
        .arg(version, tglExpired)
        .toLatin1();
}

// Content of the script that the archive carries. The launcher is expected to receive the path of
// its unpacked copy.
const QByteArray kSetupScript = "#!/bin/sh\necho setup\n";

// The archive holds a script with mode 0100755, a directory entry with mode 040755 and a readme.
// The readme text lets tests tell one archive from another: a different readme gives a different
// archive, and so a different hash.
QByteArray goodArchive(const QByteArray& readme = "Versi 1.0.8.0") {
    return MakeZip(
        {{"MIRELSetup.sh", kSetupScript, 0100755}, {"data/", {}, 040755}, {"data/readme.txt", readme}});
}

// Keeps every balloon text in order, so a test can compare the whole sequence or only the last
// one.
struct Balloons final : update::UpdateNotifier {
    QStringList texts;
    void balloon(const QString& text) override { texts << text; }
};

// Records each program it is asked to launch and returns `starts`; it ignores the second argument.
// Nothing is executed, so a started setup can only be seen through `programs`.
struct Launches final : update::SetupLauncher {
    QStringList programs;
    bool starts = true;
    bool launch(const QString& program, const QString&) override {
        programs << program;
        return starts;
    }
};

// A program at 1.0.7.8 with its settings, the database's parameters pointing
// at the test server and the bank's public key in the settings.
struct World {
    // Test database named "upd". It also supplies the session, the prompter and the test folder
    // used below.
    TestDb t{QStringLiteral("upd")};
    UpdateServer server;
    // Signs the published release files. The base64 of its raw public key goes into the settings,
    // so a fresh SigningKey() is a different key whose signatures must not verify.
    SigningKey key;
    Balloons balloons;
    Launches launches;
    NullProgress gauge;
    // The version stored as LAST_VERSION_MIREL. It also names the archive path on the server and
    // in the update folder.
    QString latest;
    // Declared after t, balloons, launches and gauge. Members are built in declaration order, so
    // everything passed to check's constructor already exists.
    update::UpdateCheck check;

    explicit World(const QString& last = QStringLiteral("1.0.8.0"))
        : latest(last), check(t.dm(), balloons, launches, gauge,
                              update::UpdateProgram{QStringLiteral("mirel"), QStringLiteral("1.0.7.8")}) {
        // The source is NIRWA and the update server is the test server's address.
        // serverOfTheRelease and unreachableServer later overwrite these rows.
        t.exec(QStringLiteral(
                   "INSERT INTO parameter VALUES ('SETTING_UPDATE','NIRWA'), ('IP_SERVER_UPDATE','%1'), "
                   "('LAST_VERSION_MIREL','%2')")
                   .arg(server.address(), last));
        // Without this key the check refuses everything, as the NoKey refusal shows.
        WriteSetting(t.session().FileIni, config::UpdatePublicKey,
                     QString::fromLatin1(key.rawPublic.toBase64()));
    }

    QString archivePath() const {
        return QStringLiteral("/upload/updater/MIRELSetup") + QString(latest).remove(QLatin1Char('.')) +
               QStringLiteral(".zip");
    }
    // The signed release is made from both the release and the archive. An archive swapped after
    // publishing therefore no longer matches it, and a new archive must be published again
    // together with its release.
    void publish(const QByteArray& release, const QByteArray& archive) {
        server.put(kRelease, key.sign(release, archive));
        server.put(archivePath(), archive);
    }
    // Clears the prompts and balloons of earlier runs, so the assertions see only this run. The
    // prompter answers the questions from `answers` in order. The manual flag is set before each
    // run, because a run can change it (see currentVersion).
    UpdateEnd run(const QList<bool>& answers, bool manual = true) {
        t.prompter().shown.clear();
        t.prompter().answers = answers;
        balloons.texts.clear();
        check.setManual(manual);
        return check.run();
    }
    QString folder() const { return t.folder(); }
    // Path of a name inside the folder that the check itself reports as its update folder.
    QString inUpdate(const QString& name) const { return QDir(check.updateFolder()).filePath(name); }
    // Returns an empty array when the file cannot be opened, so a missing file reads the same as
    // an empty one.
    QByteArray read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Text of Mirel.err in the test folder. It is empty when nothing was written there.
    QString errors() const {
        return QString::fromUtf8(read(QDir(folder()).filePath(QStringLiteral("Mirel.err"))));
    }
    QString fetched() { return ReadSetting(t.session().FileIni, config::LastVersionDownload); }
    // The number of server hits on this World's archive path. It shows whether, and how often, a
    // download happened.
    int archiveRequests() const { return server.requests(archivePath()); }
};

// One value per row of refusals(). The rows store it as int, because only UpdateEnd is registered
// as a meta-type.
enum Fault { Unsigned, OtherKey, Edited, NoKey, OtherVersion, WrongHash, DotDot, Absolute, Link };

} // namespace

// Each slot builds its own World, so each has a fresh database, server, signing key and folder.
class UpdateCheckTest : public QObject {
    Q_OBJECT

private slots:
    void currentVersion_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("lastBalloon");
        QTest::addColumn<UpdateEnd>("end");
        // The %1 stays in the string here and is replaced in currentVersion. The server's address
        // only exists once the World is built.
        const QString fetchedBalloon =
            QStringLiteral("Download file http://%1/upload/updater/updatemirel.ini...");
        // A manual No ends the run at the up-to-date question. A Yes carries on to the download
        // question, where the second scripted answer, false, gives Declined. The automatic row
        // asks nothing and ends on a different balloon.
        QTest::newRow("manual: asked, No stops")
            << true << false << QStringList{kUpToDateQuestion} << fetchedBalloon << UpdateEnd::UpToDate;
        QTest::newRow("manual: Yes goes on to the download question")
            << true << true << QStringList{kUpToDateQuestion, kDownload} << fetchedBalloon
            << UpdateEnd::Declined;
        QTest::newRow("automatic: silent")
            << false << false << QStringList{} << QStringLiteral("Anda sudah menggunakan Versi Terbaru...")
            << UpdateEnd::UpToDate;
    }
    void currentVersion() {
        QFETCH(bool, manual);
        QFETCH(bool, goOn);
        QFETCH(QStringList, questions);
        QFETCH(QString, lastBalloon);
        QFETCH(UpdateEnd, end);
        World w(QStringLiteral("1.0.7.8"));
        w.publish(releaseText(QStringLiteral("1.0.7.8")), goodArchive());
        // The second answer matters only in the manual Yes row, where it declines the download
        // question.
        QCOMPARE(w.run({goOn, false}, manual), end);
        QCOMPARE(w.t.prompter().texts(), questions);
        QCOMPARE(w.balloons.texts.last(),
                 QString(lastBalloon).replace(QStringLiteral("%1"), w.server.address()));
        // After the run, manual() is expected to equal goOn. A manual No leaves it false, a Yes
        // keeps it true, and the automatic row stays false.
        QCOMPARE(w.check.manual(), goOn);
        // Every row fetches the release file exactly once and never requests the archive.
        QCOMPARE(w.server.requests(kRelease), 1);
        QCOMPARE(w.archiveRequests(), 0);
        QVERIFY(w.launches.programs.isEmpty());
    }

    void compulsoryFromTglExpired_data() {
        QTest::addColumn<QString>("tglExpired");
        QTest::addColumn<bool>("compulsory");
        // Today's date uses two formats: M/d/yyyy without leading zeros and MM/dd/yyyy with them.
        // Both must be read as dates. The business day itself counts as compulsory, so the
        // boundary is inclusive.
        const QDate today = QDate::currentDate(); // TestDb's TanggalSistem
        QTest::newRow("in the future: No stops")
            << today.addDays(1).toString(QStringLiteral("M/d/yyyy")) << false;
        QTest::newRow("the business day itself") << today.toString(QStringLiteral("MM/dd/yyyy")) << true;
        QTest::newRow("long past") << QStringLiteral("01/01/2013") << true;
    }
    void compulsoryFromTglExpired() {
        QFETCH(QString, tglExpired);
        QFETCH(bool, compulsory);
        World w;
        w.publish(releaseText(QStringLiteral("1.0.8.0"), tglExpired), goodArchive());
        const UpdateEnd end = w.run({false, false});
        QCOMPARE(end, compulsory ? UpdateEnd::SetupDeclined : UpdateEnd::Declined);
        const QStringList asked =
            compulsory
                ? QStringList{kDownload, QStringLiteral("Anda diwajibkan update program saat ini juga...!"),
                              setupQuestion1(QStringLiteral("1.0.8.0"))}
                : QStringList{kDownload};
        QCOMPARE(w.t.prompter().texts(), asked);
        QCOMPARE(w.archiveRequests(), compulsory ? 1 : 0);
        QCOMPARE(w.fetched(), compulsory ? QStringLiteral("1.0.8.0") : QStringLiteral("1.0.0.0"));
    }

    // JumlahFiles 1 with key 1 only: one download; the release file reached
    // through a redirect; two Yes answers start the installer the archive
    // delivered, after the login session row is released.
    void fullUpdateStartsTheVerifiedInstaller() {
        World w;
        const QByteArray archive = goodArchive();
        // The release is stored under another path, and kRelease redirects to it. The check
        // therefore has to follow the redirect to find the signed file.
        w.server.put(QStringLiteral("/upload/updater/current.ini"),
                     w.key.sign(releaseText(w.latest), archive));
        w.server.redirect(kRelease, QStringLiteral("/upload/updater/current.ini"));
        w.server.put(w.archivePath(), archive);
        w.t.session().UserLogin = QStringLiteral("x");
        QVERIFY(!RegisterLoginSession(w.t.dm(), LoginSessionKey(QStringLiteral("x"))));

        // Three Yes answers, in order: the download, setupQuestion1 and kSetupQuestion2.
        QCOMPARE(w.run({true, true, true}), UpdateEnd::SetupStarted);

        const QString base =
            QStringLiteral("http://") + w.server.address() + QStringLiteral("/upload/updater/");
        // The full balloon sequence is compared in order: the check, the source setting, the
        // release download, the archive download with its server URL and local path, then the
        // extraction.
        QCOMPARE(
            w.balloons.texts,
            (QStringList{QStringLiteral("Checking New Version..."), QStringLiteral("Setting Using : NIRWA"),
                         QStringLiteral("Download file ") + base + QStringLiteral("updatemirel.ini..."),
                         QStringLiteral("Proses download file MIRELSetup.zip, harap tunggu sampai selesai "
                                        "download..."),
                         QStringLiteral("Proses download file ") + base +
                             QStringLiteral("MIRELSetup1080.zip to ") +
                             w.inUpdate(QStringLiteral("MIRELSetup1080.zip")),
                         QStringLiteral("Proses Download file MIRELSetup1080.zip selesai..."),
                         QStringLiteral("Proses Extract file MIRELSetup1080.zip"),
                         QStringLiteral("Proses Extract file MIRELSetup1080.zip selesai...")}));
        QCOMPARE(w.t.prompter().texts(), (QStringList{kDownload, setupQuestion1(w.latest), kSetupQuestion2}));
        QCOMPARE(w.archiveRequests(), 1);
        QCOMPARE(w.launches.programs, QStringList{w.inUpdate(QStringLiteral("MIRELSetup.sh"))});
        QVERIFY(QFileInfo(w.inUpdate(QStringLiteral("MIRELSetup.sh"))).isExecutable());
        QCOMPARE(w.read(w.inUpdate(QStringLiteral("data/readme.txt"))), QByteArray("Versi 1.0.8.0"));
        QCOMPARE(w.fetched(), w.latest);
        QCOMPARE(w.t.value(QStringLiteral("SELECT COUNT(*) FROM daftar_dblock")), QStringLiteral("0"));
        // A successful update writes nothing to Mirel.err.
        QCOMPARE(w.errors(), QString());
    }

    // Where the release and the archive come from: IP_SERVER_UPDATE, the local
    // address on the server's own machine, and WebHost when the source is not
    // NIRWA or its server is silent.
    void serverOfTheRelease_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("webHost");
        // SERVER, THIS PC and GONE are markers that the `address` lambda turns into real addresses
        // at run time. Every other value, including empty ones, passes unchanged.
        QTest::newRow("NIRWA: IP_SERVER_UPDATE") << "NIRWA"
                                                 << "SERVER"
                                                 << ""
                                                 << "";
        // IP_SERVER_UPDATE names this machine's own local address. The release is then expected to
        // come from IP_SERVER_UPDATE_LOKAL.
        QTest::newRow("NIRWA on the server itself: the local address") << "NIRWA"
                                                                       << "THIS PC"
                                                                       << "SERVER"
                                                                       << "";
        QTest::newRow("another source: WebHost") << "DALIMA"
                                                 << ""
                                                 << ""
                                                 << "SERVER";
        // IP_SERVER_UPDATE points at a port where nothing listens. The check is expected to fall
        // back to WebHost.
        QTest::newRow("NIRWA server silent: WebHost") << "NIRWA"
                                                      << "GONE"
                                                      << ""
                                                      << "SERVER";
    }
    void serverOfTheRelease() {
        QFETCH(QString, setting);
        QFETCH(QString, ip);
        QFETCH(QString, lokal);
        QFETCH(QString, webHost);
        World w;
        // Listening and then closing takes a localhost port that is free right now, so a
        // connection to `gone` is refused instead of reaching a server.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString gone = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        const auto address = [&](const QString& v) {
            return v == QLatin1String("SERVER")    ? w.server.address()
                   : v == QLatin1String("THIS PC") ? GetLocalIPAddress()
                   : v == QLatin1String("GONE")    ? gone
                                                   : v;
        };
        // Also overwrites the rows the World constructor inserted. SETTING_UPDATE goes through
        // `address` too, which leaves NIRWA and DALIMA as they are.
        for (const auto& [key, value] :
             {std::pair{"SETTING_UPDATE", setting}, std::pair{"IP_SERVER_UPDATE", ip},
              std::pair{"IP_SERVER_UPDATE_LOKAL", lokal}})
            QVERIFY(SetParameter(w.t.dm(), QString::fromLatin1(key), address(value)));
        WriteSetting(w.t.session().FileIni, config::WebHost, address(webHost));
        w.publish(releaseText(w.latest), goodArchive());

        // A Yes to the download and a No to the setup end in SetupDeclined. The archive request
        // counted below proves the same server delivered it.
        QCOMPARE(w.run({true, false}), UpdateEnd::SetupDeclined);
        // QVERIFY2 prints every balloon if the expected download line is missing, showing which
        // server was actually tried.
        QVERIFY2(w.balloons.texts.contains(QStringLiteral("Download file http://") + w.server.address() +
                                           QStringLiteral("/upload/updater/updatemirel.ini...")),
                 qPrintable(w.balloons.texts.join(QLatin1Char('\n'))));
        // Whichever route a row takes, the test server sees exactly one release request and one
        // archive request.
        QCOMPARE(w.server.requests(kRelease), 1);
        QCOMPARE(w.archiveRequests(), 1);
    }

    // LastVersionDownload remembers the fetched archive: the next check
    // unpacks it again without a download, on the release file stored by the
    // first when the server no longer serves one.
    void secondCheckUnpacksTheFetchedArchive() {
        World w;
        w.publish(releaseText(w.latest), goodArchive());
        // The first run downloads and unpacks the archive, then declines the setup.
        QCOMPARE(w.run({true, false}), UpdateEnd::SetupDeclined);
        // Deleting the readme makes its reappearance below proof that the second run unpacked the
        // archive again.
        QVERIFY(QFile::remove(w.inUpdate(QStringLiteral("data/readme.txt"))));
        // With the release gone from the server, the second run can only rely on the release file
        // the first run stored.
        w.server.remove(kRelease);

        QCOMPARE(w.run({true, true}), UpdateEnd::SetupStarted);
        QVERIFY(w.balloons.texts.contains(QStringLiteral("Versi Terbaru sudah berhasil didownload...")));
        QCOMPARE(w.t.prompter().texts(), (QStringList{setupQuestion1(w.latest), kSetupQuestion2}));
        QCOMPARE(w.archiveRequests(), 1);
        QCOMPARE(w.read(w.inUpdate(QStringLiteral("data/readme.txt"))), QByteArray("Versi 1.0.8.0"));
        QCOMPARE(w.launches.programs.size(), 1);
    }

    // The bank replaced the archive of a version already fetched: the old one
    // fails the new hash and is dropped, and the next check fetches the new one.
    void republishedArchiveIsFetchedAgain() {
        World w;
        w.publish(releaseText(w.latest), goodArchive());
        QCOMPARE(w.run({true, false}), UpdateEnd::SetupDeclined);
        // Publishes a new archive for the same version, with a freshly signed release. The archive
        // kept from the first run no longer matches it.
        w.publish(releaseText(w.latest), goodArchive("Versi 1.0.8.0, diperbaiki"));

        // No answers are scripted, because the refusal comes before any question. It also resets
        // the fetched version and deletes the old zip.
        QCOMPARE(w.run({}), UpdateEnd::Refused);
        QCOMPARE(w.fetched(), QStringLiteral("1.0.0.0"));
        QVERIFY(!QFile::exists(w.inUpdate(QStringLiteral("MIRELSetup1080.zip"))));

        // This run downloads again, which makes the second archive request, and unpacks the new
        // readme.
        QCOMPARE(w.run({true, false}), UpdateEnd::SetupDeclined);
        QCOMPARE(w.archiveRequests(), 2);
        QCOMPARE(w.read(w.inUpdate(QStringLiteral("data/readme.txt"))), QByteArray("Versi 1.0.8.0, diperbaiki"));
        QCOMPARE(w.fetched(), w.latest);
    }

    // A fetched archive that is gone resets LastVersionDownload.
    void missingArchiveResetsTheFetchedVersion() {
        World w;
        w.publish(releaseText(w.latest), goodArchive());
        WriteSetting(w.t.session().FileIni, config::LastVersionDownload, w.latest);
        QCOMPARE(w.run({}), UpdateEnd::NoArchive);
        QCOMPARE(w.balloons.texts.last(),
                 QStringLiteral("File MIRELSetup1080.zip tidak ada..., silahkan ulangi kembali"));
        QCOMPARE(w.fetched(), QStringLiteral("1.0.0.0"));
        QCOMPARE(w.archiveRequests(), 0);
    }

    void refusals_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("balloon");
        // Shared by the OtherKey and Edited rows: a signature from a different key and a file
        // changed after signing get the same message.
        const QString signature =
            QStringLiteral("Tanda tangan file update.ini tidak sah, update dibatalkan...!");
        QTest::newRow("release file unsigned")
            << int(Unsigned)
            << QStringLiteral("File update.ini tidak bertanda tangan, update dibatalkan...!");
        QTest::newRow("signed with another key") << int(OtherKey) << signature;
        QTest::newRow("changed after signing") << int(Edited) << signature;
        QTest::newRow("no public key set")
            << int(NoKey)
            << QStringLiteral("Kunci publik update (UpdatePublicKey) belum diisi atau tidak valid, "
                              "update dibatalkan...!");
        QTest::newRow("release of another version")
            << int(OtherVersion)
            << QStringLiteral("File update.ini bukan untuk Versi 1.0.8.0, update dibatalkan...!");
        QTest::newRow("archive hash differs")
            << int(WrongHash)
            << QStringLiteral("Isi file MIRELSetup1080.zip tidak sesuai dengan update.ini (SHA-256), update "
                              "dibatalkan...!");
        QTest::newRow("entry ../x")
            << int(DotDot)
            << QStringLiteral(
                   "File MIRELSetup1080.zip memuat ../x di luar folder update, update dibatalkan...!");
        // The path for this row depends on the test folder, so refusals() fills in its message at
        // run time.
        QTest::newRow("absolute entry") << int(Absolute) << QString();
        QTest::newRow("link entry")
            << int(Link)
            << QStringLiteral("File MIRELSetup1080.zip memuat link data/link, update dibatalkan...!");
    }
    void refusals() {
        QFETCH(int, fault);
        QFETCH(QString, balloon);
        World w;
        // An absolute path in the test folder but outside the update folder, used as an archive
        // entry name.
        const QString absolute = QDir(w.folder()).filePath(QStringLiteral("planted.txt"));
        if (fault == Absolute)
            balloon = QStringLiteral("File MIRELSetup1080.zip memuat ") + absolute +
                      QStringLiteral(" di luar folder update, update dibatalkan...!");
        QByteArray release = releaseText(fault == OtherVersion ? QStringLiteral("1.0.7.9") : w.latest);
        QByteArray archive = goodArchive();
        // The bad entry comes after good ones: nothing of the archive is written.
        if (fault == DotDot)
            archive = MakeZip({{"MIRELSetup.sh", kSetupScript, 0100755}, {"../x", "planted"}});
        if (fault == Absolute)
            archive = MakeZip({{"MIRELSetup.sh", kSetupScript, 0100755}, {absolute.toUtf8(), "planted"}});
        // Mode 0120777 marks a symbolic link entry. Its content, /etc/passwd, is the link target.
        if (fault == Link)
            archive =
                MakeZip({{"MIRELSetup.sh", kSetupScript, 0100755}, {"data/link", "/etc/passwd", 0120777}});
        // The release and archive are published properly first. The faults below then replace one
        // part, after signing for the signed faults.
        w.publish(release, archive);
        if (fault == Unsigned)
            w.server.put(kRelease, release);
        if (fault == OtherKey)
            w.server.put(kRelease, SigningKey().sign(release, archive));
        // The signed output contains the release text, so replacing the date changes the content
        // while keeping the old signature.
        if (fault == Edited)
            w.server.put(kRelease, w.key.sign(release, archive).replace("12/31/2099", "01/01/2013"));
        if (fault == NoKey)
            WriteSetting(w.t.session().FileIni, config::UpdatePublicKey, QString());
        // The release was signed over goodArchive(), so serving an archive with another readme
        // breaks only the archive hash.
        if (fault == WrongHash)
            w.server.put(w.archivePath(), goodArchive("Versi lain"));
        // Snapshot of the test folder without the update subfolder, to prove the refusal writes
        // nothing there except Mirel.err.
        const auto before = TreeContents(w.folder(), {QStringLiteral("update")});

        // Three Yes answers, so no refusal can come from a declined question.
        QCOMPARE(w.run({true, true, true}), UpdateEnd::Refused);
        QCOMPARE(w.balloons.texts.last(), balloon);
        // Mirel.err must start with the same text as the last balloon, followed by a space.
        QVERIFY2(w.errors().startsWith(balloon + QLatin1Char(' ')), qPrintable(w.errors()));
        QVERIFY(w.launches.programs.isEmpty());
        auto after = TreeContents(w.folder(), {QStringLiteral("update")});
        after.remove(QStringLiteral("Mirel.err"));
        QCOMPARE(after, before);
        // The file planted by the ../x entry must not appear in the test folder.
        QVERIFY(!QFile::exists(QDir(w.folder()).filePath(QStringLiteral("x"))));
        // Nothing of a refused archive is unpacked, and a wrong one is not kept.
        QVERIFY(!QFile::exists(w.inUpdate(QStringLiteral("MIRELSetup.sh"))));
        if (fault == WrongHash)
            QVERIFY(!QFile::exists(w.inUpdate(QStringLiteral("MIRELSetup1080.zip"))));
        // No refusal records a fetched version.
        QCOMPARE(w.fetched(), QStringLiteral("1.0.0.0"));
    }

    void unreachableServer() {
        World w;
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString address = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        // IP_SERVER_UPDATE now names a localhost port that was just closed.
        w.t.exec(QStringLiteral("UPDATE parameter SET value='%1' WHERE id='IP_SERVER_UPDATE'").arg(address));
        const auto before = TreeContents(w.folder());
        QCOMPARE(w.run({true, true, true}), UpdateEnd::NotConnected);
        // Only this one balloon appears, so none of the later check steps are reached.
        QCOMPARE(w.balloons.texts, QStringList{QStringLiteral("Tidak connect ke internet...!")});
        QVERIFY(w.t.prompter().texts().isEmpty());
        QVERIFY(w.launches.programs.isEmpty());
        // This snapshot includes the update folder, so the failed connection leaves the whole test
        // folder unchanged.
        QCOMPARE(TreeContents(w.folder()), before);
    }

    // A link left in the update folder is replaced, never written through.
    void linkInTheUpdateFolderIsReplaced() {
        World w;
        w.publish(releaseText(w.latest), goodArchive());
        const QString outside = QDir(w.folder()).filePath(QStringLiteral("outside.txt"));
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("keep") == 4);
        f.close();
        QVERIFY(QDir().mkpath(w.inUpdate(QStringLiteral("data"))));
        QVERIFY(QFile::link(outside, w.inUpdate(QStringLiteral("data/readme.txt"))));
        QCOMPARE(w.run({true, false}), UpdateEnd::SetupDeclined);
        // The outside file keeps "keep". The link is replaced by a regular file holding the
        // archive's readme.
        QCOMPARE(w.read(outside), QByteArray("keep"));
        QVERIFY(!QFileInfo(w.inUpdate(QStringLiteral("data/readme.txt"))).isSymLink());
        QCOMPARE(w.read(w.inUpdate(QStringLiteral("data/readme.txt"))), QByteArray("Versi 1.0.8.0"));
    }
};

MIREL_TEST(UpdateCheckTest)
#include "tst_updatecheck.moc"
