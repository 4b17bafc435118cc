#pragma once
// One regulator file being written: Windows-1252 lines ending in CR LF, no
// byte-order mark, through one buffered stream into a hidden file beside its
// final name. Every write is checked, so a full disk or a file-size limit is a
// failure naming the file, never a short file. The file takes its name only
// when the whole month's set is written (RegulatorFileSet).
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace mirel::exports {

// A hidden name beside `path` for a file on its way in or out:
// ".<name>.<random>.<ending>", never mistaken for a regulator file if a
// killed run leaves it behind.
QString HiddenPathBeside(const QString& path, QStringView ending);

class RegulatorFile {
public:
    explicit RegulatorFile(const QString& path);
    ~RegulatorFile();
    RegulatorFile(const RegulatorFile&) = delete;
    RegulatorFile& operator=(const RegulatorFile&) = delete;

    // Refuses a final name held by something that is not a plain file.
    bool open();
    // Appends the line, already in Windows-1252, and CR LF. False when the
    // file cannot be written.
    bool writeLine(QByteArrayView line);
    // Writes what is buffered and closes the file; it keeps its hidden name
    // until handed over with `releaseTemporary`. Without that the hidden file
    // is removed when this object goes.
    bool finish();
    QString releaseTemporary();

    const QString& path() const { return path_; }
    // Why the last step failed, naming the file.
    QString errorText() const;

private:
    bool flush();
    bool fail(const QString& why);

    QString path_;
    QFile file_;
    QByteArray buffer_;
    QString error_;
    bool keep_ = false;
};

} // namespace mirel::exports
