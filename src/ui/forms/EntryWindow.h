#pragma once
// Tfr_EntryFormMirelNNNN: one row of a record-list form, added or edited.
// Tag: 0 untouched, 1 changed, 2 saved; the list window writes the row when
// the window ends with Tag 2.
#include "ui/common/FormTemplate.h"

#include <optional>
#include "core/forms/RecordStatements.h"

namespace mirel::forms {
class RecordList;
}

namespace mirel::ui {

class EntryFields;

class EntryWindow : public FormTemplate {
    Q_OBJECT
public:
    // Entry mode "1" adds, "2" edits the row whose key is `originalKey`.
    EntryWindow(forms::RecordList& list, const forms::RecordValues& values, bool editing, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    forms::RecordValues values() const;
    // The values when the window ended saved (Tag 2).
    std::optional<forms::RecordValues> savedValues() const;
    EntryFields* fields() const { return fields_; }

    // Save: the code checks, then the required fields; Tag 2 and close when all pass.
    void save();

protected:
    bool FormCloseQuery() override;

private:
    forms::RecordList& list_;
    EntryFields* fields_;
    int tag_ = 0;
};

} // namespace mirel::ui
