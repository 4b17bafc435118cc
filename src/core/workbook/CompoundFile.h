#pragma once
// An OLE2 compound file (version 3, 512-byte sectors) holding one stream, the
// container of an Excel 97-2003 workbook. The stream is laid out first and its
// size is known up front, so the caller streams its bytes straight through and
// nothing of it is held in memory: header, stream, directory, FAT, then the
// DIFAT sectors a stream over about 7 MB needs.
#include <QIODevice>
#include <QString>

namespace mirel::workbook {

class CompoundFile {
public:
    // Streams under this size would belong in the mini stream; a shorter one
    // is padded with zeros to it instead, as readers accept.
    static constexpr quint64 kMinStreamSize = 4096;
    // Version 3 files keep stream sizes below 2 GB.
    static constexpr quint64 kMaxStreamSize = 0x7FFFFE00;

    // `size` is what the caller will write(); `name` at most 31 characters.
    CompoundFile(QIODevice& out, const QString& name, quint64 size);

    // Writes the header. False (with error()) when the size is too large or
    // the device fails.
    bool begin();
    bool write(const char* data, qint64 length);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Pads the stream and writes the directory and the allocation tables.
    // False when fewer or more bytes than announced were written.
    bool finish();

    QString error() const { return error_; }

private:
    bool put(const QByteArray& bytes);
    bool fail(const QString& why);

    QIODevice& out_;
    QString name_;
    quint64 size_;
    quint64 written_ = 0;
    quint32 streamSectors_ = 0;
    quint32 fatSectors_ = 0;
    quint32 difatSectors_ = 0;
    QString error_;
};

} // namespace mirel::workbook
