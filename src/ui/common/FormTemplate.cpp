/*
 * Implements the base dialog every window derives from. components() walks the child widgets depth
 * first and stops at composite controls; roleOf sorts each widget into a Role. FormCreate, the
 * customisation code, the required-field painting and Cek_Validasi all work from that list. The
 * stored label_form text is read at creation and applied through ApplyLabelCustomization to
 * captions, tags, hints and grid columns. The right-click path writes that text back. Enter,
 * Escape and closing are routed through keyPressEvent and reject.
 */
#include "ui/common/FormTemplate.h"

#include "core/common/FieldValidation.h"
#include "core/common/GridColours.h"
#include "core/common/LabelCustomization.h"
#include "core/common/ProcessFormats.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "ui/common/ScreenFit.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace mirel::ui {

namespace {

// The sorts of control the template tells apart; roleOf decides them from the widget class and the
// KindProperty marker.
enum class Role { Label, Edit, Memo, Currency, DatePicker, Lookup, Combo, Grid, Other };

bool hasKind(const QWidget* w, const char* kind) {
    return w->property(KindProperty).toString() == QLatin1String(kind);
}

// Order matters. QDateTimeEdit is a QAbstractSpinBox, so it is tested before the spin-box case. A
// QLineEdit marked "currency" and any other spin box both count as amounts.
Role roleOf(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w))
        return Role::Label;
    if (qobject_cast<const QLineEdit*>(w))
        return hasKind(w, "currency") ? Role::Currency : Role::Edit;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return Role::Memo;
    if (qobject_cast<const QDateTimeEdit*>(w))
        return Role::DatePicker;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return Role::Currency;
    if (qobject_cast<const QComboBox*>(w))
        return hasKind(w, "lookup") ? Role::Lookup : Role::Combo;
    if (qobject_cast<const QAbstractItemView*>(w))
        return Role::Grid;
    return Role::Other;
}

// Controls whose inner widgets are not components of their own.
bool isComposite(const QWidget* w) {
    // Labels and unknown widgets are walked into; the inner parts of other controls, such as a
    // combo box's line edit, are never listed.
    const Role r = roleOf(w);
    return r != Role::Other && r != Role::Label;
}

// A child window is skipped with its whole subtree; a composite control is listed but not entered.
void collect(const QWidget* parent, QList<QWidget*>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        out << w;
        if (!isComposite(w))
            collect(w, out);
    }
}

QHeaderView* gridHeader(QWidget* w) {
    if (auto* t = qobject_cast<QTableView*>(w))
        return t->horizontalHeader();
    if (auto* t = qobject_cast<QTreeView*>(w))
        return t->header();
    return nullptr;
}

// One state per model column. The field is the header's UserRole data when set, else the title,
// and the width is the header's section size. The list is empty without a model or header, e.g.
// for a QListView.
QList<GridColumnState> gridColumns(QWidget* w) {
    QList<GridColumnState> cols;
    auto* view = qobject_cast<QAbstractItemView*>(w);
    QHeaderView* header = gridHeader(w);
    if (!view || !view->model() || !header)
        return cols;
    const QAbstractItemModel* m = view->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString title = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant field = m->headerData(c, Qt::Horizontal, Qt::UserRole);
        cols << GridColumnState{field.isValid() ? field.toString() : title, title, header->sectionSize(c)};
    }
    return cols;
}

// Titles and widths are matched by position, only as far as both lists reach, and set only where
// they differ.
void setGridColumns(QWidget* w, const QList<GridColumnState>& cols) {
    auto* view = qobject_cast<QAbstractItemView*>(w);
    QHeaderView* header = gridHeader(w);
    if (!view || !view->model() || !header)
        return;
    for (int c = 0; c < cols.size() && c < view->model()->columnCount(); ++c) {
        if (view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() != cols[c].title)
            view->model()->setHeaderData(c, Qt::Horizontal, cols[c].title, Qt::DisplayRole);
        if (header->sectionSize(c) != cols[c].width)
            header->resizeSection(c, cols[c].width);
    }
}

// Only these roles carry a tag and hint in the stored text; memos, dates and plain combos do not.
bool takesCustomization(Role r) { return r == Role::Edit || r == Role::Currency || r == Role::Lookup; }

// Packs the control's current value into the form CheckRequiredFields judges. Which value member
// is set depends on the role; the hint is always set.
RequiredField requiredField(QWidget* w, Role role) {
    RequiredField f;
    f.hint = FieldHint(w);
    switch (role) {
    case Role::Edit:
        f.kind = RequiredFieldKind::Edit;
        f.text = static_cast<QLineEdit*>(w)->text();
        break;
    case Role::Memo:
        f.kind = RequiredFieldKind::Memo;
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            f.text = p->toPlainText();
        else
            f.text = static_cast<QTextEdit*>(w)->toPlainText();
        break;
    case Role::Currency: {
        f.kind = RequiredFieldKind::Currency;
        QString text;
        // Thousands separators are dropped before parsing, e.g. "1,250.50" becomes "1250.50"; text
        // that does not parse gives a default Decimal.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text().remove(QLatin1Char(','));
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            text = QString::number(d->value(), 'f', d->decimals());
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            text = QString::number(s->value());
        f.amount = Decimal::parse(text).value_or(Decimal());
        break;
    }
    case Role::DatePicker:
        f.kind = RequiredFieldKind::DatePicker;
        f.date = static_cast<QDateTimeEdit*>(w)->date();
        break;
    case Role::Lookup: {
        f.kind = RequiredFieldKind::Lookup;
        auto* c = static_cast<QComboBox*>(w);
        const QVariant key = c->currentData();
        // A lookup counts as chosen when an item is selected and its data is not empty, or, for an
        // item without data, its text is not empty.
        f.hasKey = c->currentIndex() >= 0 &&
                   (key.isValid() ? !key.toString().isEmpty() : !c->currentText().isEmpty());
        break;
    }
    default:
        break;
    }
    return f;
}

} // namespace

FormTemplate::FormTemplate(DataModule& dm, const QString& name, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(name);
}

QList<QWidget*> FormTemplate::components() const {
    QList<QWidget*> out;
    collect(this, out);
    return out;
}

void FormTemplate::FormCreate() {
    ApplyProgramFormats();
    LoadGridColours(dm_.session());
    for (QWidget* w : components()) {
        // Labels get the right-click filter here; other controls get it only through
        // attachCustomization.
        if (roleOf(w) == Role::Label)
            w->installEventFilter(this);
        if (auto* d = qobject_cast<QDateEdit*>(w))
            d->setDisplayFormat(QString::fromLatin1(PickerDateFormat));
        // Enter is handled by the template: a button takes it only when it is the
        // default one or has the focus.
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
    }
    // Runs after the loop, once formats are set, and before the window is fitted to the screen.
    applyStoredCustomization();
    // Only a top-level window is fitted; an embedded one is sized by its container.
    if (isWindow())
        KeepWithinScreen(this);
}

// A database error reads as "not an administrator", so customisation is simply not offered.
bool FormTemplate::currentUserIsAdmin() {
    try {
        return IsAdminUser(dm_, dm_.session().UserLogin);
    } catch (const db::DbError&) {
        return false; // already in the error file
    }
}

// Builds a ControlState for each named label, field and grid, keeping the states in step with the
// widgets list. ApplyLabelCustomization rewrites those states, and they are then pushed back to
// the widgets by index. Unnamed controls cannot be matched, so they are skipped.
void FormTemplate::applyStoredCustomization() {
    std::optional<QString> stored;
    try {
        stored = ReadLabelForm(dm_, objectName(), true);
    } catch (const db::DbError&) {
        return; // recorded by the connection; the window keeps its design
    }
    // With no stored text, the window keeps its designed captions.
    if (!stored)
        return;
    QList<QWidget*> widgets;
    QList<ControlState> states;
    for (QWidget* w : components()) {
        if (w->objectName().isEmpty())
            continue;
        const Role role = roleOf(w);
        ControlState s;
        s.name = w->objectName();
        if (role == Role::Label) {
            s.kind = ControlKind::Label;
            s.caption = static_cast<QLabel*>(w)->text();
        } else if (takesCustomization(role)) {
            s.kind = ControlKind::Field;
            s.tag = FieldTag(w);
            s.hint = FieldHint(w);
        } else if (role == Role::Grid) {
            s.kind = ControlKind::Grid;
            s.tag = FieldTag(w);
            s.columns = gridColumns(w);
        } else {
            continue;
        }
        widgets << w;
        states << s;
    }
    // states is rewritten in place, so index i still belongs to widgets[i] below.
    const LabelText differs = ApplyLabelCustomization(objectName(), LabelText::parse(*stored), states);
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        const ControlState& s = states[i];
        switch (s.kind) {
        case ControlKind::Label:
            if (static_cast<QLabel*>(w)->text() != s.caption)
                static_cast<QLabel*>(w)->setText(s.caption);
            break;
        case ControlKind::Field:
            SetFieldTag(w, s.tag);
            SetFieldHint(w, s.hint);
            break;
        case ControlKind::Grid:
            setGridColumns(w, s.columns);
            break;
        case ControlKind::Other:
            break;
        }
    }
    // An administrator's opening prunes the stored text to what still differs.
    if (!differs.isEmpty() && currentUserIsAdmin())
        StoreLabelForm(dm_, objectName(), differs.toText());
}

// Tag 1 marks a required field; every other tag is painted with false.
void FormTemplate::paintRequiredFields() {
    for (QWidget* w : components()) {
        const Role r = roleOf(w);
        if (r == Role::Edit || r == Role::Memo || r == Role::Currency || r == Role::Combo || r == Role::Lookup)
            PaintRequired(w, FieldTag(w) == 1);
    }
}

// Collects the tag-1 edits, memos, amounts, dates and lookups; plain combos and grids are not
// checked. CheckRequiredFields judges them against the session's system date. Each failing field
// is painted and focused in turn, so with failures at 0 and 2 the focus ends on field 2.
bool FormTemplate::Cek_Validasi() {
    QList<QWidget*> widgets;
    QList<RequiredField> fields;
    for (QWidget* w : components()) {
        const Role r = roleOf(w);
        if (FieldTag(w) != 1 || r == Role::Label || r == Role::Combo || r == Role::Grid || r == Role::Other)
            continue;
        widgets << w;
        fields << requiredField(w, r);
    }
    const ValidationResult result = CheckRequiredFields(fields, dm_.session().TanggalSistem);
    // result.failing holds indices into fields, which line up with widgets.
    for (int i : result.failing) {
        QWidget* w = widgets[i];
        PaintRequired(w, true);
        if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            w->setFocus(Qt::OtherFocusReason);
    }
    if (result.ok())
        return true;
    ShowMessageKind(dm_.prompter(), 2, result.message);
    return false;
}

void FormTemplate::attachCustomization(QWidget* control) {
    control->installEventFilter(this);
    // Clicks on a grid land on its viewport and its header's viewport, not on the view, so those
    // get the filter too; eventFilter climbs back to the grid.
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        view->viewport()->installEventFilter(this);
        if (QHeaderView* h = gridHeader(control))
            h->viewport()->installEventFilter(this);
    }
}

// Reads the stored text, edits only this control's entries, applies them to the widget and writes
// the whole text back.
void FormTemplate::customizeControl(QWidget* control) {
    const Role role = roleOf(control);
    if (role != Role::Label && !takesCustomization(role) && role != Role::Grid)
        return; // the window's background: nothing to ask
    const QString window = objectName();
    const QString name = control->objectName();
    Prompter& p = dm_.prompter();
    LabelText text;
    try {
        if (const auto stored = ReadLabelForm(dm_, window, false))
            text = LabelText::parse(*stored);
    } catch (const db::DbError&) {
        return;
    }
    // A cancelled box keeps the current value, as an input box returns its default.
    auto ask = [&](const char* title, const char* prompt, const QString& current) {
        return p.inputText(QString::fromLatin1(title), QString::fromLatin1(prompt), current).value_or(current);
    };
    if (role == Role::Label) {
        auto* label = static_cast<QLabel*>(control);
        const QString caption = ask("Change Caption", "Caption ", label->text());
        text.setValue(window, name, caption);
        label->setText(caption);
        // A tag-1 label also has its caption saved as a system parameter under the label's name.
        if (FieldTag(label) == 1)
            SetSysParameter(dm_, QString(), name, caption);
    } else if (role == Role::Grid) {
        auto* view = static_cast<QAbstractItemView*>(control);
        QList<GridColumnState> cols = gridColumns(control);
        // One caption box per column, keyed by the column's field, so a five-column grid asks five
        // times.
        for (int c = 0; c < cols.size(); ++c) {
            cols[c].title = ask("Change Caption", "Caption ", cols[c].title);
            text.setValue(window, GridKey(cols[c].field), cols[c].title);
            view->model()->setHeaderData(c, Qt::Horizontal, cols[c].title, Qt::DisplayRole);
        }
    } else {
        const QString tagText = ask("Change Tag", "Tag ", QString::number(FieldTag(control)));
        text.setValue(window, TagKey(name), tagText);
        bool ok = false;
        // A tag that does not parse as a number is stored as typed but leaves the control's tag
        // unchanged.
        const int tag = tagText.trimmed().toInt(&ok);
        if (ok)
            SetFieldTag(control, tag);
        const QString hint = ask("Change Hint", "Hint ", FieldHint(control));
        text.setValue(window, HintKey(name), hint);
        SetFieldHint(control, hint);
        // Repainted so a tag changed to or from 1 shows at once.
        paintRequiredFields();
    }
    // Written even when every box was cancelled, since a cancelled box returns the current value.
    StoreLabelForm(dm_, window, text.toText());
}

void FormTemplate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame is known now: the window with its frame stays on the screen.
    if (isWindow() && !event->spontaneous())
        KeepWithinScreen(this);
    // Repainted on every show, so tags set after FormCreate are reflected.
    paintRequiredFields();
}

// Enter, with no modifier except keypad or Shift, clicks the focused enabled button. Failing that
// it clicks this window's visible default button, and failing that it moves to the next field.
// Escape without modifiers goes through reject, so FormCloseQuery is asked.
void FormTemplate::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        for (QPushButton* b : findChildren<QPushButton*>()) {
            // b->window() == this keeps out buttons found inside child windows.
            if (b->isDefault() && b->isVisible() && b->window() == this) {
                if (b->isEnabled())
                    b->click();
                // A disabled default button still takes Enter, so the focus does not move.
                return;
            }
        }
        focusNextChild();
        return;
    }
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FormTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A grid's viewport or header stands for the grid.
        while (w && w != this && roleOf(w) == Role::Other && !qobject_cast<QAbstractItemView*>(w))
            w = w->parentWidget();
        // A header reached on the way stands for its view.
        if (auto* h = qobject_cast<QHeaderView*>(w))
            w = h->parentWidget();
        // Returns true for an administrator, so the control does not also act on the click.
        if (w && w != this && currentUserIsAdmin()) {
            customizeControl(w);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormTemplate::reject() {
    if (FormCloseQuery())
        QDialog::reject();
}

} // namespace mirel::ui
