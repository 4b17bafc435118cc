#pragma once
// The controls of a form's columns, built from its declaration, for the entry
// window and the in-window group panels alike: a label and an edit per
// column (pages when the declaration has them), code fields with their lookup
// button and name box, dates, amounts, identity numbers; values in and out as
// RecordValues. Checks run through the form's RecordList.
#include "core/base/Decimal.h"
#include "core/forms/RecordStatements.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QLineEdit;
class QDateEdit;

namespace mirel::forms {
class RecordList;
}

namespace mirel::ui {

class EntryFields : public QWidget {
    Q_OBJECT
public:
    EntryFields(forms::RecordList& list, QWidget* parent = nullptr);

    void setValues(const forms::RecordValues& values);
    forms::RecordValues values() const;
    // Edit mode: the key check ignores the row's key as the edit began.
    void setEditing(bool editing, const forms::RecordValues& originalKey = {});
    // Fills every code's name box (the exit handler of each code field).
    void refreshDescriptions();
    // The checks on save: every code known; false leaves the focus on the first bad code.
    bool checkAll();
    QWidget* control(const QString& column) const { return controls_.value(column); }

signals:
    void changed();

private:
    QWidget* buildControl(const forms::ColumnDecl& c);
    QWidget* buildCodeField(const forms::ColumnDecl& c, QLineEdit* edit);
    void leaveCode(const forms::ColumnDecl& c, QLineEdit* edit, bool showing);
    // The typed key free (else "<hint> sudah ada...!" and the focus on it);
    // in edit mode the row's own key does not count.
    bool checkKey();
    void pickCode(const forms::ColumnDecl& c, QLineEdit* edit);
    // The form's rules after a field changed or was set.
    void recompute(const QString& column);
    void applyRequirements(const QString& column);
    // Read-only or not, as the columns' EditableWhen rules say.
    void applyEditable();
    // The share column's room (what the other rows leave of 100).
    void applyShare();

    forms::RecordList& list_;
    QHash<QString, QWidget*> controls_;    // column -> edit
    QHash<QString, QLineEdit*> names_;     // column -> name box of a code field
    bool editing_ = false;
    forms::RecordValues originalKey_;
    bool filling_ = false;
    std::optional<Decimal> shareRoom_;
};

} // namespace mirel::ui
