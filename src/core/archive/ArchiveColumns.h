#pragma once
// Which columns the month's copies move, from the form catalogue and from the
// tables as the server has them.
#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace mirel {

class DataModule;
struct RegisteredForm;

// A month operation that cannot start or go on; nothing was changed.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The columns an archive keeps of a form's rows: the record as the catalogue
// declares it, without a form's own row number (Form 0500) or the archive's
// (0500, 0700). A form table's other columns take their defaults on a
// restore. Throws ArchiveError for a registry table the catalogue lacks.
QStringList ArchivedColumns(const RegisteredForm& form);

// The archive numbers its rows: restores read them in that order.
bool ArchiveHasRowNumber(const RegisteredForm& form);

// The columns, in table order, of those of `tables` that exist in the working
// database (one read); a missing table has no entry.
QHash<QString, QStringList> LiveColumns(DataModule& dm, const QStringList& tables);

// `names` backquoted and joined with ", ".
QString ColumnList(const QStringList& names);

} // namespace mirel
