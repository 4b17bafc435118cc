/*
 * Turns a DbError into a shorter message for the user. For a missing table, column, view target or
 * stored function, it pulls the name out of the server's text and puts it into a fixed sentence.
 * Any other code, or a text in which no name is found, is returned unchanged.
 */
#include "core/data/DbErrorText.h"

#include <QRegularExpression>

namespace mirel::db {

namespace {

enum : unsigned {
    ErrBadField = 1054,
    ErrSpDoesNotExist = 1305,
    ErrViewInvalid = 1356,
};

// The first name the server quoted ('db.t').
QString quotedName(const QString& text) {
    // Example: a text quoting 'shop.items' and later 'x' gives shop.items. A text without quotes
    // gives an empty name, and the caller falls back to the raw text.
    static const QRegularExpression re(QStringLiteral("'([^']+)'"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QString DescribeDbError(const DbError& e) {
    const QString text = e.message();
    switch (e.code()) {
    case ErrNoSuchTable:
        if (const QString name = quotedName(text); !name.isEmpty())
            return QStringLiteral("Tabel %1 tidak ditemukan").arg(name);
        break;
    case ErrBadField:
        if (const QString name = quotedName(text); !name.isEmpty())
            return QStringLiteral("Kolom %1 tidak ditemukan").arg(name);
        break;
    case ErrViewInvalid:
        if (const QString name = quotedName(text); !name.isEmpty())
            return QStringLiteral("View %1 merujuk tabel, kolom atau fungsi yang tidak ditemukan").arg(name);
        break;
    case ErrSpDoesNotExist: {
        // "FUNCTION db.f does not exist"
        static const QRegularExpression re(QStringLiteral("^(?:FUNCTION|PROCEDURE)\\s+(\\S+)\\s+does not exist"));
        if (const auto m = re.match(text); m.hasMatch())
            return QStringLiteral("Fungsi %1 tidak ditemukan").arg(m.captured(1));
        break;
    }
    default:
        break;
    }
    return text;
}

} // namespace mirel::db
