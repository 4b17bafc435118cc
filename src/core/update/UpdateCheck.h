#pragma once
// The update check: the release file from the update server, the version
// decision, the setup archive downloaded, checked and unpacked into the update
// folder, and the setup program started after two questions. The release file
// must carry a valid signature and the archive the hash the release names;
// every refusal is a balloon and a line in "Mirel.err", and nothing outside the
// update folder is written or started.
#include "core/update/UpdateSeams.h"

#include <QString>
#include <memory>
#include <optional>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::update {

class HttpClient;
struct Release;

// How a check ended.
enum class UpdateEnd {
    NotConnected,  // the update server cannot be reached
    UpToDate,      // nothing newer, or the user kept this version
    Declined,      // the download was declined and not compulsory
    Refused,       // a check failed (signature, hash, names, key)
    NoArchive,     // the archive is not there after the download
    NoSetup,       // unpacked; the archive holds no installer
    SetupDeclined, // unpacked; one of the two questions answered No
    SetupFailed,   // the installer did not start
    SetupStarted,  // the installer runs; the program ends
};

// The program being updated.
struct UpdateProgram {
    // File name without extension: the release file's section, and
    // "update" + name + ".ini" its name on the server.
    QString name = QStringLiteral("mirel");
    QString version; // this program's version
};

class UpdateCheck {
public:
    UpdateCheck(DataModule& dm, UpdateNotifier& notifier, SetupLauncher& launcher, Progress& gauge,
                UpdateProgram program);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Set by "Check Update"; the check sets it again when it goes on to a
    // download and clears it when the user keeps the current version.
    bool manual() const { return manual_; }
    void setManual(bool on) { manual_ = on; }

    UpdateEnd run();

    // <program folder>/update: downloads, the stored release file, unpacked files.
    QString updateFolder() const;

private:
    UpdateEnd refuse(const QString& text);
    bool trusted(const QByteArray& text);
    bool ask(const QString& question);
    std::optional<QByteArray> fetchRelease(const QString& primary, const QString& webHost, QString& server);
    std::optional<UpdateEnd> fetchArchive(const Release& release, const QString& server,
                                          const QString& archive);
    UpdateEnd unpack(const Release& release, const QString& archive, const QString& latest,
                     const QString& setupBase);

    DataModule& dm_;
    UpdateNotifier& notifier_;
    SetupLauncher& launcher_;
    UpdateProgram program_;
    std::unique_ptr<HttpClient> http_;
    bool manual_ = false;
};

} // namespace mirel::update
