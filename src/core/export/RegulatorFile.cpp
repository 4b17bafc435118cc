#include "export/RegulatorFile.h"

#include "export/Windows1252.h"

#include <QDir>

namespace mirel::exports {

namespace {
constexpr qsizetype kChunk = 256 * 1024;
}

RegulatorFile::RegulatorFile(const QString& path) : path_(path), file_(path) { buffer_.reserve(kChunk + 4096); }

bool RegulatorFile::open() {
    if (file_.open(QIODevice::WriteOnly))
        return true;
    error_ = file_.errorString();
    return false;
}

bool RegulatorFile::writeLine(QStringView line, int& replaced) {
    replaced = AppendWindows1252(buffer_, line);
    buffer_.append("\r\n", 2);
    return buffer_.size() < kChunk || flush();
}

bool RegulatorFile::flush() {
    if (buffer_.isEmpty())
        return true;
    if (file_.write(buffer_) != buffer_.size()) {
        error_ = file_.errorString();
        file_.cancelWriting();
        return false;
    }
    buffer_.clear();
    return true;
}

bool RegulatorFile::commit() {
    if (!flush())
        return false;
    if (file_.commit())
        return true;
    error_ = file_.errorString();
    return false;
}

QString RegulatorFile::errorText() const {
    return QStringLiteral("File ") + QDir::toNativeSeparators(path_) + QStringLiteral(" tidak dapat ditulis: ") + error_;
}

} // namespace mirel::exports
