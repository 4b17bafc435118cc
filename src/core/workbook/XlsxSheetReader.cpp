// An Excel 2007+ sheet from its zip package: the workbook part (found through
// the package's relationships), its sheet list and relationships, the shared
// strings, the cell formats that make a number a date, and the sheet's cells.
#include "core/workbook/SheetFormats.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <unzip.h>

namespace mirel::workbook {

namespace {

// A part bigger than this is refused rather than unpacked into memory.
constexpr quint64 kMaxPart = 512ull * 1024 * 1024;

// The first built-in number formats that show a date (14-17, 22, the East
// Asian 27-36 and 50-58); 18-21 and 45-47 show only a time.
bool BuiltInDateFormat(int id) {
    // Example: id 14 counts as a date and 18 (a time only) does not; 49 is outside every range, so
    // a cell using it reads as a plain number.
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// A format code shows a date when, outside quoted text, brackets and escaped
// characters, it has a day or year part, or a month without hours or seconds
// (then "m" is minutes).
bool DateFormatCode(const QString& code) {
    // plain gathers, lowercased, only the characters the test looks at. "[Red]dd/mm" becomes
    // "dd/mm", while in 0.00"d" the quoted d is dropped, so that code is not taken for a date.
    QString plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            // Jumps to the closing quote, and the loop's increment steps past it; a quote that is
            // never closed ends the scan.
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('[')) {
            // Colours, conditions and locales are left out; elapsed time ([h], [mm]) stays.
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            // The bracket's content counts only when it is made of h, m and s alone: "[h]" adds
            // "h", and "[Red]" or "[$-409]" adds nothing.
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(QLatin1Char('h')) + inside.count(QLatin1Char('m')) +
                                             inside.count(QLatin1Char('s')) == inside.size())
                plain += inside;
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // Skips the character after a backslash, underscore or asterisk together with the sign
            // itself, so an escaped "d" does not count.
            ++i;
        } else {
            plain += c.toLower();
        }
    }
    // Traces: "mm:ss" has no d or y and has an s, so false (minutes); "mmm yy" is true through the
    // y; "h:mm" is false; "mmm" alone is true.
    if (plain.contains(QLatin1Char('d')) || plain.contains(QLatin1Char('y')))
        return true;
    return plain.contains(QLatin1Char('m')) && !plain.contains(QLatin1Char('h')) && !plain.contains(QLatin1Char('s'));
}

// "B5" -> column 1 (0-based); -1 without letters.
int ColumnOf(QStringView reference) {
    // Letters are read as base 26 with A=1 and stop at the first digit: "AB12" gives 1*26+2=28,
    // returned as 27.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// A local attribute by its name without prefix ("r:id" -> "id").
QString Attribute(const QXmlStreamReader& xml, QLatin1String name) {
    // Matches on the local name, so "r:id" is found by "id"; a missing attribute gives an empty
    // string.
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// A part's folder for resolving its relationships' targets: "xl/".
QString FolderOf(const QString& part) {
    // "xl/workbook.xml" gives "xl/"; a name without a slash, including the empty name, gives an
    // empty folder.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// "worksheets/sheet1.xml" against "xl/" -> "xl/worksheets/sheet1.xml"; an
// absolute target starts at the package's root; ".." steps up.
QString Resolve(const QString& folder, const QString& target) {
    // Trace: folder "xl/" with target "../media/a.png" starts as [xl], ".." removes it, and the
    // result is "media/a.png"; with a target of "/xl/styles.xml" the folder is ignored.
    QStringList parts =
        target.startsWith(QLatin1Char('/')) ? QStringList() : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// Walks every element of a part; `visit` sees each start element.
template <typename Visit>
QString Walk(const QByteArray& bytes, const QString& name, Visit visit) {
    // Returns empty when the whole part parsed; otherwise returns a damaged-file message naming
    // the part and giving the parser's reason.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            visit(xml);
    }
    return xml.hasError() ? DamagedFile(name + QStringLiteral(": ") + xml.errorString()) : QString();
}

struct Relation {
    QString type; // the last segment of the relationship type: "worksheet", "officeDocument"
    QString target;
};

// The zip package, read with minizip (the library libxlsxwriter writes with).
class Package {
public:
    // The path is kept in the file system's encoding, because unzOpen64 takes a byte string.
    explicit Package(const QString& path) : path_(QFile::encodeName(path)) {}
    ~Package() {
        if (zip_)
            unzClose(zip_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Must succeed before part or relations is called, since both work on zip_.
    QString open() {
        zip_ = unzOpen64(path_.constData());
        if (!zip_)
            return DamagedFile(QStringLiteral("arsip zip tidak terbaca"));
        return {};
    }

    // The whole part, or empty with `error` set; `missing` when it is not there.
    bool part(const QString& name, QByteArray& out, QString& error, bool* missing = nullptr) {
        // In minizip's case-sensitivity argument, 2 means names are compared without regard to
        // case.
        constexpr int kCaseInsensitive = 2;
        if (unzLocateFile(zip_, name.toUtf8().constData(), kCaseInsensitive) != UNZ_OK) {
            if (missing)
                *missing = true;
            error = DamagedFile(QStringLiteral("bagian %1 tidak ada").arg(name));
            return false;
        }
        unz_file_info64 info{};
        // The size comes from the zip's directory and decides the buffer size, so a part announced
        // above kMaxPart is refused before any memory is allocated.
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > kMaxPart) {
            error = DamagedFile(QStringLiteral("bagian %1 terlalu besar").arg(name));
            return false;
        }
        if (unzOpenCurrentFile(zip_) != UNZ_OK) {
            error = DamagedFile(QStringLiteral("bagian %1 tidak terbaca").arg(name));
            return false;
        }
        // Reads in chunks of at most 1 MiB until the buffer is full, then asks for one more byte.
        // Any byte beyond the announced size pushes read past out.size(), and the check below
        // rejects the part.
        out.resize(qsizetype(info.uncompressed_size));
        qsizetype read = 0;
        int n = 0;
        char extra = 0;
        // One byte beyond the announced size must not be there.
        while ((n = read < out.size() ? unzReadCurrentFile(zip_, out.data() + read,
                                                           unsigned(std::min<qsizetype>(out.size() - read, 1 << 20)))
                                      : unzReadCurrentFile(zip_, &extra, 1)) > 0)
            read += n;
        // Closing checks the part's CRC once it was read to its end.
        const int closed = unzCloseCurrentFile(zip_);
        // Fails when minizip reported an error, the data was shorter or longer than announced, or
        // the close found a bad CRC; out is cleared so a caller never gets partial data.
        if (n < 0 || read != out.size() || closed != UNZ_OK) {
            out.clear();
            error = DamagedFile(QStringLiteral("bagian %1 tidak utuh").arg(name));
            return false;
        }
        return true;
    }

    // Id -> relationship of a part's relationships ("xl/_rels/workbook.xml.rels";
    // the package's own for an empty part name).
    bool relations(const QString& ofPart, QHash<QString, Relation>& out, QString& error, bool* missing = nullptr) {
        // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name gives
        // "_rels/.rels".
        const QString folder = FolderOf(ofPart);
        const QString name = folder + QStringLiteral("_rels/") + ofPart.mid(folder.size()) + QStringLiteral(".rels");
        QByteArray bytes;
        if (!part(name, bytes, error, missing))
            return false;
        // Each relationship is stored under its Id, with its type cut to the last path segment and
        // its target resolved against the owning part's folder; a repeated Id replaces the earlier
        // entry.
        error = Walk(bytes, name, [&](QXmlStreamReader& xml) {
            if (xml.name() != QLatin1String("Relationship"))
                return;
            const QString type = Attribute(xml, QLatin1String("Type"));
            out.insert(Attribute(xml, QLatin1String("Id")),
                       {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                        Resolve(folder, Attribute(xml, QLatin1String("Target")))});
        });
        return error.isEmpty();
    }

private:
    QByteArray path_;
    unzFile zip_ = nullptr;
};

// The text of an <si> or <is>: its <t>, or its runs' <t> joined; phonetic
// runs (<rPh>) left out.
QString InlineText(QXmlStreamReader& xml) {
    // Expects the reader to be on the opening <si> or <is> and consumes everything up to its end
    // element, so the caller carries on after it. phonetic counts how deeply nested the reader is
    // in rPh, and <t> inside any rPh is skipped.
    const QString element = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return text;
}

// read runs the steps in order: open the package, find the sheet, load the shared strings and
// styles, then the cells. Each step writes its error into out_ and stops the chain. cell() looks
// up strings_ and dateStyles_, so both must be filled before cells runs.
class XlsxSheet {
public:
    XlsxSheet(const QString& path, SheetContents& out) : package_(path), out_(out) {}
    void read(const QString& sheet);

private:
    bool workbook(QString& sheetPart, const QString& sheet);
    bool sharedStrings(const QString& name);
    bool styles(const QString& name);
    bool cells(const QString& name);
    SheetCell cell(QXmlStreamReader& xml, const QString& type, int style);
    QDate serialDay(double serial) const;

    Package package_;
    SheetContents& out_;
    QString workbookPart_;
    QHash<QString, Relation> relations_;
    QStringList strings_;
    QList<bool> dateStyles_; // per cell format (the `s` of a cell)
    bool date1904_ = false;
};

// Finds the main workbook part through the package's root relationships, reads its relationships
// and sheet list, lets ChooseSheet pick a sheet, and returns that sheet's part name. A missing
// root relationships part or workbook part is reported as "not an Excel file" rather than as a
// damaged one.
bool XlsxSheet::workbook(QString& sheetPart, const QString& sheet) {
    static const QString kNoWorkbook = QStringLiteral("bukan file Excel (.xls atau .xlsx): arsip zip tanpa workbook");
    QHash<QString, Relation> root;
    bool missing = false;
    if (!package_.relations(QString(), root, out_.error, &missing)) {
        if (missing)
            out_.error = kNoWorkbook;
        return false;
    }
    // If more than one officeDocument relationship exists, the one visited last in the hash's
    // order wins.
    for (const Relation& r : std::as_const(root))
        if (r.type == QLatin1String("officeDocument"))
            workbookPart_ = r.target;
    QByteArray bytes;
    if (workbookPart_.isEmpty() || !package_.part(workbookPart_, bytes, out_.error, &missing)) {
        if (workbookPart_.isEmpty() || missing)
            out_.error = kNoWorkbook;
        return false;
    }
    if (!package_.relations(workbookPart_, relations_, out_.error))
        return false;
    // ids runs parallel to out_.sheetNames, so the index ChooseSheet returns also picks the
    // sheet's relationship id.
    QStringList ids;
    out_.error = Walk(bytes, workbookPart_, [&](QXmlStreamReader& xml) {
        if (xml.name() == QLatin1String("sheet")) {
            out_.sheetNames << Attribute(xml, QLatin1String("name"));
            ids << Attribute(xml, QLatin1String("id"));
        } else if (xml.name() == QLatin1String("workbookPr")) {
            const QString v = Attribute(xml, QLatin1String("date1904"));
            // Sets the date system that serialDay uses for every date cell of the sheet.
            date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
        }
    });
    if (!out_.ok())
        return false;
    const int index = ChooseSheet(sheet, out_);
    if (index < 0)
        return false;
    // An id with no relationship gives an empty Relation, whose empty type fails the test below
    // just like a non-worksheet sheet.
    const Relation r = relations_.value(ids.at(index));
    if (r.type != QLatin1String("worksheet")) {
        out_.error = QStringLiteral("sheet \"%1\" bukan lembar data").arg(out_.sheetName);
        return false;
    }
    sheetPart = r.target;
    return true;
}

// The strings are kept in document order, so a cell's "s" value is a direct index into strings_.
bool XlsxSheet::sharedStrings(const QString& name) {
    QByteArray bytes;
    if (!package_.part(name, bytes, out_.error))
        return false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings_ << InlineText(xml);
    }
    if (xml.hasError()) {
        out_.error = DamagedFile(name + QStringLiteral(": ") + xml.errorString());
        return false;
    }
    return true;
}

bool XlsxSheet::styles(const QString& name) {
    QByteArray bytes;
    if (!package_.part(name, bytes, out_.error))
        return false;
    // Ids of custom formats that show a date. The set is only consulted for xf entries read after
    // it, so numFmt entries must come before cellXfs.
    QSet<int> customDates;
    bool inCellFormats = false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("numFmt")) {
                if (DateFormatCode(Attribute(xml, QLatin1String("formatCode"))))
                    customDates.insert(Attribute(xml, QLatin1String("numFmtId")).toInt());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                // Only xf entries inside cellXfs are counted, because cellStyleXfs also holds xf
                // elements. The position of each entry in dateStyles_ is then the index a cell's s
                // attribute names.
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
                const int id = Attribute(xml, QLatin1String("numFmtId")).toInt();
                // A missing numFmtId reads as 0 (General), which is not a date.
                dateStyles_ << (BuiltInDateFormat(id) || customDates.contains(id));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = false;
        }
    }
    if (xml.hasError()) {
        out_.error = DamagedFile(name + QStringLiteral(": ") + xml.errorString());
        return false;
    }
    return true;
}

// Serial day numbers: 1900 system with its 29 February 1900 that never was
// (serials below 61 are a day off), or the 1904 system.
QDate XlsxSheet::serialDay(double serial) const {
    // floor drops the time of day; NaN, infinities, negative values and values past the last day
    // Excel shows give no date.
    const double day = std::floor(serial);
    if (!std::isfinite(day) || day < 0 || day > 2958465) // 31 December 9999
        return {};
    const qint64 n = qint64(day);
    if (date1904_)
        return QDate(1904, 1, 1).addDays(n);
    // Traces for the 1900 system: 1 gives 1 January 1900, 59 gives 28 February 1900, 60 (the day
    // that never was) and 0 give no date, and 61 counts from 30 December 1899 to give 1 March
    // 1900. In the 1904 system, 0 is 1 January 1904.
    if (n == 0 || n == 60)
        return {};
    return n < 60 ? QDate(1899, 12, 31).addDays(n) : QDate(1899, 12, 30).addDays(n);
}

// Reads the cell's children up to </c>, so the caller's reader continues after the cell; the type
// then decides how the collected value is read.
SheetCell XlsxSheet::cell(QXmlStreamReader& xml, const QString& type, int style) {
    QString value;
    bool hasValue = false;
    SheetCell inline_;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                // InlineText consumes everything through </is>.
                inline_ = {.kind = SheetCell::Kind::Text, .text = InlineText(xml)};
            } else {
                // Any other child, such as <f>, is skipped whole, so formula text never becomes
                // the value.
                xml.skipCurrentElement(); // a formula: its cached value is what counts
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
            break;
        }
    }
    // An inline string cell gives its <is> text, or an empty cell when it has none.
    if (type == QLatin1String("inlineStr"))
        return inline_;
    if (!hasValue)
        return {};
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // An index outside the table marks the file as damaged; the error set here also ends the
        // cells loop.
        if (!ok || index < 0 || index >= strings_.size()) {
            out_.error = DamagedFile(QStringLiteral("string %1 tidak ada").arg(value));
            return {};
        }
        return {.kind = SheetCell::Kind::Text, .text = strings_.at(index)};
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return {.kind = SheetCell::Kind::Text, .text = value};
    if (type == QLatin1String("b"))
        return {.kind = SheetCell::Kind::Number, .number = value.trimmed() == QLatin1String("1") ? 1.0 : 0.0};
    if (type == QLatin1String("d"))
        return {.kind = SheetCell::Kind::Date, .date = QDate::fromString(value.left(10), Qt::ISODate)};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // An untyped value that is not a number is kept as text.
    if (!ok)
        return {.kind = SheetCell::Kind::Text, .text = value};
    // A number becomes a date only when its format index falls inside dateStyles_ and is marked
    // there; without a styles part every number stays a number.
    if (style >= 0 && style < dateStyles_.size() && dateStyles_.at(style))
        return {.kind = SheetCell::Kind::Date, .date = serialDay(number)};
    return {.kind = SheetCell::Kind::Number, .number = number};
}

// Rows are numbered from 1. A row or cell without a reference follows the previous one, and gaps
// inside a row are filled with empty cells. Only the rows TrimRow accepts reach out_.rows.
bool XlsxSheet::cells(const QString& name) {
    QByteArray bytes;
    if (!package_.part(name, bytes, out_.error))
        return false;
    QXmlStreamReader xml(bytes);
    SheetRow row;
    int column = -1;
    int lastRow = 0;
    const auto endRow = [&] {
        if (TrimRow(row))
            out_.rows << std::move(row);
        row = {};
    };
    // Stops as soon as out_ carries an error, including one that cell() set.
    while (!xml.atEnd() && out_.ok()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("row")) {
            const int number = Attribute(xml, QLatin1String("r")).toInt();
            // Example: a row with r="3" followed by a row without r gives rows 3 and 4.
            lastRow = number > 0 ? number : lastRow + 1;
            row = {.number = lastRow};
            column = -1;
        } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("c")) {
            const int at = ColumnOf(Attribute(xml, QLatin1String("r")));
            // "C7" gives column 2. A cell without a reference follows the previous cell, and the
            // first one in a row gets 0, since column starts at -1.
            column = at >= 0 ? at : column + 1;
            // 16383 is the last column of an Excel 2007+ sheet (XFD); the check also bounds the
            // padding below.
            if (column > 16383) {
                out_.error = DamagedFile(QStringLiteral("kolom di luar lembar"));
                return false;
            }
            const QString type = Attribute(xml, QLatin1String("t"));
            const QString style = Attribute(xml, QLatin1String("s"));
            // A cell without an s attribute uses format 0.
            const SheetCell c = cell(xml, type, style.isEmpty() ? 0 : style.toInt());
            // Pads the row up to the cell's column; a repeated reference overwrites the earlier
            // cell.
            while (row.cells.size() <= column)
                row.cells << SheetCell{};
            row.cells[column] = c;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
            endRow();
        }
    }
    if (xml.hasError()) {
        out_.error = DamagedFile(name + QStringLiteral(": ") + xml.errorString());
        return false;
    }
    // Also false when cell() reported a missing shared string.
    return out_.ok();
}

void XlsxSheet::read(const QString& sheet) {
    // The package has to be open before any part is read.
    if (out_.error = package_.open(); !out_.ok())
        return;
    QString sheetPart;
    if (!workbook(sheetPart, sheet))
        return;
    // Both shared strings and styles are loaded before the cells, because cell() looks them up. A
    // workbook without them still reads, but an "s" cell then fails and numbers never become
    // dates.
    for (const Relation& r : std::as_const(relations_)) {
        if (r.type == QLatin1String("sharedStrings") && !sharedStrings(r.target))
            return;
        if (r.type == QLatin1String("styles") && !styles(r.target))
            return;
    }
    // The result is left in out_, so the return value is not needed here.
    cells(sheetPart);
}

} // namespace

// On return, out holds the sheet names and the chosen sheet's rows, or an error message.
void ReadXlsxSheet(const QString& path, const QString& sheet, SheetContents& out) {
    XlsxSheet(path, out).read(sheet);
}

} // namespace mirel::workbook
