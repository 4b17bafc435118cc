#pragma once
// A window's stored customisation of captions, field tags, display names and grid
// column titles: table `label_form`, one row per window, holding ini text with one
// section named after the window. The text is parsed and built in memory; nothing
// else reads it, so no work files are written.
#include <QList>
#include <QString>
#include <optional>

namespace mirel {

class DataModule;

// Ini text as `label_form.file_label` holds it: sections and keys in their order,
// names matched case-insensitively, values trimmed, written back as
// "[section]" CR LF "key=value" CR LF ...
class LabelText {
public:
    static LabelText parse(const QString& text);

    // The value, or defaultValue when the key is missing or its value is empty.
    QString value(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool isEmpty() const { return sections_.isEmpty(); }
    QString toText() const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    Section* find(const QString& section);
    const Section* find(const QString& section) const;
    QList<Section> sections_;
};

// Keys of the customisation text.
QString TagKey(const QString& control);    // "tag_" + control name
QString HintKey(const QString& control);   // "hint_" + control name
QString GridKey(const QString& field);     // "grid_" + column field name
QString WidthKey(const QString& field);    // "width_" + column field name

// What the customisation sees of a window's controls, in component order.
enum class ControlKind {
    Label, // key = its name, value = caption
    Field, // tag_ and hint_ keys
    Grid,  // grid_ and width_ keys per column, only for grids with tag 0
    Other,
};

struct GridColumnState {
    QString field;
    QString title;
    int width = 0;
};

struct ControlState {
    QString name;
    ControlKind kind = ControlKind::Other;
    QString caption; // labels
    int tag = 0;     // fields and grids
    QString hint;    // fields
    QList<GridColumnState> columns;
};

// Applies the window's section of `stored` to the controls. Returns the keys that
// differ from what the controls had (the window's design), in the same text form;
// empty when nothing differs. A field left without a display name gets its own name.
LabelText ApplyLabelCustomization(const QString& windowName, const LabelText& stored, QList<ControlState>& controls);

// `file_label` of the window's row (only a row with loaded = "Y" when loadedOnly);
// nullopt when there is none or no open connection.
std::optional<QString> ReadLabelForm(DataModule& dm, const QString& windowName, bool loadedOnly);

// Upserts the window's row with the text, the current user and the clock's time;
// `loaded` is left as it is. Goes through ExecSql: a failure is logged, never thrown.
bool StoreLabelForm(DataModule& dm, const QString& windowName, const QString& text);

} // namespace mirel
