#pragma once
// One regulator file being written: Windows-1252 lines ending in CR LF, no
// byte-order mark, through one buffered stream into a temporary file that
// takes the regulator's name only when the whole file is written. A failed
// form therefore never leaves a half file under that name.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace mirel::exports {

class RegulatorFile {
public:
    explicit RegulatorFile(const QString& path);
    RegulatorFile(const RegulatorFile&) = delete;
    RegulatorFile& operator=(const RegulatorFile&) = delete;

    bool open();
    // Appends the line and CR LF; `replaced` receives how many characters
    // became "?". False when the file cannot be written.
    bool writeLine(QStringView line, int& replaced);
    // Flushes and gives the file its name; without it the temporary file is
    // removed when this object goes.
    bool commit();

    const QString& path() const { return path_; }
    // Why the last step failed, naming the file.
    QString errorText() const;

private:
    bool flush();

    QString path_;
    QSaveFile file_;
    QByteArray buffer_;
    QString error_;
};

} // namespace mirel::exports
