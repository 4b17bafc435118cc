#pragma once
// Tfr_FormMirel0000: the reporting bank's master record in three tabs. The
// window only shows and gathers the row; loading, defaults, checks and the
// save are in core/forms/BasicInformation.h. Tag 0 untouched, 1 changed, 2 saved.
#include "ui/common/FormTemplate.h"

#include <optional>
#include "core/forms/BasicInformation.h"

#include <QHash>
#include <memory>

class QLineEdit;

namespace mirel::forms {
class RecordList;
}

namespace mirel::ui {

class Form0000Window : public FormTemplate {
    Q_OBJECT
public:
    // `reportKind` 3 makes the audit fields required.
    Form0000Window(DataModule& dm, const forms::BasicInformation& row, int reportKind, QWidget* parent = nullptr);
    ~Form0000Window() override;

    int tag() const { return tag_; }
    forms::RecordValues values() const;
    // The values when the window ended saved (Tag 2).
    std::optional<forms::RecordValues> savedValues() const;
    QWidget* control(const QString& column) const { return controls_.value(column); }

    // Save: the required fields; Tag 2 and close when they are filled.
    void save();

protected:
    bool FormCloseQuery() override;

private:
    QWidget* build(const QString& column);
    QWidget* codeField(const forms::ColumnDecl& c, QLineEdit* edit);
    void leaveCode(const forms::ColumnDecl& c, QLineEdit* edit);
    void setValues(const forms::RecordValues& values);
    void changed();

    std::unique_ptr<forms::RecordList> checks_;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QLineEdit*> names_;
    QLineEdit* sandiBank_;
    int reportKind_;
    int tag_ = 0;
    bool filling_ = false;
};

// Loads the row, shows the window and saves on Tag 2 (the main window's Form 0000 button).
void OpenForm0000(DataModule& dm, int reportKind, const QString& institutionCode, QWidget* parent);

} // namespace mirel::ui
