// Every text column of every form typed in an entry window or group panel,
// fed the hostile corpus through the list engine's save: stored and read
// back byte for byte, or refused with a warning before anything reaches the
// server. No statement changes shape: a sentinel table stays whole and the
// statement log stays empty.
#include "core/base/FileField.h"
#include "core/base/SqlText.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/RecordList.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <cstring>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

bool typedByHand(const FormDecl& f) {
    return f.shape == FormShape::RecordList && f.hasTable() &&
           (f.edit == EditStyle::EntryWindow || f.edit == EditStyle::GroupPanel);
}

// Columns whose value the engine does not take as typed.
bool derived(const FormDecl& f, const ColumnDecl& c) {
    if (c.readOnly || c.computedAs || std::strcmp(c.name, kFlagDetail.name) == 0)
        return true;
    for (const DescriptionOf& d : RecordHooksOf(f).entry.descriptions)
        if (std::strcmp(d.column, c.name) == 0)
            return true;
    return false;
}

// A save check that refuses values another table does not hold.
bool listed(const FormDecl& f, const ColumnDecl& c) {
    for (const SaveCheck& s : RecordHooksOf(f).entry.saveChecks)
        if (s.kind == SaveCheck::Kind::Listed && std::strcmp(s.column, c.name) == 0)
            return true;
    return false;
}

// Texts only the server would write: a refusal must never show them.
bool serverText(const QString& message) {
    for (const char* s : {"SQL", "syntax", "Data too long", "Incorrect", "Duplicate", "MariaDB", "error"})
        if (message.contains(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

class HostileEntryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("he"));
        t->exec(
            QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'x')"));
        PlantSentinel(*t);
        t->session().UserLogin = QStringLiteral("admin");
        t->session().TanggalSistem = QDate(2024, 11, 15);
    }
    void cleanupTestCase() { t.reset(); }

    void savedExactlyOrRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        for (const FormDecl* f : AllForms()) {
            if (!typedByHand(*f))
                continue;
            for (const ColumnDecl& c : f->columns)
                if (c.type == ColumnType::Text && !derived(*f, c))
                    QTest::addRow("%s %s", f->code, c.name)
                        << QString::fromUtf8(f->code) << QString::fromUtf8(c.name);
        }
    }
    void savedExactlyOrRefused() {
        QFETCH(QString, code);
        QFETCH(QString, column);
        const FormDecl& f = *FindForm(code);
        const ColumnDecl& c = *f.findColumn(column.toUtf8().constData());
        const QString table = QString::fromUtf8(f.table);
        const MasterCopy* master = RecordHooksOf(f).master;
        RecordList list(t->dm(), f, QDate(2024, 11, 30));

        for (const HostileText& h : HostileTexts()) {
            const QByteArray name = h.name;
            t->exec(QStringLiteral("DELETE FROM ") + table);
            if (master)
                t->exec(QStringLiteral("DELETE FROM ") + QString::fromUtf8(master->table));
            t->exec(QStringLiteral("DELETE FROM rakit_logbin"));
            t->prompter().shown.clear();

            RecordValues row = list.newRow();
            // Dates other than the system date (which some forms refuse).
            for (const ColumnDecl& other : f.columns)
                if (other.type == ColumnType::Date)
                    row.insert(QString::fromUtf8(other.name), QStringLiteral("2024-10-01"));
            row.insert(column, h.text);

            // The entry window's Save: code checks of the filled code fields, the save checks, then the
            // write.
            bool accepted = true;
            for (const ColumnDecl& other : f.columns) {
                const QString v = row.value(QString::fromUtf8(other.name));
                if (*other.codeTable && !v.trimmed().isEmpty() &&
                    (!list.checkCode(other, v) ||
                     !list.checkCodeAllowed(QString::fromUtf8(other.name), row))) {
                    accepted = false;
                    break;
                }
            }
            accepted = accepted && list.checkSave(row, false, {}) && list.add(row);

            const QString stored = t->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HEX(%2) = HEX(%3)")
                                                .arg(table, db::QuoteIdentifier(column), QuoteSql(h.text)));
            const bool fits = CharacterCount(h.text) <= c.width && !h.breaksRecord;
            if (accepted) {
                QVERIFY2(stored == QLatin1String("1"), name);
                // Read as the list reads it (every row, whatever the office box shows).
                RecordModel model(t->con(), f, t->name());
                model.reload();
                bool readBack = false;
                for (int r = 0; r < model.rowCount(); ++r)
                    readBack = readBack || model.rowValues(r).value(column) == h.text;
                QVERIFY2(readBack, name);
                QVERIFY2(fits, name);
            } else {
                QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM ") + table) == QLatin1String("0"),
                         name);
                QVERIFY2(!t->prompter().shown.isEmpty(), name);
                const QString shown = t->prompter().texts().join(QLatin1Char('\n'));
                QVERIFY2(!serverText(shown),
                         qPrintable(QString::fromUtf8(name) + QLatin1String(": ") + shown));
                // A text that fits a free text column is never refused.
                QVERIFY2(!fits || *c.codeTable || listed(f, c),
                         qPrintable(QString::fromUtf8(name) + QLatin1String(": ") + shown));
            }
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")) == QLatin1String("0"),
                     qPrintable(t->value(QStringLiteral("SELECT MAX(error_msg) FROM rakit_logbin"))));
            QVERIFY2(SentinelKept(*t), name);
        }
    }
};

MIREL_TEST(HostileEntryTest)
#include "tst_hostileentry.moc"
