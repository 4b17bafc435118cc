#pragma once
// The statements of a record-list form's add, edit and delete, built from its
// declaration: insert with ON DUPLICATE KEY UPDATE (adding a key that exists
// updates that row), update by the key the row had when the edit began (so
// an edit may change the key), delete by the row's key.
#include "core/forms/FormDecl.h"

#include <QHash>
#include <QString>
#include <span>

namespace mirel::forms {

// Column name → value as text: a date "yyyy-MM-dd" (blank = NULL), a number
// with a point as decimal separator (blank = 0), any other text as it is.
using RecordValues = QHash<QString, QString>;

// The value as the statement writes it: quoted text, a quoted date or NULL, a number literal.
QString SqlValue(const ColumnDecl& column, const QString& value);

// Columns a row is written with: the declared ones (the auto `id` is the server's).
QString InsertStatement(const FormDecl& form, const QString& database, const RecordValues& values);
QString UpdateStatement(const FormDecl& form, const QString& database, const RecordValues& values,
                        const RecordValues& originalKey);
QString DeleteStatement(const FormDecl& form, const QString& database, const RecordValues& key);

// A form column another table holds under another name.
struct RenamedColumn {
    const char* column = "";
    const char* as = "";
};

// The row written to another table with the form's key (a reporting
// master): every column but flag_detail, some under other names; an existing
// row of the key is updated.
QString CopyStatement(const FormDecl& form, const QString& database, const char* table,
                      std::span<const RenamedColumn> renamed, const RecordValues& values);

// The row's key: its values of the form's key columns, as an edit or delete matches it.
RecordValues RowKey(const FormDecl& form, const RecordValues& row);

// "`k1`='a' AND `k2`='2024-01-02'" over the form's key columns.
QString KeyCondition(const FormDecl& form, const RecordValues& key);

// A list filter ("WHERE ..." or empty) narrowed by one more condition.
QString WhereAnd(const QString& filter, const QString& condition);

// The form table, qualified: `db`.`mirel_fNNNN`.
QString QualifiedTable(const FormDecl& form, const QString& database);

} // namespace mirel::forms
