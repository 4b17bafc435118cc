/*
 * Builds one label and control per declared column, except the detail flag column, grouped by the
 * column's page number. Page 0 and below sit directly in the widget; higher pages go into a single
 * tab widget created on demand. Controls are indexed by column name in controls_, and code fields'
 * name boxes in names_. Typing reruns the form's rules through the RecordList: recompute,
 * requirements, editability and the share limit. The filling_ flag mutes every handler while
 * setValues or refreshDescriptions write values, so those writes neither emit changed nor start
 * checks. Owners call setEditing, setValues and refreshDescriptions in that order, and checkAll on
 * save.
 */
#include "ui/forms/EntryFields.h"

#include "core/base/Decimal.h"
#include "ui/common/WindowConventions.h"
#include "core/data/DataModule.h"
#include "core/forms/EntryRules.h"
#include "ui/forms/FieldControls.h"
#include "core/forms/RecordList.h"
#include "ui/lookup/LookupDialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <map>

namespace mirel::ui {

using forms::ColumnDecl;
using forms::ColumnType;

namespace {

QString columnName(const ColumnDecl& c) { return QString::fromUtf8(c.name); }
// An empty control name or caption falls back to the column name.
QString controlName(const ColumnDecl& c) { return QString::fromUtf8(*c.control ? c.control : c.name); }
QString hintOf(const ColumnDecl& c) { return QString::fromUtf8(*c.caption ? c.caption : c.name); }

// A null declaration never matches.
bool same(const ColumnDecl* a, const ColumnDecl& b) { return a && std::strcmp(a->name, b.name) == 0; }

} // namespace

EntryFields::EntryFields(forms::RecordList& list, QWidget* parent) : QWidget(parent), list_(list) {
    // Maps each page number to its form layout. Tabs are added in the order their page first
    // appears in the columns, not in page-number order.
    std::map<int, QFormLayout*> pages;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QTabWidget* tabs = nullptr;
    for (const ColumnDecl& c : list.form().columns) {
        if (std::strcmp(c.name, forms::kFlagDetail.name) == 0)
            continue;
        auto it = pages.find(c.page);
        if (it == pages.end()) {
            auto* page = new QWidget(this);
            auto* form = new QFormLayout(page);
            // A form whose columns are all on page 0 gets no tab widget at all.
            if (c.page > 0) {
                if (!tabs) {
                    tabs = new QTabWidget(this);
                    tabs->setObjectName(QStringLiteral("PageControl1"));
                    outer->addWidget(tabs);
                }
                tabs->addTab(page, QStringLiteral("Page %1").arg(c.page));
            } else {
                outer->addWidget(page);
            }
            it = pages.emplace(c.page, form).first;
        }
        auto* label = new QLabel(hintOf(c), this);
        label->setObjectName(QStringLiteral("lb_") + controlName(c));
        it->second->addRow(label, buildControl(c));
    }
}

QWidget* EntryFields::buildControl(const ColumnDecl& c) {
    const QString name = columnName(c);
    if (c.type == ColumnType::Date) {
        // Date columns only emit changed; no recompute, requirement or key rule runs for them.
        QDateEdit* d = NewDateEdit(this);
        d->setReadOnly(c.readOnly);
        MarkField(d, controlName(c), hintOf(c), c.required);
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!filling_)
                emit changed();
        });
        controls_.insert(name, d);
        return d;
    }
    auto* e = new QLineEdit(this);
    MarkField(e, controlName(c), hintOf(c), c.required);
    e->setReadOnly(c.readOnly);
    // A positive digit limit makes a text column digits-only. For width 20 and 16 digits, the
    // maximum length is 16 and the validator is [0-9]{0,16}.
    const int digits = forms::MaxDigits(list_.entryRules(), name);
    switch (c.type) {
    case ColumnType::Text:
        SetTextCase(e, c.textCase);
        if (digits > 0) {
            const int n = std::min(c.width, digits);
            e->setMaxLength(n);
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(n)), e));
        } else {
            e->setMaxLength(c.width);
        }
        break;
    case ColumnType::Number:
        MarkCurrency(e);
        e->setAlignment(Qt::AlignRight);
        // Accepts an optional minus sign, digits and thousands commas, and up to six decimal
        // places; values() strips the commas.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,6})?")), e));
        break;
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        e->setValidator(new QIntValidator(e));
        e->setAlignment(Qt::AlignRight);
        break;
    case ColumnType::Date:
        break;
    }
    connect(e, &QLineEdit::textChanged, this, [this, name, e] {
        if (filling_)
            return;
        // With a known share room, a typed amount above it is replaced by the room. If the other
        // rows hold 70, the room is 30, so typing 45 becomes "30"; that setText runs this handler
        // again, and 30 is not above 30. Text that does not parse counts as zero.
        if (shareRoom_ && list_.entryRules().shareOfHundred && name == QLatin1String(list_.entryRules().shareOfHundred) &&
            Decimal::parse(e->text().remove(QLatin1Char(',')).trimmed()).value_or(Decimal()) > *shareRoom_)
            e->setText(shareRoom_->toString()); // the field takes no more than the others leave
        recompute(name);
        emit changed();
    });
    controls_.insert(name, e);
    // Code-table columns return early with their own leave handler, so the requirement and key
    // handlers below are never connected to them.
    if (*c.codeTable)
        return buildCodeField(c, e);
    if (forms::DecidesOthers(list_.entryRules(), name))
        connect(e, &QLineEdit::editingFinished, this, [this, name] {
            if (!filling_)
                applyRequirements(name);
        });
    // The key is checked on leave for the typed key column, or for any column whose rules ask for
    // it.
    if (same(list_.typedKey(), c) || forms::ChecksKeyOnLeave(list_.entryRules(), name))
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!filling_)
                checkKey();
        });
    return e;
}

bool EntryFields::checkKey() {
    const ColumnDecl* c = list_.typedKey();
    // A form without a typed key, or whose key control is not a line edit, always passes.
    auto* key = c ? qobject_cast<QLineEdit*>(controls_.value(columnName(*c))) : nullptr;
    if (!key)
        return true;
    // In edit mode the key the row had when editing began is passed along, so the row is not
    // counted as clashing with itself.
    if (list_.checkKeyFree(*c, key->text(), editing_, originalKey_.value(columnName(*c))))
        return true;
    key->setFocus();
    return false;
}

void EntryFields::recompute(const QString& column) {
    // Only line-edit columns take the computed text, and each written edit whose text changes runs
    // its own textChanged handler in turn.
    const forms::RecordValues computed = forms::RecomputeAfterChange(list_.entryRules(), column, values());
    for (auto it = computed.cbegin(); it != computed.cend(); ++it)
        if (auto* e = qobject_cast<QLineEdit*>(controls_.value(it.key())))
            e->setText(*it);
}

void EntryFields::applyRequirements(const QString& column) {
    for (const forms::Requirement& r : forms::RequirementsAfter(list_.entryRules(), column, values())) {
        auto* e = qobject_cast<QLineEdit*>(controls_.value(r.column));
        if (!e)
            continue;
        SetFieldTag(e, r.required ? 1 : 0);
        PaintRequired(e, r.required);
        // An emptied column also loses the description in its name box, so no stale name remains.
        if (r.emptied && !e->text().isEmpty()) {
            e->clear();
            if (QLineEdit* name = names_.value(r.column))
                name->clear();
        }
    }
    // Editability is recomputed afterwards because it depends on the same values that the
    // requirements may just have cleared.
    applyEditable();
}

void EntryFields::applyEditable() {
    const forms::EntryRules& rules = list_.entryRules();
    // With no EditableWhen rules, the read-only state set from the declaration is left alone.
    if (rules.editableWhen.empty())
        return;
    const forms::RecordValues current = values();
    for (const forms::EditableWhen& w : rules.editableWhen)
        if (auto* e = qobject_cast<QLineEdit*>(controls_.value(QString::fromUtf8(w.column))))
            e->setReadOnly(!forms::Editable(rules, QString::fromUtf8(w.column), current));
}

void EntryFields::applyShare() {
    // When the list gives no room, shareRoom_ stays empty, and both this method and the clamp in
    // the text handler do nothing.
    shareRoom_ = list_.shareRoom(editing_, originalKey_);
    if (!shareRoom_)
        return;
    auto* e = qobject_cast<QLineEdit*>(controls_.value(QString::fromUtf8(list_.entryRules().shareOfHundred)));
    if (!e)
        return;
    // Nothing left: the field stays at 0 and the required check refuses it.
    const bool full = *shareRoom_ <= Decimal();
    if (full)
        e->setText(QStringLiteral("0"));
    e->setEnabled(!full);
}

QWidget* EntryFields::buildCodeField(const ColumnDecl& c, QLineEdit* edit) {
    const CodeField field = NewCodeField(this, edit, controlName(c), 120);
    names_.insert(columnName(c), field.name);
    // The lambdas keep a reference to the declaration, so the form's column list must outlive
    // these controls. The visibility check stops a hidden panel from taking focus.
    connect(edit, &QLineEdit::editingFinished, this, [this, &c, edit] { leaveCode(c, edit, isVisible()); });
    connect(field.pick, &QToolButton::clicked, this, [this, &c, edit] { pickCode(c, edit); });
    return field.box;
}

void EntryFields::leaveCode(const ColumnDecl& c, QLineEdit* edit, bool showing) {
    if (filling_)
        return;
    // An empty code is accepted here. Only requirements rerun; the name box keeps whatever it
    // showed.
    if (edit->text().trimmed().isEmpty()) {
        applyRequirements(columnName(c));
        return;
    }
    // The code must be in its table and also allowed with the other current values. Otherwise the
    // name box is left as it was, and focus returns only if the panel is showing.
    if (!list_.checkCode(c, edit->text()) || !list_.checkCodeAllowed(columnName(c), values())) {
        if (showing)
            edit->setFocus();
        return;
    }
    names_.value(columnName(c))->setText(list_.codeDescription(c, edit->text(), values()));
    applyRequirements(columnName(c));
}

void EntryFields::pickCode(const ColumnDecl& c, QLineEdit* edit) {
    // The lookup list is filtered by the list's rule for this column, given the other fields'
    // current values.
    const auto picked = PickReferenceCode(list_.dm(), QString::fromUtf8(c.codeTable), QString::fromUtf8(c.codeName),
                                          list_.codeFilter(columnName(c), values()),
                                          forms::IsRegulatorList(c), window(), forms::CodeKeyColumn(c));
    if (!picked)
        return;
    // Setting the code also runs its textChanged handler (recompute and changed), and then the
    // picked description goes into the name box.
    edit->setText(picked->sandi);
    names_.value(columnName(c))->setText(picked->keterangan);
    applyRequirements(columnName(c));
    emit changed();
}

void EntryFields::setValues(const forms::RecordValues& values) {
    // Columns missing from values get an empty string, which a date edit shows as its blank. Name
    // boxes are cleared and only refilled by refreshDescriptions.
    filling_ = true;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        const QString v = values.value(it.key());
        if (auto* d = qobject_cast<QDateEdit*>(*it)) {
            SetDateText(d, v);
        } else if (auto* e = qobject_cast<QLineEdit*>(*it)) {
            e->setText(v);
        }
    }
    for (QLineEdit* n : std::as_const(names_))
        n->clear();
    filling_ = false;
}

forms::RecordValues EntryFields::values() const {
    forms::RecordValues out;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (auto* d = qobject_cast<QDateEdit*>(*it)) {
            out.insert(it.key(), DateText(d));
        } else if (auto* e = qobject_cast<QLineEdit*>(*it)) {
            const forms::ColumnDecl* c = list_.form().findColumn(it.key().toUtf8().constData());
            QString text = e->text();
            // Amount commas are dropped, so "1,250.50" comes out as "1250.50".
            if (c && c->type == ColumnType::Number)
                text.remove(QLatin1Char(','));
            out.insert(it.key(), text);
        }
    }
    return out;
}

void EntryFields::setEditing(bool editing, const forms::RecordValues& originalKey) {
    editing_ = editing;
    originalKey_ = originalKey;
}

void EntryFields::refreshDescriptions() {
    // Muted for the whole pass, so descriptions, requirements, editability and share room are
    // applied without marking the record changed.
    filling_ = true;
    for (const ColumnDecl& c : list_.form().columns) {
        QLineEdit* name = names_.value(columnName(c));
        auto* edit = qobject_cast<QLineEdit*>(controls_.value(columnName(c)));
        if (name && edit)
            name->setText(list_.codeDescription(c, edit->text(), values()));
    }
    for (const forms::RequiredWhen& r : list_.entryRules().requiredWhen)
        applyRequirements(QString::fromUtf8(r.onColumn));
    applyEditable();
    applyShare();
    filling_ = false;
}

bool EntryFields::checkAll() {
    // The key again: leaving it may not have happened (a click on Save), and
    // an edit onto another row's key would fail in the table unseen.
    switch (list_.keyCheckOnSave()) {
    // Stops refuses the save on a taken key; Warns shows the check and still carries on.
    case forms::KeyCheckOnSave::Stops:
        if (!checkKey())
            return false;
        break;
    case forms::KeyCheckOnSave::Warns:
        checkKey();
        break;
    case forms::KeyCheckOnSave::NotAsked:
        break;
    }
    const forms::RecordValues current = values();
    for (const ColumnDecl& c : list_.form().columns) {
        auto* edit = qobject_cast<QLineEdit*>(controls_.value(columnName(c)));
        // Only code fields holding text are checked here; empty ones are left to checkSave's
        // required checks.
        if (!edit || !names_.contains(columnName(c)) || edit->text().trimmed().isEmpty())
            continue;
        if (!list_.checkCode(c, edit->text()) || !list_.checkCodeAllowed(columnName(c), current)) {
            edit->setFocus();
            return false;
        }
    }
    // The list's own save checks get the same snapshot of values and the edit mode with its
    // original key.
    return list_.checkSave(current, editing_, originalKey_);
}

} // namespace mirel::ui
