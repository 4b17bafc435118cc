/*
 * Backs the program settings window. It reads, validates and writes the grid colours and update
 * fields, filters keys typed into the row field, and keeps the connection list in step with the
 * settings file. ProgramConnections holds the file path and the listed names. store and remove
 * write the file first and change names_ only when that write succeeds, so a refused write leaves
 * the list as it was. Every failed write warns through refused.
 */
#include "core/app/ProgramSetting.h"

#include "core/base/Prompter.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/common/GridColours.h"
#include "core/data/Session.h"
#include "core/data/Settings.h"

#include <algorithm>
#include <utility>

namespace mirel {

namespace {
// Warns that the file could not be written and returns false, so Save can return it directly.
bool refused(Prompter& prompter, const QString& file) {
    ShowMessageKind(prompter, 2,
                    QStringLiteral("Maaf, setting tidak dapat disimpan ke file ") + file +
                        QStringLiteral("...!"));
    return false;
}

// Blank reads as the default; anything else must be a whole number, as the grids
// read it.
bool wholeOrBlank(const QString& text) {
    if (IsBlank(text))
        return true;
    bool ok = false;
    // Trimmed before parsing, so "3" and " 3 " pass while "2.5" fails.
    text.trimmed().toLongLong(&ok);
    return ok;
}
} // namespace

ProgramSettingFields ReadProgramSettingFields(const Session& s) {
    ProgramSettingFields f;
    f.colorGridOddFront = s.ColorGridOddFront;
    f.colorGridOddBg = s.ColorGridOddBg;
    f.colorGridSelectedFront = s.ColorGridSelectedFront;
    f.colorGridSelectedBg = s.ColorGridSelectedBg;
    f.colorGridMinFront = s.ColorGridMinFront;
    f.colorGridMaxFront = s.ColorGridMaxFront;
    f.colorGridRow = QString::number(s.ColorGridRow);
    f.version = GetAppVersion();
    f.domain = ReadSetting(s.FileIni, config::WebHost);
    f.fileSetup = ReadSetting(s.FileIni, config::FileSetup);
    f.ipSms = ReadSetting(s.FileIni, config::ServerPusat);
    return f;
}

bool SaveProgramSettingFields(Prompter& prompter, Session& session, const ProgramSettingFields& f) {
    if (!wholeOrBlank(f.colorGridRow)) {
        ShowMessageKind(prompter, 2, QStringLiteral("Setiap ... Baris harus diisi bilangan bulat...!"));
        return false;
    }
    // Colours are stored as decimal colour numbers.
    auto colour = [](const Setting& s, qint64 number) { return SettingValue{s, QString::number(number)}; };
    const QList<SettingValue> values{
        colour(config::ColorGridOddFront, f.colorGridOddFront),
        colour(config::ColorGridOddBg, f.colorGridOddBg),
        SettingValue{config::ColorGridRow, f.colorGridRow.trimmed()},
        colour(config::ColorGridSelectedFront, f.colorGridSelectedFront),
        colour(config::ColorGridSelectedBg, f.colorGridSelectedBg),
        colour(config::ColorGridMinFront, f.colorGridMinFront),
        colour(config::ColorGridMaxFront, f.colorGridMaxFront),
        SettingValue{config::WebHost, f.domain},
        SettingValue{config::FileSetup, f.fileSetup},
        SettingValue{config::ServerPusat, f.ipSms},
    };
    if (!WriteSettings(session.FileIni, values))
        return refused(prompter, session.FileIni);
    // The session's colours are reloaded only after the settings file has accepted the new ones.
    LoadGridColours(session);

    const QString updateIni = UpdateIniPath(session.FolderAplikasi);
    // update.ini gets the setup file name, a file count of one and the program version; a failure
    // here still leaves the settings file written.
    if (!WriteSettings(updateIni, {{setupinfo::FirstFile, f.fileSetup},
                                   {setupinfo::JumlahFiles, QStringLiteral("1")},
                                   {setupinfo::Version, f.version}}))
        return refused(prompter, updateIni);
    return true;
}

bool GridRowKeyAccepted(const QString& text, int position, QChar key, QChar decimalSeparator) {
    // QChar(8) is backspace. With text "12", '-' is taken at position 0 but refused at position 2;
    // a second separator after "1,5" is refused.
    if (key == QChar(8) || key.isDigit())
        return true;
    if (key == QLatin1Char('-'))
        return position == 0 && !text.contains(key);
    if (key == decimalSeparator)
        return !text.contains(key);
    return false;
}

ProgramConnections::ProgramConnections(QString iniFile) : iniFile_(std::move(iniFile)) {
    // Only as many as the login lists.
    const qint64 count =
        std::clamp<qint64>(ReadNumberSetting(iniFile_, config::MaxKoneksi), 0, MaxConnectionEntries);
    // A negative MaxKoneksi becomes 0, and one above MaxConnectionEntries becomes that limit,
    // before the names are read.
    names_ = ConnectionNames(iniFile_, false, int(count));
}

ConnectionEntry ProgramConnections::details(int row) const {
    return ReadConnectionEntry(iniFile_, row);
}

bool ProgramConnections::mayAdd(Prompter& prompter) const {
    // newRow is the list's size, so a list already holding MaxConnectionEntries names refuses New.
    if (newRow() < MaxConnectionEntries)
        return true;
    ShowMessageKind(
        prompter, 2,
        QStringLiteral("Maaf, koneksi sudah berjumlah maksimal %1...!").arg(MaxConnectionEntries));
    return false;
}

std::optional<int> ProgramConnections::store(Prompter& prompter, int row, const ConnectionForm& saved,
                                             bool isNew) {
    if (!WriteConnectionEntry(iniFile_, row, saved.entry, !isNew)) {
        refused(prompter, iniFile_);
        return std::nullopt;
    }
    if (isNew)
        names_.insert(std::min<qsizetype>(row, names_.size()), saved.entry.name);
    else
        names_[row] = saved.entry.name;
    return row;
}

std::optional<int> ProgramConnections::remove(Prompter& prompter, int row) {
    if (row < 0 || row >= names_.size())
        return std::nullopt;
    if (!ShowMessageKind(prompter, 3,
                         QStringLiteral("Yakin menghapus koneksi ") + names_.at(row) + QStringLiteral(" ?")))
        return std::nullopt;
    if (!RemoveConnectionEntry(iniFile_, row)) {
        refused(prompter, iniFile_);
        return std::nullopt;
    }
    names_.removeAt(row);
    // Deleting the last entry puts the placeholder back, so the list is never left empty.
    if (names_.isEmpty())
        names_ << QString::fromLatin1(EmptyConnectionName);
    // Selects the row above the deleted one, or row 0 when the first row was removed.
    return std::max(row - 1, 0);
}

} // namespace mirel
