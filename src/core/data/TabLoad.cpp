#include "core/data/TabLoad.h"

namespace mirel::db {

QString TabLoadStatement(const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QuoteIdentifier(c);
    // Tab and line feed are written as the characters themselves: backslashes
    // are plain text on our sessions. ESCAPED BY a single backslash makes \N a NULL.
    return QStringLiteral("LOAD DATA LOCAL INFILE 'rows.tsv' INTO TABLE ") + table +
           QStringLiteral(" CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\t' ESCAPED BY '\\' "
                          "LINES TERMINATED BY '\n' (") +
           quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

void LoadTabRows(Connection& con, const QString& statement, const QByteArray& rows, const QString& what) {
    if (rows.isEmpty())
        return;
    con.loadDataLocal(statement, rows);
    Result w = con.query(QStringLiteral("SHOW WARNINGS LIMIT 1"));
    if (w.next())
        throw DbError(unsigned(w.toInt(1)), what + QStringLiteral(": ") + w.text(2));
}

void AppendTabText(QByteArray& out, const char* text, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\t') {
            out.append("\\t", 2);
        } else if (c == '\n') {
            out.append("\\n", 2);
        } else if (c == '\r') {
            out.append("\\r", 2);
        } else if (c == '\\') {
            out.append("\\\\", 2);
        } else {
            out.append(c);
        }
    }
}

} // namespace mirel::db
