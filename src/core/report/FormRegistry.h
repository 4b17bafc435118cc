#pragma once
// The form registry `mirel_ref_kode_form`: the forms the month's bulk
// operations walk, in ascending form code.
#include <QList>
#include <QString>
#include <stdexcept>

namespace mirel {

class DataModule;

struct RegisteredForm {
    int id = 0;
    QString kodeForm;
    QString namaForm;
    QString namaTable;
};

// A registry row whose table name is not a plain lower-case name: such a name
// is never joined into a statement.
class FormRegistryError : public std::runtime_error {
public:
    explicit FormRegistryError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Every row in ascending `kode_form`. Throws FormRegistryError for a row whose
// `nama_table` fails IsSafeIdentifier, db::DbError when the read fails.
QList<RegisteredForm> ReadFormRegistry(DataModule& dm);

} // namespace mirel
