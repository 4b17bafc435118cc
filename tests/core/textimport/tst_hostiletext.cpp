// Every form's file read back with the hostile corpus in its text fields: a
// field is stored as written (less the blanks around it, which the reader
// trims), or the file is refused with the bad line named and the table keeps
// what it held. No statement changes shape.
#include "core/base/FileField.h"
#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/data/Db.h"
#include "core/forms/FormCatalog.h"
#include "core/textimport/TextLoad.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::textimport;
using namespace mirel::test;

namespace {

bool firstText(const ColumnDecl& c) {
    return c.type == ColumnType::Text && c.width > 3;
}

// The reader trims blanks (and what lies below them) around every field but
// the record's last.
QString Trimmed(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from].unicode() <= ' ')
        ++from;
    while (to > from && text[to - 1].unicode() <= ' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace

class HostileTextImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    QTemporaryDir dir;
    NullProgress none;

    // A UTF-8 file (with its mark) of the form's header and one record.
    QString write(const FormDecl& f, const QString& record) {
        const QString path = dir.filePath(QStringLiteral("LBBPRK-%1.txt").arg(QString::fromUtf8(f.code)));
        QFile file(path);
        const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + "H01|010201|600999|2024-10-31|LBBPRK|" +
                                 f.code + "|0|\r\n" + record.toUtf8() + "\r\n";
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("ht"));
        PlantSentinel(*t);
    }
    void cleanupTestCase() { t.reset(); }

    void fieldsStoredOrFileRefused_data() {
        QTest::addColumn<QString>("code");
        for (const FormDecl* f : AllForms())
            if (f->hasTable() && std::any_of(f->columns.begin(), f->columns.end(), firstText))
                QTest::newRow(f->code) << QString::fromUtf8(f->code);
    }
    void fieldsStoredOrFileRefused() {
        QFETCH(QString, code);
        const FormDecl& f = *FindForm(code);
        const QString table = db::QuoteIdentifier(QString::fromUtf8(f.table));
        for (const HostileText& h : HostileTexts()) {
            const QByteArray name = h.name;
            t->exec(QStringLiteral("DELETE FROM ") + table);
            t->exec(QStringLiteral("DELETE FROM rakit_logbin"));
            // Every text field the value fits holds it; a value that cannot be
            // a field (too long, a separator) goes into the first wide one.
            const bool field = !h.breaksRecord;
            bool placed = false;
            QStringList fields;
            QList<const ColumnDecl*> holding;
            const auto stored = [&](const ColumnDecl& c) {
                return &c == &f.columns.back() ? h.text : Trimmed(h.text);
            };
            for (const ColumnDecl& c : f.columns) {
                QString v;
                if (c.type == ColumnType::Date)
                    v = QStringLiteral("20241031");
                else if (c.type != ColumnType::Text)
                    v = QStringLiteral("1");
                else if (&c == &f.columns.front())
                    v = QStringLiteral("D01");
                else if ((field && CharacterCount(stored(c)) <= c.width) || (!placed && firstText(c))) {
                    v = h.text;
                    holding << &c;
                    placed = true;
                } else
                    v = QStringLiteral("x");
                fields << v;
            }
            const bool fits = field && CharacterCount(stored(*holding.front())) <= holding.front()->width;

            const QString path = write(f, fields.join(QLatin1Char('|')));
            const TextLoad r = [&] {
                db::Transaction tx(t->con());
                TextLoad load =
                    LoadTextIntoTable(t->con(), t->dm().qualified(QString::fromUtf8(f.table)), f, path, none);
                if (load.ok())
                    tx.commit();
                return load;
            }();

            if (fits) {
                QVERIFY2(r.ok(), qPrintable(QString::fromUtf8(name) + QLatin1String(": ") +
                                            r.problems.lines().join('\n')));
                for (const ColumnDecl* c : holding)
                    QVERIFY2(
                        t->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HEX(%2) = HEX(%3)")
                                     .arg(table, db::QuoteIdentifier(QString::fromUtf8(c->name)),
                                          QuoteSql(stored(*c)))) == QLatin1String("1"),
                        qPrintable(QString::fromUtf8(name) + QLatin1Char(' ') + QString::fromUtf8(c->name)));
            } else {
                QVERIFY2(!r.ok(), name);
                QVERIFY2(r.problems.lines().join('\n').contains(QStringLiteral("LBBPRK-") + code +
                                                                QStringLiteral(".txt:")),
                         name);
                QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM ") + table) == QLatin1String("0"),
                         name);
            }
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")) == QLatin1String("0"),
                     name);
            QVERIFY2(SentinelKept(*t), name);
        }
    }
};

MIREL_TEST(HostileTextImportTest)
#include "tst_hostiletext.moc"
