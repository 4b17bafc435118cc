#pragma once
#include <QString>
#include <optional>
class QWidget;
namespace mirel { class DataModule; }
namespace mirel::ui {
struct PickedCode { QString sandi; QString keterangan; };
// Tfr_MasterRefMIREL over `table` of the working database (bare name; the session's NamaDatabase is prefixed),
// showing `descriptionColumn`. `preFilter` is a WHERE clause built by the caller with quoted values, or empty.
// `hasIdAndSelectable` false = FIELDID and FIELDSELECT are "1" (office lists from app_kode_kantor).
// `codeColumn` is FIELD1: the office code `sandi_kantor` when a form's office table is the list.
std::optional<PickedCode> PickReferenceCode(DataModule& dm, const QString& table, const QString& descriptionColumn,
                                            const QString& preFilter = {}, bool hasIdAndSelectable = true,
                                            QWidget* parent = nullptr, const QString& codeColumn = QStringLiteral("sandi"));
// Tfr_DaftarPerkiraan; the picked kode_perk, or nullopt.
std::optional<QString> PickAccount(DataModule& dm, QWidget* parent = nullptr);
// Tfr_AddMemo with `caption` and `text`; the confirmed one-line text, or nullopt.
std::optional<QString> EditMemoText(DataModule& dm, const QString& caption, const QString& text, QWidget* parent = nullptr);
}
