#pragma once
// `Tfr_DaftarBackupMIREL`, "Daftar Backup MIREL": the archive list the two
// restores pick from. Status 2 = an archive was chosen (chosen() holds it).
#include "core/archive/BackupLog.h"
#include "ui/lookup/LookupWindow.h"

#include <optional>

class QPushButton;

namespace mirel::ui {

class DaftarBackupWindow final : public LookupWindow {
    Q_OBJECT
public:
    explicit DaftarBackupWindow(DataModule& dm, QWidget* parent = nullptr);

    int status() const { return status_; }
    std::optional<ArchiveEntry> chosen() const { return chosen_; }

    // "Pilih" and a double click: the current row, when the list has one.
    void choose();

protected:
    bool lookupKey(QObject* watched, QKeyEvent* key) override;

private:
    void reload();

    QList<ArchiveEntry> rows_;
    int status_ = 0;
    std::optional<ArchiveEntry> chosen_;
    QPushButton* search_;
    QPushButton* pilih_;
    QPushButton* close_;
};

// Opens the list modally; the chosen archive, or none when it was closed.
std::optional<ArchiveEntry> ChooseArchive(DataModule& dm, QWidget* parent);

} // namespace mirel::ui
