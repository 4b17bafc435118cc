#pragma once
// Tfr_SettingKoneksi: edits one connection entry KONEKSI_nn. Status 0 untouched,
// 1 changed, 2 saved (the caller then writes form() to the settings file).
#include "core/app/ConnectionSetting.h"
#include "ui/common/FormTemplate.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mirel::ui {

class ConnectionSettingWindow final : public FormTemplate {
    Q_OBJECT
public:
    ConnectionSettingWindow(DataModule& dm, int index, QWidget* parent = nullptr);

    int status() const { return status_; }
    ConnectionForm form() const;
    // The form when the window ended saved (Status 2).
    std::optional<ConnectionForm> savedForm() const;
    void setForm(const ConnectionForm& form);

    QLineEdit* field(const QString& name) const;
    QPushButton* testButton() const { return test_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool FormCloseQuery() override;

private:
    QLineEdit* addField(const QString& name, const QString& hint, bool masked = false);

    int index_;
    int status_ = 0;
    QCheckBox* testConnection_;
    QCheckBox* online_;
    QPushButton* test_;
    QPushButton* save_;
    QPushButton* cancel_;
};

} // namespace mirel::ui
