/*
 * Writes a single-stream compound file in three steps. begin() works out the stream, FAT and DIFAT
 * sector counts for the announced size and writes the header. write() passes the stream bytes
 * straight to the device while counting them. finish() pads the last sector and writes the
 * directory sector, the FAT and the DIFAT. Both begin() and finish() derive sector positions from
 * the counts held in the object, so the calls must come in that order on one object. The first
 * failure is kept in error_, and write() and finish() return false once it is set.
 */
#include "core/workbook/CompoundFile.h"

#include <QtEndian>
#include <algorithm>

namespace mirel::workbook {

namespace {

constexpr quint32 kSector = 512;
// 128 four-byte sector ids fit in one sector.
constexpr quint32 kIdsPerSector = kSector / 4;
constexpr quint32 kHeaderDifat = 109;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void Put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void Put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// Builds a 128-byte entry: the name as UTF-16LE from offset 0, and at 64 its byte length including
// the terminator ("Root Entry" gives (10 + 1) * 2 = 22). The type goes at 66, kNoStream at 68 and
// 72, the child at 76, the start sector at 116 and the size at 120.
QByteArray DirectoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e(128, '\0');
    const QString n = name.left(31);
    for (qsizetype i = 0; i < n.size(); ++i)
        Put16(e, i * 2, n.at(i).unicode());
    Put16(e, 64, quint16((n.size() + 1) * 2));
    e[66] = char(type);
    e[67] = 1; // black: a one-entry tree needs no balancing
    Put32(e, 68, kNoStream);
    Put32(e, 72, kNoStream);
    Put32(e, 76, child);
    Put32(e, 116, start);
    Put32(e, 120, size);
    return e;
}

// The two unused entries fill out the directory sector, since four 128-byte entries make one
// 512-byte sector.
QByteArray UnusedEntry() {
    QByteArray e(128, '\0');
    Put32(e, 68, kNoStream);
    Put32(e, 72, kNoStream);
    Put32(e, 76, kNoStream);
    return e;
}

} // namespace

CompoundFile::CompoundFile(QIODevice& out, const QString& name, quint64 size)
    : out_(out), name_(name), size_(size) {}

// Keeps only the first error, so a later failure cannot hide its cause. It always returns false,
// so callers can return its result directly.
bool CompoundFile::fail(const QString& why) {
    if (error_.isEmpty())
        error_ = why;
    return false;
}

bool CompoundFile::put(const QByteArray& bytes) {
    if (out_.write(bytes) != bytes.size())
        return fail(out_.errorString());
    return true;
}

bool CompoundFile::begin() {
    if (size_ > kMaxStreamSize)
        return fail(QStringLiteral("isi file melebihi 2 GB"));
    // A stream shorter than kMinStreamSize is rounded up to it, so at least 4096 / 512 = 8 stream
    // sectors exist.
    const quint64 padded = std::max(size_, kMinStreamSize);
    streamSectors_ = quint32((padded + kSector - 1) / kSector);
    // The tables cover themselves too: grow them until every sector has an entry.
    fatSectors_ = 1;
    // For a 1 MB stream: 2048 stream sectors plus 1 directory sector. Sixteen FAT sectors cover
    // 2048 ids, fewer than the 2065 sectors in total, so the loop settles on 17 (17 × 128 = 2176 ≥
    // 2066).
    for (;;) {
        difatSectors_ = fatSectors_ <= kHeaderDifat
                            ? 0
                            : (fatSectors_ - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1);
        const quint64 total = quint64(streamSectors_) + 1 + fatSectors_ + difatSectors_;
        if (quint64(fatSectors_) * kIdsPerSector >= total)
            break;
        ++fatSectors_;
    }
    // Sectors are laid out as the stream from sector 0, then one directory sector, then the FAT
    // sectors, then the DIFAT sectors.
    const quint32 directory = streamSectors_;
    const quint32 firstFat = directory + 1;
    const quint32 firstDifat = firstFat + fatSectors_;

    QByteArray h(kSector, '\0');
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(kSignature), std::end(kSignature), h.begin());
    Put16(h, 24, 0x003E);
    Put16(h, 26, 0x0003);
    Put16(h, 28, 0xFFFE);
    Put16(h, 30, 9); // 512-byte sectors
    Put16(h, 32, 6); // 64-byte mini sectors
    Put32(h, 44, fatSectors_);
    Put32(h, 48, directory);
    Put32(h, 56, quint32(kMinStreamSize));
    Put32(h, 60, kEndOfChain);
    // The DIFAT chain start points past the FAT only when DIFAT sectors exist; otherwise it is end
    // of chain.
    Put32(h, 68, difatSectors_ ? firstDifat : kEndOfChain);
    Put32(h, 72, difatSectors_);
    // The header's 109 slots name the first FAT sectors, and unused slots are marked free.
    for (quint32 i = 0; i < kHeaderDifat; ++i)
        Put32(h, 76 + i * 4, i < fatSectors_ ? firstFat + i : kFree);
    return put(h);
}

bool CompoundFile::write(const char* data, qint64 length) {
    if (!error_.isEmpty())
        return false;
    // The count is checked before writing, so bytes beyond the announced size never reach the
    // device.
    written_ += quint64(length);
    if (written_ > size_)
        return fail(QStringLiteral("isi melebihi ukuran yang diumumkan"));
    if (out_.write(data, length) != length)
        return fail(out_.errorString());
    return true;
}

bool CompoundFile::finish() {
    if (!error_.isEmpty())
        return false;
    if (written_ != size_)
        return fail(QStringLiteral("isi kurang dari ukuran yang diumumkan"));
    const quint64 padded = quint64(streamSectors_) * kSector;
    const quint64 streamSize = std::max(size_, kMinStreamSize);
    // Zero-pads the last stream sector. A 5000-byte stream in 10 sectors gets 120 zero bytes; a
    // 100-byte stream gets 3996, up to 4096.
    if (!put(QByteArray(qsizetype(padded - size_), '\0')))
        return false;

    const quint32 directory = streamSectors_;
    const quint32 firstFat = directory + 1;
    const quint32 firstDifat = firstFat + fatSectors_;

    QByteArray dir = DirectoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    // The stream entry is the root's child and starts at sector 0. For a short stream it records
    // the padded size, so the zeros count as content.
    dir += DirectoryEntry(name_, 2, kNoStream, 0, quint32(streamSize));
    dir += UnusedEntry();
    dir += UnusedEntry();
    if (!put(dir))
        return false;

    QByteArray sector(kSector, '\0');
    quint32 id = 0;
    // Writes one FAT entry per sector id across all FAT sectors. Stream sectors chain to the next
    // one, the last stream sector and the directory end their chains, FAT and DIFAT sectors are
    // marked as such, and ids past the file stay free.
    for (quint32 s = 0; s < fatSectors_; ++s) {
        for (quint32 i = 0; i < kIdsPerSector; ++i, ++id) {
            quint32 next = kFree;
            if (id + 1 < streamSectors_)
                next = id + 1;
            else if (id + 1 == streamSectors_ || id == directory)
                next = kEndOfChain;
            else if (id >= firstFat && id < firstDifat)
                next = kFatSector;
            else if (id >= firstDifat && id < firstDifat + difatSectors_)
                next = kDifatSector;
            Put32(sector, i * 4, next);
        }
        if (!put(sector))
            return false;
    }

    // DIFAT sectors continue the header's list from FAT index 109, with 127 ids each. The last
    // slot links to the next DIFAT sector or ends the chain, and every slot of the reused buffer
    // is overwritten.
    quint32 fat = kHeaderDifat;
    for (quint32 s = 0; s < difatSectors_; ++s) {
        for (quint32 i = 0; i + 1 < kIdsPerSector; ++i, ++fat)
            Put32(sector, i * 4, fat < fatSectors_ ? firstFat + fat : kFree);
        Put32(sector, (kIdsPerSector - 1) * 4, s + 1 < difatSectors_ ? firstDifat + s + 1 : kEndOfChain);
        if (!put(sector))
            return false;
    }
    return true;
}

} // namespace mirel::workbook
