#pragma once
#include "ui/lookup/LookupWindow.h"
#include "core/lookup/ReferencePicker.h"

#include <optional>

class QPushButton;

namespace mirel::ui {

// `Tfr_MasterRefMIREL`, "Master Referensi MIREL": picks a code of a reference
// table. Status 2 = a row was picked (picked() holds it).
class MasterRefWindow final : public LookupWindow {
    Q_OBJECT
public:
    MasterRefWindow(DataModule& dm, const ReferenceSource& source, QWidget* parent = nullptr);

    int status() const { return status_; }
    std::optional<ReferenceRow> picked() const { return picked_; }

    // "Pilih" and a double click.
    void pick();

protected:
    bool lookupKey(QObject* watched, QKeyEvent* key) override;

private:
    void reload();
    void moveRow(int step);

    ReferenceSource source_;
    QList<ReferenceRow> rows_;
    int status_ = 0;
    std::optional<ReferenceRow> picked_;
    QPushButton* pilih_;
    QPushButton* close_;
};

} // namespace mirel::ui
