/*
 * Runs one update check against the bank's update server. run picks the servers, fetches the
 * release file through fetchRelease, checks its signature with trusted and stores it in the update
 * folder. It then compares the program's version with LAST_VERSION_MIREL and may download the
 * archive through fetchArchive. unpack checks the archive's SHA-256, extracts it and starts the
 * installer it delivered. Refusals go through refuse, which shows a balloon, logs the message and
 * returns Refused. The LastVersionDownload setting carries the last fully extracted version
 * between checks.
 */
#include "core/update/UpdateCheck.h"

#include "core/app/AppVersion.h"
#include "core/base/Prompter.h"
#include "core/base/SystemInfo.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/data/Settings.h"
#include "core/update/ArchiveExtract.h"
#include "core/update/ReleaseFile.h"
#include "core/update/ReleaseSignature.h"
#include "core/update/UpdateNetwork.h"
#include "core/update/UpdatePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirel::update {

namespace {

const QString kNirwa = QStringLiteral("NIRWA");
// The server folder that holds the release file and the archives.
const QString kUpdater = QStringLiteral("/upload/updater/");
// The name the last trusted release file is kept under in the update folder.
const QString kStoredRelease = QStringLiteral("update.ini");
// A release file is a few lines; anything bigger is not one.
constexpr qint64 kMaxReleaseBytes = 64 * 1024;

QString param(DataModule& dm, const char* key, const char* fallback) {
    return GetParameter(dm, QString::fromLatin1(key), QString::fromLatin1(fallback));
}

// An empty server gives an empty address instead of a URL with no host.
QString addressOf(const QString& server, const QString& file) {
    return server.isEmpty() ? QString() : QStringLiteral("http://") + server + kUpdater + file;
}

// Replaces `path` whole, never writing through a link that stands there.
bool store(const QString& path, const QByteArray& bytes) {
    // Any existing link at the path is removed first; QSaveFile then replaces the file whole on
    // commit, and any failed step returns false.
    if (!RemoveLinkAt(path))
        return false;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // At most one byte more than the release limit is read; a file that cannot be opened gives an
    // empty result.
    return f.open(QIODevice::ReadOnly) ? f.read(kMaxReleaseBytes + 1) : QByteArray();
}

QString extractionProblem(const Extraction& x, const QString& archive) {
    switch (x.problem) {
    case Extraction::Problem::Outside:
        return QStringLiteral("File ") + archive + QStringLiteral(" memuat ") + x.entry +
               QStringLiteral(" di luar folder update, update dibatalkan...!");
    case Extraction::Problem::Link:
        return QStringLiteral("File ") + archive + QStringLiteral(" memuat link ") + x.entry +
               QStringLiteral(", update dibatalkan...!");
    case Extraction::Problem::Unwritable:
        return QStringLiteral("File ") + x.entry + QStringLiteral(" dari ") + archive +
               QStringLiteral(" tidak dapat ditulis, update dibatalkan...!");
    case Extraction::Problem::Unreadable:
    // Unreadable, and None which is never passed here, both fall through to the damaged-archive
    // message.
    case Extraction::Problem::None:
        break;
    }
    return QStringLiteral("File ") + archive +
           QStringLiteral(" rusak dan tidak dapat diextract, update dibatalkan...!");
}

} // namespace

UpdateCheck::UpdateCheck(DataModule& dm, UpdateNotifier& notifier, SetupLauncher& launcher, Progress& gauge,
                         UpdateProgram program)
    : dm_(dm), notifier_(notifier), launcher_(launcher), program_(std::move(program)),
      http_(std::make_unique<HttpClient>(gauge)) {}

UpdateCheck::~UpdateCheck() = default;

QString UpdateCheck::updateFolder() const {
    return QDir(dm_.errorFolder()).filePath(QStringLiteral("update"));
}

// Returns Refused so callers can `return refuse(...)` in one step.
UpdateEnd UpdateCheck::refuse(const QString& text) {
    notifier_.balloon(text);
    dm_.writeErrorLine(text);
    return UpdateEnd::Refused;
}

bool UpdateCheck::ask(const QString& question) {
    return ShowMessageKind(dm_.prompter(), 3, question);
}

bool UpdateCheck::trusted(const QByteArray& text) {
    // Each untrusted outcome is refused with its own message; the function returns true only for a
    // verified signature.
    switch (CheckReleaseSignature(text, ReadSetting(dm_.session().FileIni, config::UpdatePublicKey))) {
    case ReleaseTrust::Trusted:
        return true;
    case ReleaseTrust::NoKey:
        refuse(QStringLiteral("Kunci publik update (UpdatePublicKey) belum diisi atau tidak valid, "
                              "update dibatalkan...!"));
        return false;
    case ReleaseTrust::Unsigned:
        refuse(QStringLiteral("File update.ini tidak bertanda tangan, update dibatalkan...!"));
        return false;
    case ReleaseTrust::BadSignature:
        refuse(QStringLiteral("Tanda tangan file update.ini tidak sah, update dibatalkan...!"));
        return false;
    }
    return false;
}

UpdateEnd UpdateCheck::run() {
    const QString ini = dm_.session().FileIni;
    const QString settingUpdate = param(dm_, "SETTING_UPDATE", "");
    QString primary;
    // Only SETTING_UPDATE "NIRWA" uses a primary server. When this machine's address equals
    // IP_SERVER_UPDATE, the local server address is used instead.
    if (settingUpdate == kNirwa) {
        const QString server = param(dm_, "IP_SERVER_UPDATE", "");
        primary = GetLocalIPAddress() == server ? param(dm_, "IP_SERVER_UPDATE_LOKAL", "") : server;
    }
    const QString webHost = ReadSetting(ini, config::WebHost);
    // The check stops before any download when neither the primary server nor the web host is
    // reachable.
    if (!IsInternetConnected(primary) && !IsInternetConnected(webHost)) {
        notifier_.balloon(QStringLiteral("Tidak connect ke internet...!"));
        return UpdateEnd::NotConnected;
    }

    http_->clearCache();
    const QString folder = updateFolder();
    notifier_.balloon(QStringLiteral("Checking New Version..."));
    notifier_.balloon(QStringLiteral("Setting Using : ") + settingUpdate);

    QString server = primary;
    // `server` starts as the primary; fetchRelease switches it to the web host when it falls back,
    // so the archive comes from the host that served the release.
    const std::optional<QByteArray> fresh = fetchRelease(primary, webHost, server);
    const QString stored = QDir(folder).filePath(kStoredRelease);
    if (fresh) {
        // A fresh download is verified before it is stored, so an untrusted file never replaces
        // the stored one.
        if (!trusted(*fresh))
            return UpdateEnd::Refused;
        QDir().mkpath(folder);
        store(stored, *fresh);
    }

    const QString latest = param(dm_, "LAST_VERSION_MIREL", "1.0.0.1");
    const QString fetched = ReadSetting(ini, config::LastVersionDownload);
    const bool current = CompareVersions(program_.version, latest) >= 0;
    // With manual_ set, being current only asks the user; declining clears manual_. A check that
    // gets past here always leaves manual_ set.
    if (manual_ && current) {
        if (!ask(QStringLiteral("Anda sudah menggunakan Versi Terbaru, tetap lanjutkan update ?"))) {
            manual_ = false;
            return UpdateEnd::UpToDate;
        }
    } else if (current) {
        notifier_.balloon(QStringLiteral("Anda sudah menggunakan Versi Terbaru..."));
        return UpdateEnd::UpToDate;
    }
    manual_ = true;

    // From here on the release file decides: trusted only when signed with the
    // bank's key and written for this version.
    // When no server served it, the release file stored by an earlier check.
    const QByteArray text = fresh ? *fresh : readAll(stored);
    if (!fresh && text.isEmpty())
        return refuse(QStringLiteral("File update.ini tidak ada, update dibatalkan...!"));
    // The stored copy is checked again, since it was read back from disk instead of the server.
    if (!fresh && !trusted(text))
        return UpdateEnd::Refused;
    const Release release = ReadRelease(text, program_.name);
    // The release must be written for exactly LAST_VERSION_MIREL and must name a version.
    if (CompareVersions(release.version(), latest) != 0 || release.version().isEmpty())
        return refuse(QStringLiteral("File update.ini bukan untuk Versi ") + latest +
                      QStringLiteral(", update dibatalkan...!"));
    // 64 characters is the length of a hex SHA-256; the value itself is checked against the
    // archive in unpack.
    if (release.sha256().size() != 64)
        return refuse(
            QStringLiteral("File update.ini tidak memuat Sha256 file update, update dibatalkan...!"));
    const QString setupBase = param(dm_, "FILE_APLIKASI_MIREL", "MIRELSetup");
    const QString archive = ArchiveName(setupBase, latest);
    // The archive name must be a bare file name: unchanged by SafeRelativePath and without a "/".
    if (SafeRelativePath(archive) != archive || archive.contains(QLatin1Char('/')))
        return refuse(QStringLiteral("Nama file ") + archive +
                      QStringLiteral(" tidak aman, update dibatalkan...!"));

    // LastVersionDownload equals the latest version only after an earlier extraction succeeded, so
    // the download is skipped.
    if (CompareVersions(latest, fetched) == 0) {
        notifier_.balloon(QStringLiteral("Versi Terbaru sudah berhasil didownload..."));
    } else {
        if (!ask(QStringLiteral("Versi Terbaru telah tersedia, Download Update sekarang ?"))) {
            const QDate today = dm_.session().TanggalSistem;
            const QDate compulsory = release.tglExpired();
            // Declining is allowed until the system date reaches TglExpired; if either date is
            // invalid, declining is always allowed. From then on the user is told the update is
            // compulsory and the download goes ahead.
            if (!today.isValid() || !compulsory.isValid() || today < compulsory)
                return UpdateEnd::Declined;
            ShowMessageKind(dm_.prompter(), 1,
                            QStringLiteral("Anda diwajibkan update program saat ini juga...!"));
        }
        // fetchArchive returns an end only when it refuses a file name; otherwise the check goes
        // on to unpack.
        if (const std::optional<UpdateEnd> end = fetchArchive(release, server, archive))
            return *end;
    }
    return unpack(release, archive, latest, setupBase);
}

// The release file from the update server, else from the web host, which then
// serves the archive too; none when neither serves it.
std::optional<QByteArray> UpdateCheck::fetchRelease(const QString& primary, const QString& webHost,
                                                    QString& server) {
    // For example, program name "mirel" gives "updatemirel.ini".
    const QString releaseName = QStringLiteral("update") + program_.name + QStringLiteral(".ini");
    notifier_.balloon(QStringLiteral("Download file ") + addressOf(primary, releaseName) +
                      QStringLiteral("..."));
    std::optional<QByteArray> fresh;
    // The primary server is tried first. The web host is used when there is no primary or the
    // primary fetch fails.
    if (!primary.isEmpty())
        fresh = http_->fetch(QUrl(addressOf(primary, releaseName)), kMaxReleaseBytes);
    if (!fresh && !webHost.isEmpty()) {
        server = webHost;
        notifier_.balloon(QStringLiteral("Download file ") + addressOf(webHost, releaseName) +
                          QStringLiteral("..."));
        fresh = http_->fetch(QUrl(addressOf(webHost, releaseName)), kMaxReleaseBytes);
    }
    return fresh;
}

// The download loop; an end only when the check stops here.
std::optional<UpdateEnd> UpdateCheck::fetchArchive(const Release& release, const QString& server,
                                                   const QString& archive) {
    const QString folder = updateFolder();
    const QString via = param(dm_, "UPDATE_VIA", "HTTP");
    const QString address = addressOf(server, archive);
    const QString target = QDir(folder).filePath(archive);
    // Keys are walked from JumlahFiles upward until one is missing ("0"). For example,
    // JumlahFiles=1 with keys 1 and 2 set visits 1 and 2 and stops at 3.
    int n = release.jumlahFiles();
    notifier_.balloon(QStringLiteral("Proses download file ") + release.file(n) +
                      QStringLiteral(", harap tunggu sampai selesai download..."));
    QDir().mkpath(folder);
    for (; release.file(n) != QLatin1String("0"); ++n) {
        // The file an earlier check fetched under this key makes room.
        const std::optional<QString> old = SafeRelativePath(release.file(n));
        if (!old)
            return refuse(QStringLiteral("Nama file ") + release.file(n) +
                          QStringLiteral(" tidak aman, update dibatalkan...!"));
        const QFileInfo oldFile(QDir(folder).filePath(*old));
        // Only a plain file or a link under the old name is removed; a folder there is left.
        if (oldFile.isSymLink() || oldFile.isFile())
            QFile::remove(oldFile.filePath());
        // Only UPDATE_VIA "HTTP" downloads; other values walk the keys without fetching anything.
        if (via == QLatin1String("HTTP")) {
            notifier_.balloon(QStringLiteral("Proses download file ") + address + QStringLiteral(" to ") +
                              target);
            if (!http_->download(QUrl(address), target))
                notifier_.balloon(QStringLiteral("Proses Download file ") + archive +
                                  QStringLiteral(" gagal...!"));
            notifier_.balloon(QStringLiteral("Proses Download file ") + archive +
                              QStringLiteral(" selesai..."));
        }
        // Lets the event loop run between downloads, so the window keeps updating.
        QCoreApplication::processEvents();
    }
    return std::nullopt;
}

UpdateEnd UpdateCheck::unpack(const Release& release, const QString& archive, const QString& latest,
                              const QString& setupBase) {
    const QString ini = dm_.session().FileIni;
    const QString folder = updateFolder();
    const QString path = QDir(folder).filePath(archive);
    const QFileInfo file(path);
    // A missing archive, or a link in its place, resets LastVersionDownload so the next check
    // downloads again.
    if (!file.isFile() || file.isSymLink()) {
        WriteSetting(ini, config::LastVersionDownload, config::LastVersionDownload.fallback);
        notifier_.balloon(QStringLiteral("File ") + archive +
                          QStringLiteral(" tidak ada..., silahkan ulangi kembali"));
        return UpdateEnd::NoArchive;
    }
    if (Sha256OfFile(path) != release.sha256()) {
        // Gone and forgotten, so the next check fetches it again.
        QFile::remove(path);
        // Written only when it differs, so an unchanged settings file is not rewritten.
        if (ReadSetting(ini, config::LastVersionDownload) != config::LastVersionDownload.fallback)
            WriteSetting(ini, config::LastVersionDownload, config::LastVersionDownload.fallback);
        return refuse(QStringLiteral("Isi file ") + archive +
                      QStringLiteral(" tidak sesuai dengan update.ini (SHA-256), update dibatalkan...!"));
    }
    notifier_.balloon(QStringLiteral("Proses Extract file ") + archive);
    const Extraction x = ExtractArchive(path, folder);
    if (!x.ok())
        return refuse(extractionProblem(x, archive));
    // Recorded only after a complete extraction, so a failed one is retried on the next check.
    WriteSetting(ini, config::LastVersionDownload, latest);
    notifier_.balloon(QStringLiteral("Proses Extract file ") + archive + QStringLiteral(" selesai..."));

    // Only an installer this archive just delivered is ever started.
    const std::optional<QString> setup = SafeRelativePath(release.setup(setupBase));
    // The installer path must appear exactly among the extracted files, for example
    // "MIRELSetup.sh" when Setup is missing and setupBase is "MIRELSetup".
    if (!setup || !x.files.contains(*setup))
        return UpdateEnd::NoSetup;
    const QString name = program_.name;
    // Both confirmations are needed; a no to either leaves the extracted files in place and
    // returns SetupDeclined.
    if (!ask(QStringLiteral("System akan menutup semua Aplikasi ") + name +
             QStringLiteral(" yang masih aktif\r\n") + QStringLiteral("dan menjalankan Setup Aplikasi ") +
             name + QStringLiteral(" Versi ") + latest +
             QStringLiteral("\r\ndan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?")) ||
        !ask(QStringLiteral(
            "Program akan menutup semua aplikasi yang terkait\r\ndan menjalankan Setup Program "
            "dengan Versi yang baru\r\ndan pastikan pekerjaan anda telah tersimpan..., Lanjutkan ?")))
        return UpdateEnd::SetupDeclined;
    // The user's login session is released before the installer starts.
    ReleaseLoginSession(dm_, LoginSessionKey(dm_.session().UserLogin));
    const QString program = QDir(folder).filePath(*setup);
    // The owner execute bit is added in case the archive stored the installer without it.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    // The installer runs in the update folder; a launch failure is reported like a refusal but
    // returns SetupFailed.
    if (!launcher_.launch(program, folder)) {
        refuse(QStringLiteral("Setup ") + program + QStringLiteral(" tidak dapat dijalankan...!"));
        return UpdateEnd::SetupFailed;
    }
    return UpdateEnd::SetupStarted;
}

} // namespace mirel::update
