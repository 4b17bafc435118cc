#include "core/data/IniFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace mirel {

namespace {

// Read-modify-write of one file must not interleave within the program.
QMutex iniMutex;

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QByteArray utf16LeBom("\xFF\xFE");
const QByteArray utf16BeBom("\xFE\xFF");

enum class LineKind { Other, Comment, Section, Key };

// Lines are kept as the bytes read, so that lines we do not touch are written back
// unchanged whatever their encoding.
struct Line {
    QByteArray bytes; // without line ending
    QByteArray eol;   // "\r\n", "\n", "\r", or empty for a last line without one
    LineKind kind = LineKind::Other;
    QString name;  // section or key name, trimmed
    QString value; // trimmed value of a key line
};

struct Document {
    QList<Line> lines;
    QByteArray bom;
    // A file saved as UTF-16 (Notepad's "Unicode") is read as text and
    // written back in its own encoding, so its other settings stay readable.
    std::optional<QStringConverter::Encoding> wide;
    QByteArray newline = "\r\n"; // files we create use CR LF
};

QString decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files written by the older Windows program are in the ANSI code page.
    return QString::fromLatin1(bytes);
}

void classify(Line& line) {
    const QString text = decodeLine(line.bytes).trimmed();
    line.kind = LineKind::Other;
    line.name.clear();
    line.value.clear();
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#'))) {
        line.kind = LineKind::Comment;
        return;
    }
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = text.mid(1, close - 1).trimmed();
        }
        return;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0) {
        const QString key = text.left(eq).trimmed();
        if (!key.isEmpty()) {
            line.kind = LineKind::Key;
            line.name = key;
            line.value = text.mid(eq + 1).trimmed();
        }
    }
}

Line makeLine(const QByteArray& bytes, const QByteArray& eol) {
    Line line{bytes, eol, LineKind::Other, QString(), QString()};
    classify(line);
    return line;
}

Document parse(QByteArray data) {
    Document doc;
    if (data.startsWith(utf8Bom)) {
        doc.bom = utf8Bom;
        data.remove(0, utf8Bom.size());
    } else if (data.startsWith(utf16LeBom) || data.startsWith(utf16BeBom)) {
        doc.bom = data.left(2);
        doc.wide = data.startsWith(utf16LeBom) ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder decode(*doc.wide, QStringDecoder::Flag::Stateless);
        data = QString(decode.decode(QByteArrayView(data).sliced(2))).toUtf8();
    }
    bool styleSeen = false;
    qsizetype start = 0;
    const qsizetype n = data.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && data.at(end) != '\r' && data.at(end) != '\n')
            ++end;
        qsizetype next = end;
        if (end < n) {
            next = (data.at(end) == '\r' && end + 1 < n && data.at(end + 1) == '\n') ? end + 2 : end + 1;
        }
        Line line = makeLine(data.mid(start, end - start), data.mid(end, next - end));
        if (!styleSeen && !line.eol.isEmpty()) {
            doc.newline = line.eol;
            styleSeen = true;
        }
        doc.lines.append(std::move(line));
        start = next;
    }
    return doc;
}

// A path that exists and is not a regular file (or a link to one): opening a
// pipe would block, a device never ends, and a rewrite would replace it.
bool notRegular(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && !info.isFile();
}

// nullopt when the file exists but cannot be read; a missing file is empty.
std::optional<Document> load(const QString& file) {
    QFile f(file);
    if (!f.exists())
        return Document{};
    if (notRegular(file))
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(data);
}

bool save(const QString& file, const Document& doc) {
    if (notRegular(file))
        return false;
    QByteArray data;
    for (const Line& line : doc.lines)
        data += line.bytes + line.eol;
    if (doc.wide) {
        QStringEncoder encode(*doc.wide, QStringEncoder::Flag::Stateless);
        data = encode.encode(QString::fromUtf8(data));
    }
    data.prepend(doc.bom);
    const bool created = !QFileInfo::exists(file);
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A new file holds credentials; an existing one keeps its mode.
    if (created && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Calls visit(index, inSection) for every line, telling whether it lies inside a
// block of the section (the header itself counts as inside).
template <typename Visit> void walk(const Document& doc, const QString& section, Visit visit) {
    bool inside = false;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines.at(i);
        if (line.kind == LineKind::Section)
            inside = sameName(line.name, section);
        visit(i, inside);
    }
}

qsizetype findKey(const Document& doc, const QString& section, const QString& key) {
    qsizetype found = -1;
    walk(doc, section, [&](qsizetype i, bool inside) {
        const Line& line = doc.lines.at(i);
        if (found < 0 && inside && line.kind == LineKind::Key && sameName(line.name, key))
            found = i;
    });
    return found;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool validSection(const QString& section) {
    return !section.trimmed().isEmpty() && !hasLineBreak(section) && !section.contains(QLatin1Char(']'));
}

bool validKey(const QString& key) {
    const QString k = key.trimmed();
    return !k.isEmpty() && !hasLineBreak(k) && !k.contains(QLatin1Char('=')) &&
           !k.startsWith(QLatin1Char('[')) && !k.startsWith(QLatin1Char(';')) &&
           !k.startsWith(QLatin1Char('#'));
}

// Inserts a line before position at, making sure the line before it is ended.
void insertLine(Document& doc, qsizetype at, const QByteArray& bytes) {
    if (at > 0 && doc.lines[at - 1].eol.isEmpty())
        doc.lines[at - 1].eol = doc.newline;
    doc.lines.insert(at, makeLine(bytes, doc.newline));
}

// Sets the key in the document; false when it already held the value.
bool setValue(Document& doc, const QString& sectionName, const QString& keyName, const QByteArray& encoded) {
    const qsizetype at = findKey(doc, sectionName, keyName);
    if (at >= 0) {
        Line& line = doc.lines[at];
        // Keep the key as first written and the spacing around "=".
        qsizetype prefix = line.bytes.indexOf('=') + 1;
        while (prefix < line.bytes.size() && (line.bytes.at(prefix) == ' ' || line.bytes.at(prefix) == '\t'))
            ++prefix;
        const QByteArray updated = line.bytes.left(prefix) + encoded;
        if (updated == line.bytes)
            return false;
        line = makeLine(updated, line.eol);
        return true;
    }

    // The key goes after the last entry of the section's first block, ahead of any
    // blank lines or comments that lead into the next section.
    qsizetype header = -1;
    qsizetype lastEntry = -1;
    bool firstBlock = false;
    walk(doc, sectionName, [&](qsizetype i, bool inside) {
        const Line& line = doc.lines.at(i);
        if (line.kind == LineKind::Section) {
            firstBlock = inside && header < 0;
            if (firstBlock)
                header = i;
            return;
        }
        if (firstBlock && line.kind != LineKind::Comment && !line.bytes.trimmed().isEmpty())
            lastEntry = i;
    });
    const QByteArray keyLine = keyName.toUtf8() + '=' + encoded;
    if (header >= 0) {
        insertLine(doc, (lastEntry >= 0 ? lastEntry : header) + 1, keyLine);
    } else {
        insertLine(doc, doc.lines.size(), '[' + sectionName.toUtf8() + ']');
        insertLine(doc, doc.lines.size(), keyLine);
    }
    return true;
}

} // namespace

QString ReadIniText(const QString& file, const QString& section, const QString& key,
                    const QString& defaultValue) {
    QMutexLocker lock(&iniMutex);
    const std::optional<Document> doc = load(file);
    if (!doc)
        return defaultValue;
    const qsizetype at = findKey(*doc, section.trimmed(), key.trimmed());
    if (at < 0 || doc->lines.at(at).value.isEmpty())
        return defaultValue;
    return doc->lines.at(at).value;
}

bool WriteIniText(const QString& file, const QString& section, const QString& key, const QString& value) {
    return WriteIniValues(file, {IniValue{section, key, value}});
}

bool WriteIniValues(const QString& file, const QList<IniValue>& values) {
    for (const IniValue& v : values)
        if (!validSection(v.section) || !validKey(v.key) || hasLineBreak(v.value))
            return false;

    QMutexLocker lock(&iniMutex);
    std::optional<Document> doc = load(file);
    if (!doc)
        return false;
    bool changed = false;
    for (const IniValue& v : values)
        changed = setValue(*doc, v.section.trimmed(), v.key.trimmed(), v.value.trimmed().toUtf8()) || changed;
    return !changed || save(file, *doc);
}

QString IniFileProblem(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? QStringLiteral("%1 is a folder, not a settings file").arg(file)
                        : QStringLiteral("%1 is not a regular file (a device, pipe or socket); settings need a "
                                         "regular file")
                              .arg(file);
}

namespace {
// An existing file loaded, changed by `edit` (true when it changed anything)
// and saved then; a missing file stays missing.
template <class Edit>
bool editExisting(const QString& file, Edit edit) {
    QMutexLocker lock(&iniMutex);
    if (!QFile::exists(file))
        return true;
    std::optional<Document> doc = load(file);
    if (!doc)
        return false;
    return !edit(*doc) || save(file, *doc);
}
} // namespace

bool DeleteIniKey(const QString& file, const QString& section, const QString& key) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    return editExisting(file, [&](Document& doc) {
        QList<qsizetype> doomed;
        walk(doc, sectionName, [&](qsizetype i, bool inside) {
            const Line& line = doc.lines.at(i);
            if (inside && line.kind == LineKind::Key && sameName(line.name, keyName))
                doomed.append(i);
        });
        for (auto it = doomed.crbegin(); it != doomed.crend(); ++it)
            doc.lines.removeAt(*it);
        return !doomed.isEmpty();
    });
}

bool EraseIniSection(const QString& file, const QString& section) {
    const QString sectionName = section.trimmed();
    return editExisting(file, [&](Document& doc) {
        QList<Line> kept;
        kept.reserve(doc.lines.size());
        walk(doc, sectionName, [&](qsizetype i, bool inside) {
            if (!inside)
                kept.append(doc.lines.at(i));
        });
        if (kept.size() == doc.lines.size())
            return false;
        doc.lines = std::move(kept);
        return true;
    });
}

bool MoveIniSections(const QString& file, const QString& removed,
                     const QList<std::pair<QString, QString>>& renames) {
    for (const auto& [from, to] : renames)
        if (!validSection(to))
            return false;
    const QString removedName = removed.trimmed();
    return editExisting(file, [&](Document& doc) {
        bool changed = false;
        QList<Line> kept;
        kept.reserve(doc.lines.size());
        walk(doc, removedName, [&](qsizetype i, bool inside) {
            if (inside) {
                changed = true;
                return;
            }
            Line line = doc.lines.at(i);
            if (line.kind == LineKind::Section) {
                // Each header is renamed by its name as read, so a chain of moves never
                // moves a section twice.
                for (const auto& [from, to] : renames)
                    if (sameName(line.name, from.trimmed())) {
                        line = makeLine('[' + to.trimmed().toUtf8() + ']', line.eol);
                        changed = true;
                        break;
                    }
            }
            kept.append(std::move(line));
        });
        if (changed)
            doc.lines = std::move(kept);
        return changed;
    });
}

QStringList IniSectionNames(const QString& file) {
    QMutexLocker lock(&iniMutex);
    const std::optional<Document> doc = load(file);
    QStringList names;
    if (!doc)
        return names;
    for (const Line& line : doc->lines) {
        if (line.kind == LineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

} // namespace mirel
