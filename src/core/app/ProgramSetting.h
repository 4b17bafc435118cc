#pragma once
// Tfr_ProgramSetting's rules: the grid colours and update fields it edits and
// saves, and the connection entries it lists, adds, edits and deletes.
#include "core/app/ConnectionSetting.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirel {

class Prompter;
struct Session;

// The fields Save writes; colours as colour numbers.
struct ProgramSettingFields {
    qint64 colorGridOddFront = 0;
    qint64 colorGridOddBg = 0;
    qint64 colorGridSelectedFront = 0;
    qint64 colorGridSelectedBg = 0;
    qint64 colorGridMinFront = 0;
    qint64 colorGridMaxFront = 0;
    QString colorGridRow;
    QString domain;    // nm_domain: WebHost
    QString fileSetup; // nm_file_setup: FileSetup
    QString version;   // nm_versi: the program's version, shown only
    QString ipSms;     // nm_ip_sms: ServerPusat
};

// At opening: the colours from the session, the rest from the settings file.
ProgramSettingFields ReadProgramSettingFields(const Session& session);

// "Save": the colours, WebHost, FileSetup and ServerPusat in one rewrite, the
// session's colours read back (windows created later use them), then
// "update.ini". False after a warning when ColorGridRow is not a whole number or
// a file cannot be written; a refused settings file is left as it was.
bool SaveProgramSettingFields(Prompter& prompter, Session& session, const ProgramSettingFields& fields);

// The ColorGridRow key filter: whether `key` typed at `position` into `text` (the
// text without any selection the key replaces) is taken. Backspace, digits, one
// decimal separator and one "-", that only at the first position.
bool GridRowKeyAccepted(const QString& text, int position, QChar key, QChar decimalSeparator);

// The entries of cb_backup_db: row r is section KONEKSI_(r+1). Entries are written
// the moment New, Edit or Delete completes.
class ProgramConnections {
public:
    // The names of KONEKSI_01 up to Configuration/MaxKoneksi ("KONEKSI_01 Empty"
    // for a blank first entry).
    explicit ProgramConnections(QString iniFile);

    const QStringList& names() const { return names_; }
    // What the details of the selected row show.
    ConnectionEntry details(int row) const;

    // "New" fills the row after the last (the placeholder counts); false after a
    // warning when every section the login lists is taken.
    int newRow() const { return int(names_.size()); }
    bool mayAdd(Prompter& prompter) const;
    ConnectionForm newForm() const { return NewConnectionForm(iniFile_, newRow()); }
    ConnectionForm editForm(int row) const { return ReadConnectionForm(iniFile_, row); }

    // Writes what the entry window saved (an edit keeps the stored user and
    // password for blank fields) and lists the name at its row; the row to select,
    // none after a warning when the file refused it.
    std::optional<int> store(Prompter& prompter, int row, const ConnectionForm& saved, bool isNew);
    // "Delete": asks, then removes the entry, the later ones moving up; the row to
    // select, none when nothing was deleted.
    std::optional<int> remove(Prompter& prompter, int row);

private:
    QString iniFile_;
    QStringList names_;
};

} // namespace mirel
