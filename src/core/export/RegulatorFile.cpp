/*
 * Writes one regulator file into a hidden temporary file beside its final path. Lines collect in a
 * 256 KiB buffer, and each full chunk is written unbuffered, so a failed write shows at once. The
 * destructor removes the temporary file unless releaseTemporary handed it on.
 */
#include "core/export/RegulatorFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace mirel::exports {

namespace {

constexpr qsizetype kChunk = 256 * 1024;

} // namespace

QString HiddenPathBeside(const QString& path, QStringView ending) {
    const QFileInfo info(path);
    // The temporary name is "." + file name + "." + 8 hex digits + "." + ending, in the same
    // folder as the target.
    return info.dir().filePath(QStringLiteral(".") + info.fileName() +
                               QStringLiteral(".%1.").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                          QLatin1Char('0')) +
                               ending.toString());
}

RegulatorFile::RegulatorFile(const QString& path) : path_(path), file_(HiddenPathBeside(path, u"part")) {
    buffer_.reserve(kChunk + 4096);
}

RegulatorFile::~RegulatorFile() {
    if (file_.isOpen())
        file_.close();
    if (!keep_)
        QFile::remove(file_.fileName());
}

bool RegulatorFile::open() {
    const QFileInfo target(path_);
    // An existing directory, or any other non-file at the target path, is refused before anything
    // is written.
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("bukan sebuah file"));
    // Unbuffered: the chunks below are the only buffer, and every write's result is seen.
    if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return true;
    return fail(file_.errorString());
}

bool RegulatorFile::writeLine(QByteArrayView line) {
    buffer_.append(line);
    buffer_.append("\r\n", 2);
    // Each line ends with CRLF, and the buffer is written out once it reaches 256 KiB.
    return buffer_.size() < kChunk || flush();
}

bool RegulatorFile::flush() {
    if (buffer_.isEmpty())
        return true;
    errno = 0;
    // errno is cleared first, so a short write that leaves no device error can still report the
    // system's reason.
    if (file_.write(buffer_) != buffer_.size()) {
        // A write cut short (a file-size limit) leaves no error on the device, only errno.
        const int code = errno;
        return fail(file_.error() != QFileDevice::NoError || code == 0 ? file_.errorString()
                                                                      : QString::fromLocal8Bit(std::strerror(code)));
    }
    buffer_.clear();
    return true;
}

bool RegulatorFile::finish() {
    if (!flush())
        return false;
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        return fail(file_.errorString());
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        return fail(file_.errorString());
    return true;
}

QString RegulatorFile::releaseTemporary() {
    // From here on, the destructor leaves the temporary file in place.
    keep_ = true;
    return file_.fileName();
}

bool RegulatorFile::fail(const QString& why) {
    error_ = why;
    if (file_.isOpen())
        file_.close();
    return false;
}

QString RegulatorFile::errorText() const {
    return QStringLiteral("File ") + QDir::toNativeSeparators(path_) +
           QStringLiteral(" tidak dapat ditulis: ") + error_;
}

} // namespace mirel::exports
