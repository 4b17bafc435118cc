// The form registry is read in form-code order and never hands out a table
// name that could change a statement.
#include "support/WorkspaceFixture.h"
#include "core/base/SqlText.h"
#include "support/TestRegistry.h"
#include "core/report/FormRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

class FormRegistryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;

private slots:
    void initTestCase() { db = std::make_unique<TestDb>(QStringLiteral("reg")); }
    void cleanupTestCase() { db.reset(); }
    void init() { ResetWorkspaceState(*db); } // also empties the shipped registry

    void readInFormCodeOrder() {
        TestDb& t = *db;
        // An empty registry gives an empty list, not an error.
        QVERIFY(ReadFormRegistry(t.dm()).isEmpty());
        // The ids follow insertion order, not form-code order, so a sort by id would give a
        // different sequence.
        t.exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (id, kode_form, nama_form, nama_table) VALUES "
                              "(1,'0600','Form 0600','mirel_f0600'), (2,'0001','Form 0001','mirel_f0001'), "
                              "(3,'0100','Form 0100','mirel_f0100')"));
        const QList<RegisteredForm> forms = ReadFormRegistry(t.dm());
        QStringList seen;
        for (const RegisteredForm& f : forms)
            seen << QString::number(f.id) + QLatin1Char(':') + f.kodeForm + QLatin1Char(':') + f.namaTable;
        // Sorted by kode_form as text, 0001, 0100 and then 0600, with each row keeping its own id.
        QCOMPARE(seen, (QStringList{"2:0001:mirel_f0001", "3:0100:mirel_f0100", "1:0600:mirel_f0600"}));
        QCOMPARE(forms.first().namaForm, QStringLiteral("Form 0001"));
    }

    void unsafeTableNameIsRefused_data() {
        QTest::addColumn<QString>("table");
        // A statement, a schema prefix, a blank name and upper case are each refused, so only a
        // lower-case bare name passes.
        QTest::newRow("statement") << "mirel_f0600; DROP TABLE user";
        QTest::newRow("other database") << "mysql.user";
        QTest::newRow("blank") << "";
        QTest::newRow("upper case") << "MIREL_F0600";
    }
    void unsafeTableNameIsRefused() {
        QFETCH(QString, table);
        TestDb& t = *db;
        // A valid row comes first, so the error is only raised when the bad row is reached. The
        // table text goes through QuoteSql to reach the column unchanged.
        t.exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) VALUES "
                              "('0001','Form 0001','mirel_f0001'), ('0600','Form 0600',") +
               QuoteSql(table) + QLatin1Char(')'));
        try {
            ReadFormRegistry(t.dm());
            QFAIL("an unsafe table name was accepted");
        } catch (const FormRegistryError& e) {
            // The message names the form by nama_form and repeats the refused table text.
            QCOMPARE(e.message(), QStringLiteral("Nama table Form 0600 di mirel_ref_kode_form tidak valid: ") + table);
        }
    }
};

MIREL_TEST(FormRegistryTest)
#include "tst_formregistry.moc"
