/*
 * Parses, edits and rebuilds a window's label customisation text, applies it to the window's
 * controls, and reads or upserts it in the label_form table. ApplyLabelCustomization takes a
 * parsed LabelText and returns a new LabelText holding only the keys that differ from the
 * controls' design. Its toText output is the form StoreLabelForm writes and ReadLabelForm returns.
 * Section and key names are matched case-insensitively throughout. Sections and entries keep
 * insertion order, so rebuilt text lists them as they were read or added.
 */
#include "core/common/LabelCustomization.h"

#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"

#include <QDateTime>
#include <QRegularExpression>

namespace mirel {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

LabelText LabelText::parse(const QString& text) {
    LabelText t;
    Section* current = nullptr;
    // CR LF, lone CR and lone LF endings all split lines the same way.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Blank lines and lines starting with ';' or '#' are treated as comments and skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // A line starting with '[' but lacking ']' is ignored, and the previous section stays
            // current.
            if (close <= 0)
                continue;
            const QString name = line.mid(1, close - 1).trimmed();
            // A repeated header reopens the existing section, so its keys merge into one section
            // instead of creating a duplicate.
            current = t.find(name);
            if (!current) {
                t.sections_.append(Section{name, {}});
                current = &t.sections_.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Key lines before any header are dropped, as are lines without '=' and lines whose '='
        // comes first (an empty key).
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool seen = false;
        for (Entry& e : current->entries)
            if (sameName(e.key, key)) {
                // The first occurrence wins, as the profile reader finds it first.
                seen = true;
                break;
            }
        if (!seen)
            current->entries.append(Entry{key, value});
    }
    return t;
}

LabelText::Section* LabelText::find(const QString& section) {
    for (Section& s : sections_)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

const LabelText::Section* LabelText::find(const QString& section) const {
    for (const Section& s : sections_)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

// An empty stored value counts as missing, so a line "key=" yields the default.
QString LabelText::value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (sameName(e.key, key))
                return e.value.isEmpty() ? defaultValue : e.value;
    return defaultValue;
}

void LabelText::setValue(const QString& section, const QString& key, const QString& value) {
    Section* s = find(section);
    if (!s) {
        sections_.append(Section{section, {}});
        s = &sections_.last();
    }
    // Line breaks cannot live in an ini value.
    QString v = value;
    // Each CR and each LF becomes a space before trimming, so "a\r\nb" is stored as "a  b".
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    v = v.trimmed();
    // An existing key keeps its position and original spelling and only its value changes. A new
    // key goes to the end of its section.
    for (Entry& e : s->entries)
        if (sameName(e.key, key)) {
            e.value = v;
            return;
        }
    s->entries.append(Entry{key, v});
}

QString LabelText::toText() const {
    QString out;
    for (const Section& s : sections_) {
        // A section without entries is still written as its header line.
        out += QLatin1Char('[') + s.name + QLatin1Char(']') + kCrLf;
        for (const Entry& e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + kCrLf;
    }
    return out;
}

QString TagKey(const QString& control) { return QStringLiteral("tag_") + control; }
QString HintKey(const QString& control) { return QStringLiteral("hint_") + control; }
QString GridKey(const QString& field) { return QStringLiteral("grid_") + field; }
QString WidthKey(const QString& field) { return QStringLiteral("width_") + field; }

LabelText ApplyLabelCustomization(const QString& windowName, const LabelText& stored, QList<ControlState>& controls) {
    LabelText differs;
    // Each lookup defaults to the control's current value. A missing or empty key therefore reads
    // back as unchanged and is never reported as a difference.
    auto read = [&](const QString& key, const QString& current) { return stored.value(windowName, key, current); };
    for (ControlState& c : controls) {
        switch (c.kind) {
        case ControlKind::Label: {
            const QString v = read(c.name, c.caption);
            // A blank stored caption never clears a label. Only a non-blank caption that differs
            // is applied and recorded.
            if (!IsBlank(v) && v != c.caption) {
                differs.setValue(windowName, c.name, v);
                c.caption = v;
            }
            break;
        }
        case ControlKind::Field: {
            const QString tagText = read(TagKey(c.name), QString::number(c.tag));
            bool isNumber = false;
            const int tag = tagText.toInt(&isNumber);
            // The tag changes only when the stored text is a whole number. For example, "12" over
            // tag 5 sets 12, while "x" leaves 5.
            if (!IsBlank(tagText) && isNumber && tag != c.tag) {
                differs.setValue(windowName, TagKey(c.name), tagText);
                c.tag = tag;
            }
            const QString hint = read(HintKey(c.name), c.hint);
            // The hint is blank when the stored text is whitespace, or when neither the stored
            // text nor the design gives one. The control name is used then, and this is not
            // recorded as a difference.
            if (IsBlank(hint)) {
                c.hint = c.name; // a field never goes without a display name
            } else if (hint != c.hint && hint != c.name) {
                differs.setValue(windowName, HintKey(c.name), hint);
                c.hint = hint;
            }
            break;
        }
        case ControlKind::Grid:
            // Grids with a non-zero tag are left entirely as designed.
            if (c.tag != 0)
                break;
            for (GridColumnState& col : c.columns) {
                const QString title = read(GridKey(col.field), col.title);
                if (IsBlank(title)) {
                    // A column whose title would be blank shows its field name instead, without
                    // recording a difference.
                    col.title = col.field;
                } else if (title != col.title) {
                    differs.setValue(windowName, GridKey(col.field), title);
                    col.title = title;
                }
                const QString widthText = read(WidthKey(col.field), QString::number(col.width));
                bool isNumber = false;
                const int width = widthText.toInt(&isNumber);
                if (!IsBlank(widthText) && isNumber && width != col.width) {
                    differs.setValue(windowName, WidthKey(col.field), widthText);
                    col.width = width;
                }
            }
            break;
        case ControlKind::Other:
            break;
        }
    }
    return differs;
}

std::optional<QString> ReadLabelForm(DataModule& dm, const QString& windowName, bool loadedOnly) {
    // Without an open connection nothing is queried and the result is the same as when no row
    // exists.
    if (!dm.isConnected())
        return std::nullopt;
    // The loaded condition is put before the name test only when loadedOnly is set.
    db::Result r = dm.con().query(QStringLiteral("SELECT file_label FROM ") + dm.qualified(QStringLiteral("label_form")) +
                                  QStringLiteral(" WHERE ") +
                                  (loadedOnly ? QStringLiteral("loaded='Y' AND ") : QString()) +
                                  QStringLiteral("nama_form=") + QuoteSql(windowName));
    // Only the first row read is returned if several rows match.
    if (!r.next())
        return std::nullopt;
    return r.text(0);
}

bool StoreLabelForm(DataModule& dm, const QString& windowName, const QString& text) {
    if (!dm.isConnected())
        return false;
    // One quoted timestamp is used for both the insert and the update branch, so either path
    // stores the same value.
    const QString now = QuoteSql(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const QString t = QuoteSql(text);
    return ExecSql(dm, QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("label_form")) +
                           QStringLiteral(" (nama_form,file_label,user,waktu) VALUES (") + QuoteSql(windowName) +
                           QLatin1Char(',') + t + QLatin1Char(',') + QuoteSql(dm.session().UserLogin) +
                           QLatin1Char(',') + now + QStringLiteral(") ON DUPLICATE KEY UPDATE file_label=") + t +
                           QStringLiteral(", waktu=") + now);
}

} // namespace mirel
