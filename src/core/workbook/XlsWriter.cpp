#include "core/workbook/XlsWriter.h"

#include "core/workbook/CompoundFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace mirel::workbook {

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodepage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kExtSst = 0x00FF;
constexpr quint16 kColInfo = 0x007D;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kBlank = 0x0201;
constexpr quint16 kWindow2 = 0x023E;

constexpr quint16 kGlobalsBof = 0x0005;
constexpr quint16 kSheetBof = 0x0010;
constexpr qsizetype kMaxRecordData = 8224;
constexpr qsizetype kFlushAt = 256 * 1024;
constexpr qint64 kCopyChunk = 1024 * 1024;

// Fonts 0-3 are the four every workbook has; index 4 does not exist in the format.
// The captions take the data font, bold.
constexpr quint16 kFontPlain = 0;
constexpr quint16 kFontData = 5;
constexpr quint16 kFontCaption = 6;
constexpr int kDefaultFontSize = 10;
QString DefaultFont() { return QStringLiteral("Arial"); }

constexpr quint16 kGeneral = 0;
constexpr quint16 kTextFormat = 49; // "@", built in
constexpr quint16 kDateFormat = 164; // the first index of a workbook's own formats

// Cell formats. 0-14 are the style formats Excel requires and 15 the default
// cell format (the header lines); then the captions (bordered with the data),
// then the data cells plain and bordered.
constexpr quint16 kXfHeader = 15;
constexpr quint16 kXfCaption = 16;
constexpr quint16 kXfText = 17;
constexpr quint16 kXfNumber = 18;
constexpr quint16 kXfDate = 19;
constexpr quint16 kXfBordered = 3; // added to the plain data format

constexpr quint32 kHairLine = 7;
constexpr quint32 kBlack = 8;

// 1899-12-30, day 0 of the 1900 date system from 1900-03-01 on. Before that
// Excel counts a 29 February 1900 that never was, so those days are one less.
constexpr qint64 kExcelEpoch = 2415019;
const QDate kFirstExcelDate(1900, 1, 1);
const QDate kFalseLeapDay(1900, 3, 1);
const QDate kLastExcelDate(9999, 12, 31);

void Add8(QByteArray& b, quint8 v) { b.append(char(v)); }
void Add16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void Add32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void AddDouble(QByteArray& b, double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char c[8];
    qToLittleEndian(bits, c);
    b.append(c, 8);
}

// Opens a record; Close writes its length once the data is in.
qsizetype Open(QByteArray& b, quint16 type) {
    Add16(b, type);
    Add16(b, 0);
    return b.size();
}
void Close(QByteArray& b, qsizetype start) {
    qToLittleEndian(quint16(b.size() - start), b.data() + start - 2);
}

bool IsLatin1(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Characters one byte each when they all fit, else UTF-16.
void AddChars(QByteArray& b, QStringView s, bool compressed) {
    for (QChar c : s) {
        if (compressed)
            Add8(b, quint8(c.unicode()));
        else
            Add16(b, c.unicode());
    }
}

// A length (8 bits for names, else 16), the option byte and the characters.
void AddString(QByteArray& b, QStringView s, bool shortLength) {
    if (shortLength)
        Add8(b, quint8(s.size()));
    else
        Add16(b, quint16(s.size()));
    const bool compressed = IsLatin1(s);
    Add8(b, compressed ? 0 : 1);
    AddChars(b, s, compressed);
}

// The first n UTF-16 units, never half of a surrogate pair.
QString Cut(const QString& s, qsizetype n) {
    if (s.size() <= n)
        return s;
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n);
}

void AddBof(QByteArray& b, quint16 kind) {
    const qsizetype r = Open(b, kBof);
    Add16(b, 0x0600); // BIFF8
    Add16(b, kind);
    Add16(b, 0x0DBB); // build and year of the writing program, as Excel 97 puts them
    Add16(b, 0x07CC);
    Add32(b, 0);
    Add32(b, 6); // readable by BIFF8 readers
    Close(b, r);
}

void AddEof(QByteArray& b) { Close(b, Open(b, kEof)); }

void AddFont(QByteArray& b, const QString& name, int points, bool bold) {
    const qsizetype r = Open(b, kFont);
    Add16(b, quint16(std::clamp(points, 1, 409) * 20));
    Add16(b, bold ? 1 : 0); // the old bold flag, still read by some; neither italic nor struck out
    Add16(b, 0x7FFF); // automatic colour
    Add16(b, bold ? 700 : 400);
    Add16(b, 0); // no superscript
    Add8(b, 0);  // no underline
    Add8(b, 0);  // family
    Add8(b, 0);  // character set
    Add8(b, 0);
    AddString(b, Cut(name, 31), true);
    Close(b, r);
}

struct XfSpec {
    quint16 font = kFontPlain;
    quint16 format = kGeneral;
    bool style = false;
    quint8 used = 0; // which attributes a cell format sets itself rather than taking from Normal
    bool borders = false;
};

void AddXf(QByteArray& b, const XfSpec& x) {
    const qsizetype r = Open(b, kXf);
    Add16(b, x.font);
    Add16(b, x.format);
    Add16(b, x.style ? 0xFFF5 : 0x0001); // locked; a style has no parent, a cell's parent is Normal
    Add8(b, 0x20);                       // bottom aligned
    Add8(b, 0);                          // not rotated
    Add8(b, 0);                          // no indent
    Add8(b, x.used);
    if (x.borders) {
        Add32(b, kHairLine | kHairLine << 4 | kHairLine << 8 | kHairLine << 12 | kBlack << 16 | kBlack << 23);
        Add32(b, kBlack | kBlack << 7);
    } else {
        Add32(b, 0);
        Add32(b, 0);
    }
    Add16(b, 0x40 | 0x41 << 7); // automatic pattern colours, no fill
    Close(b, r);
}

QString FileError(const QString& path, const QString& why) {
    return QStringLiteral("Gagal menulis file %1: %2").arg(QDir::toNativeSeparators(path), why);
}

// rename(2) replaces an existing target in one step, which QFile::rename will not.
bool Rename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

struct SheetPart {
    QString name;
    qint64 start = 0; // where its cell records begin in the temporary file
    qint64 size = 0;
    int rows = 0;    // one past the last row with a cell
    int columns = 0; // one past the last column with a cell
};

} // namespace

struct XlsWriter::State {
    QString path;
    SheetLayout layout;
    QTemporaryFile cells;
    QByteArray buffer;
    qint64 cellBytes = 0; // all cell records so far, the buffered ones too
    QString ioError;
    QList<SheetPart> sheets;
    QHash<QString, quint32> sstIndex;
    QList<QString> sst;
    quint32 sstTotal = 0; // LABELSST cells, repeats counted
    int row = 0;
    int column = 0;
    quint16 dataXf = 0; // added to kXfText/Number/Date
    bool open = false;

    void flush() {
        if (ioError.isEmpty() && cells.write(buffer) != buffer.size())
            ioError = cells.errorString();
        buffer.clear();
    }

    void touch(int r, int c) {
        SheetPart& p = sheets.last();
        p.rows = std::max(p.rows, r + 1);
        p.columns = std::max(p.columns, c + 1);
    }

    void label(int r, int c, quint16 xf, const QString& value) {
        const QString t = Cut(value, kCellTextLength);
        auto it = sstIndex.constFind(t);
        quint32 index;
        if (it == sstIndex.constEnd()) {
            index = quint32(sst.size());
            sstIndex.insert(t, index);
            sst.append(t);
        } else {
            index = *it;
        }
        ++sstTotal;
        const qsizetype rec = Open(buffer, kLabelSst);
        Add16(buffer, quint16(r));
        Add16(buffer, quint16(c));
        Add16(buffer, xf);
        Add32(buffer, index);
        Close(buffer, rec);
        added(r, c, 14);
    }

    // An empty data cell: nothing, unless its borders are to show.
    void blankCell(int r, int c) {
        if (!dataXf)
            return;
        const qsizetype rec = Open(buffer, kBlank);
        Add16(buffer, quint16(r));
        Add16(buffer, quint16(c));
        Add16(buffer, kXfText + dataXf);
        Close(buffer, rec);
        added(r, c, 10);
    }

    void numberCell(int r, int c, quint16 xf, double value) {
        const qsizetype rec = Open(buffer, kNumber);
        Add16(buffer, quint16(r));
        Add16(buffer, quint16(c));
        Add16(buffer, xf);
        AddDouble(buffer, value);
        Close(buffer, rec);
        added(r, c, 18);
    }

    void added(int r, int c, qint64 bytes) {
        cellBytes += bytes;
        touch(r, c);
        if (buffer.size() >= kFlushAt)
            flush();
    }

    void startSheet() {
        if (!sheets.isEmpty())
            sheets.last().size = cellBytes - sheets.last().start;
        sheets.append(SheetPart{SheetName(layout.title, int(sheets.size()) + 1), cellBytes, 0, 0, 0});
        row = 0;
        for (const QString& line : std::as_const(layout.headerLines)) {
            if (!line.isEmpty())
                label(row, 0, kXfHeader, line);
            ++row;
        }
        for (int c = 0; c < layout.columns.size(); ++c)
            if (!layout.columns.at(c).caption.isEmpty())
                label(row, c, kXfCaption, layout.columns.at(c).caption);
        ++row;
        column = 0;
    }

    // The place of the next cell; false when it lies beyond the last column.
    bool nextCell(int& r, int& c) {
        if (!open)
            return false;
        if (row >= kSheetRows)
            startSheet();
        r = row;
        c = column++;
        return c < kSheetColumns;
    }
};

XlsWriter::XlsWriter() = default;
XlsWriter::~XlsWriter() = default;

bool XlsWriter::begin(const QString& path, const SheetLayout& layout, QString& error) {
    s_ = std::make_unique<State>();
    if (layout.columns.size() > kSheetColumns) {
        error = FileError(path, QStringLiteral("lembar Excel 97-2003 memuat paling banyak %1 kolom, daftar ini %2")
                                    .arg(kSheetColumns)
                                    .arg(layout.columns.size()));
        s_.reset();
        return false;
    }
    if (layout.headerLines.size() + 1 >= kSheetRows) {
        error = FileError(path, QStringLiteral("judul terlalu banyak baris untuk lembar Excel 97-2003"));
        s_.reset();
        return false;
    }
    State& s = *s_;
    s.path = QFileInfo(path).absoluteFilePath();
    s.layout = layout;
    s.dataXf = layout.borders ? kXfBordered : 0;
    const QFileInfo target(s.path);
    s.cells.setFileTemplate(target.dir().filePath(QStringLiteral(".") + target.fileName() +
                                                  QStringLiteral(".XXXXXX.cells")));
    if (!s.cells.open()) {
        error = FileError(path, s.cells.errorString());
        s_.reset();
        return false;
    }
    s.buffer.reserve(kFlushAt + 64);
    s.open = true;
    s.startSheet();
    return true;
}

void XlsWriter::text(const QString& value) {
    int r, c;
    if (!s_ || !s_->nextCell(r, c))
        return;
    if (value.isEmpty())
        s_->blankCell(r, c);
    else
        s_->label(r, c, kXfText + s_->dataXf, value);
}

void XlsWriter::number(double value) {
    int r, c;
    if (!s_ || !s_->nextCell(r, c))
        return;
    if (std::isfinite(value))
        s_->numberCell(r, c, kXfNumber + s_->dataXf, value);
    else
        s_->blankCell(r, c);
}

void XlsWriter::date(const QDate& value) {
    int r, c;
    if (!s_ || !s_->nextCell(r, c))
        return;
    if (!value.isValid()) {
        s_->blankCell(r, c);
        return;
    }
    // Excel has no serial for days before 1900 or after 9999: those stay readable as text.
    if (value < kFirstExcelDate || value > kLastExcelDate) {
        s_->label(r, c, kXfText + s_->dataXf, value.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    qint64 serial = value.toJulianDay() - kExcelEpoch;
    if (value < kFalseLeapDay)
        --serial;
    s_->numberCell(r, c, kXfDate + s_->dataXf, double(serial));
}

void XlsWriter::blank() {
    int r, c;
    if (s_ && s_->nextCell(r, c))
        s_->blankCell(r, c);
}

void XlsWriter::endRow() {
    if (!s_ || !s_->open)
        return;
    if (s_->row >= kSheetRows)
        s_->startSheet();
    ++s_->row;
    s_->column = 0;
}

namespace {

QByteArray Globals(const SheetLayout& layout) {
    QByteArray b;
    AddBof(b, kGlobalsBof);
    qsizetype r = Open(b, kCodepage);
    Add16(b, 1200); // UTF-16
    Close(b, r);
    r = Open(b, kWindow1);
    for (quint16 v : {0x01E0, 0x005A, 0x3FCF, 0x2A4E, 0x0038, 0, 0, 1, 0x0258})
        Add16(b, v); // position, size, scroll bars and tabs shown, first sheet active
    Close(b, r);
    r = Open(b, kDateMode);
    Add16(b, 0); // the 1900 date system
    Close(b, r);

    for (int i = 0; i < 4; ++i)
        AddFont(b, DefaultFont(), kDefaultFontSize, false);
    const QString dataFont = layout.fontName.isEmpty() ? DefaultFont() : layout.fontName;
    const int dataSize = layout.fontSize > 0 ? layout.fontSize : kDefaultFontSize;
    AddFont(b, dataFont, dataSize, false);
    AddFont(b, dataFont, dataSize, true);

    r = Open(b, kFormat);
    Add16(b, kDateFormat);
    AddString(b, u"dd/mm/yyyy", false);
    Close(b, r);

    AddXf(b, {.style = true});
    static constexpr quint16 kStyleFonts[14] = {1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (quint16 f : kStyleFonts)
        AddXf(b, {.font = f, .style = true, .used = 0xF4});
    AddXf(b, {});
    AddXf(b, {.font = kFontCaption, .used = 0xF8, .borders = layout.borders});
    for (bool borders : {false, true}) {
        AddXf(b, {.font = kFontData, .format = kTextFormat, .used = 0xFC, .borders = borders});
        AddXf(b, {.font = kFontData, .used = 0xF8, .borders = borders});
        AddXf(b, {.font = kFontData, .format = kDateFormat, .used = 0xFC, .borders = borders});
    }

    r = Open(b, kStyle);
    Add16(b, 0x8000); // built in, on format 0
    Add8(b, 0);       // Normal
    Add8(b, 0xFF);
    Close(b, r);
    return b;
}

qsizetype BoundSheetSize(const QString& name) { return 12 + name.size() * (IsLatin1(name) ? 1 : 2); }

// The shared strings with their CONTINUE records, then the index into them
// (EXTSST) and the end of the globals. `at` is where this starts in the stream.
QByteArray StringTable(const QList<QString>& strings, quint32 total, qint64 at) {
    QByteArray b;
    const quint16 perBucket = quint16(std::max<qsizetype>(8, strings.size() / 128 + 1));
    QList<std::pair<quint32, quint16>> buckets;
    qsizetype rec = Open(b, kSst);
    Add32(b, total);
    Add32(b, quint32(strings.size()));
    const auto room = [&] { return kMaxRecordData - (b.size() - rec); };
    const auto next = [&] {
        Close(b, rec);
        rec = Open(b, kContinue);
    };
    for (qsizetype i = 0; i < strings.size(); ++i) {
        const QString& s = strings.at(i);
        const bool compressed = IsLatin1(s);
        const qsizetype unit = compressed ? 1 : 2;
        // A string's length and option byte and its first character stay together.
        if (room() < 3 + unit)
            next();
        if (i % perBucket == 0)
            buckets.append({quint32(at + b.size()), quint16(b.size() - rec + 4)});
        Add16(b, quint16(s.size()));
        Add8(b, compressed ? 0 : 1);
        for (qsizetype done = 0;;) {
            const qsizetype n = std::min(s.size() - done, room() / unit);
            AddChars(b, QStringView(s).mid(done, n), compressed);
            done += n;
            if (done == s.size())
                break;
            // The rest goes on in a CONTINUE record that repeats the option byte.
            next();
            Add8(b, compressed ? 0 : 1);
        }
    }
    Close(b, rec);

    rec = Open(b, kExtSst);
    Add16(b, perBucket);
    for (const auto& [position, offset] : std::as_const(buckets)) {
        Add32(b, position);
        Add16(b, offset);
        Add16(b, 0);
    }
    Close(b, rec);
    AddEof(b);
    return b;
}

QByteArray SheetHead(const SheetPart& part, const QList<SheetColumn>& columns) {
    QByteArray b;
    AddBof(b, kSheetBof);
    for (int c = 0; c < std::min<int>(int(columns.size()), XlsWriter::kSheetColumns); ++c) {
        if (!(columns.at(c).width > 0))
            continue;
        const qsizetype r = Open(b, kColInfo);
        Add16(b, quint16(c));
        Add16(b, quint16(c));
        Add16(b, quint16(std::lround(std::min(columns.at(c).width, 255.0) * 256)));
        Add16(b, kXfHeader);
        Add16(b, 0);
        Add16(b, 0);
        Close(b, r);
    }
    const qsizetype r = Open(b, kDimensions);
    Add32(b, 0); // from the first row and column to one past the last cell
    Add32(b, quint32(part.rows));
    Add16(b, 0);
    Add16(b, quint16(part.columns));
    Add16(b, 0);
    Close(b, r);
    return b;
}

QByteArray SheetTail(bool first) {
    QByteArray b;
    const qsizetype r = Open(b, kWindow2);
    // Grid, headings, zeros, outline symbols shown; the first sheet selected and shown.
    Add16(b, first ? 0x06B6 : 0x00B6);
    Add16(b, 0);
    Add16(b, 0);
    Add16(b, 0x40); // automatic grid colour
    Add16(b, 0);
    Add16(b, 0);
    Add16(b, 0);
    Add32(b, 0);
    Close(b, r);
    AddEof(b);
    return b;
}

} // namespace

bool XlsWriter::finish(QString& error) {
    if (!s_ || !s_->open) {
        error = QStringLiteral("File Excel belum dibuka.");
        return false;
    }
    State& s = *s_;
    s.open = false;
    const auto failed = [&](const QString& why) {
        error = FileError(s.path, why);
        s_.reset();
        return false;
    };
    s.sheets.last().size = s.cellBytes - s.sheets.last().start;
    s.flush();
    if (!s.ioError.isEmpty())
        return failed(s.ioError);

    const QByteArray head = Globals(s.layout);
    qsizetype boundSheets = 0;
    for (const SheetPart& p : std::as_const(s.sheets))
        boundSheets += BoundSheetSize(p.name);
    const QByteArray strings = StringTable(s.sst, s.sstTotal, head.size() + boundSheets);
    // The string table is all that memory holds of the cells; it goes once written.
    s.sstIndex.clear();
    s.sst.clear();

    QList<QByteArray> heads;
    QList<qint64> offsets;
    const QByteArray firstTail = SheetTail(true);
    const QByteArray otherTail = SheetTail(false);
    qint64 at = head.size() + boundSheets + strings.size();
    for (const SheetPart& p : std::as_const(s.sheets)) {
        heads.append(SheetHead(p, s.layout.columns));
        offsets.append(at);
        at += heads.last().size() + p.size + (offsets.size() == 1 ? firstTail : otherTail).size();
    }
    QByteArray bound;
    for (qsizetype i = 0; i < s.sheets.size(); ++i) {
        const qsizetype r = Open(bound, kBoundSheet);
        Add32(bound, quint32(offsets.at(i)));
        Add8(bound, 0); // visible
        Add8(bound, 0); // worksheet
        AddString(bound, s.sheets.at(i).name, true);
        Close(bound, r);
    }

    const QFileInfo target(s.path);
    QFile part(target.dir().filePath(
        QStringLiteral(".%1.%2.part").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                   QLatin1Char('0'))));
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed(part.errorString());
    const auto abandon = [&](const QString& why) {
        part.close();
        part.remove();
        return failed(why);
    };
    CompoundFile file(part, QStringLiteral("Workbook"), quint64(at));
    if (!file.begin() || !file.write(head) || !file.write(bound) || !file.write(strings))
        return abandon(file.error());
    QByteArray chunk;
    for (qsizetype i = 0; i < s.sheets.size(); ++i) {
        const SheetPart& p = s.sheets.at(i);
        if (!file.write(heads.at(i)))
            return abandon(file.error());
        if (!s.cells.seek(p.start))
            return abandon(s.cells.errorString());
        for (qint64 left = p.size; left > 0;) {
            chunk = s.cells.read(std::min(left, kCopyChunk));
            if (chunk.isEmpty())
                return abandon(s.cells.errorString());
            if (!file.write(chunk))
                return abandon(file.error());
            left -= chunk.size();
        }
        if (!file.write(i == 0 ? firstTail : otherTail))
            return abandon(file.error());
    }
    if (!file.finish())
        return abandon(file.error());
    if (!part.flush())
        return abandon(part.errorString());
    part.close();
    if (part.error() != QFileDevice::NoError)
        return abandon(part.errorString());
    if (!Rename(part.fileName(), s.path)) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        part.remove();
        return failed(why);
    }
    s_.reset();
    return true;
}

} // namespace mirel::workbook
