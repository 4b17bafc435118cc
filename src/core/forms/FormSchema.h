#pragma once
// The working database's report tables, generated from the form catalogue:
// every form table `mirel_fNNNN` with its unique key, its archive
// `mirel_fNNNN_arsip`, the line tables `mirel_ref_pos_formNNNN` of the position
// forms, the export header `mirel_header` and its archive, and the registry
// rows of `mirel_ref_kode_form`. Every statement may run again and changes
// nothing the second time.
#include "core/forms/FormDecl.h"

#include <QString>
#include <QStringList>

namespace mirel::forms {

// The column's SQL type and nullability, e.g. "VARCHAR(25) NOT NULL DEFAULT ''".
QString ColumnDefinition(const ColumnDecl& column, bool inKey);

QString CreateFormTable(const FormDecl& form);
QString CreateArchiveTable(const FormDecl& form);
QString CreatePositionTable(const PositionDecl& positions);
QString CreateHeaderTable();
QString CreateHeaderArchiveTable();
// One registry row per form, in form-code order; rows already there are kept.
QString FillFormRegistry();

// Everything above, in the order it must run.
QStringList FormSchemaStatements();

} // namespace mirel::forms
