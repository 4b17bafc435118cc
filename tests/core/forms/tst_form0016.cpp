// Form 0016's entry rules: a rating is one of the chosen agency's (checked,
// described and looked up among them), the group's name is saved as the
// group's description, and a new row starts on the system date.
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

// Uses its own TestDb, with fixed rating and group code tables, so the descriptions, filters and
// stored group names below can be compared with known rows.
class Form0016Test : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // FindForm's result is dereferenced unchecked; form 0016 is among those tst_formcatalog
    // requires to be declared.
    const FormDecl& form() { return *FindForm(QStringLiteral("0016")); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("f16"));
        t->exec(QStringLiteral("DELETE FROM mirel_ref_pemeringkat"));
        // Four ratings over two agencies. '01' exists under both agencies with different
        // descriptions. '02' exists only under agency 1 and is not selectable. '03' exists only
        // under agency 2. The same code can therefore resolve differently, or not at all,
        // depending on the agency.
        t->exec(QStringLiteral("INSERT INTO mirel_ref_pemeringkat (id, sandi, pemeringkat, selectable, sandi_lembaga_pemeringkat) "
                               "VALUES (1,'01','idAAA',1,'1'), (2,'01','AAA (Fitch)',1,'2'), (3,'02','idAA+ lama',0,'1'), "
                               "(4,'03','A (Fitch)',1,'2')"));
        t->exec(QStringLiteral("DELETE FROM mirel_ref_group"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_group (id, sandi, nama_group, selectable) VALUES (1,'1','Individu',1), "
                               "(2,'2','Badan Usaha',1)"));
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        t->exec(QStringLiteral("DELETE FROM mirel_f0016"));
        t->prompter().shown.clear();
        // The system date 2024-11-15 differs from the report date 2024-11-30 given to each
        // RecordList. This lets newRow's date defaults show which of the two they come from.
        t->session().TanggalSistem = QDate(2024, 11, 15);
    }

    void ratingIsOneOfTheAgencys_data() {
        QTest::addColumn<QString>("agency");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("description");
        QTest::newRow("first agency's 01") << "1" << "01" << true << "idAAA";
        QTest::newRow("second agency's 01") << "2" << "01" << true << "AAA (Fitch)";
        QTest::newRow("second agency's 03") << "2" << "03" << true << "A (Fitch)";
        // '03' exists only under agency 2, so with agency 1 it is rejected with the message.
        QTest::newRow("03 of the other agency") << "1" << "03" << false << "";
        QTest::newRow("not selectable") << "1" << "02" << false << "";
        // With no agency the filter becomes sandi_lembaga_pemeringkat='', which no rating row
        // matches, so even '01' is rejected.
        QTest::newRow("no agency chosen") << "" << "01" << false << "";
        QTest::newRow("unknown code") << "2" << "99" << false << "";
        // A blank rating is accepted without a message, and its description is empty.
        QTest::newRow("blank rating") << "1" << "" << true << "";
    }
    void ratingIsOneOfTheAgencys() {
        QFETCH(QString, agency);
        QFETCH(QString, rating);
        QFETCH(bool, accepted);
        QFETCH(QString, description);
        RecordList list(t->dm(), form(), QDate(2024, 11, 30));
        const RecordValues values{{QStringLiteral("lembaga_pemeringkat"), agency},
                                  {QStringLiteral("peringkat_pihak_lawan"), rating}};
        // A rejection shows exactly one message, 'Kode sandi tersebut tidak ada'; an accepted code
        // shows none.
        QCOMPARE(list.checkCodeAllowed(QStringLiteral("peringkat_pihak_lawan"), values), accepted);
        QCOMPARE(t->prompter().texts(), accepted ? QStringList() : QStringList{QStringLiteral("Kode sandi tersebut tidak ada")});
        if (accepted)
            QCOMPARE(list.codeDescription(*form().findColumn("peringkat_pihak_lawan"), rating, values), description);
        // The filter quotes the agency value exactly as given, even when empty, so for agency '2'
        // it reads WHERE `sandi_lembaga_pemeringkat`='2'.
        QCOMPARE(list.codeFilter(QStringLiteral("peringkat_pihak_lawan"), values),
                 QStringLiteral("WHERE `sandi_lembaga_pemeringkat`='") + agency + QLatin1Char('\''));
        // Other code columns keep their whole table.
        QCOMPARE(list.codeFilter(QStringLiteral("lembaga_pemeringkat"), values), QString());
    }

    // Saved by add and by edit as the group code's description, whatever was typed.
    void groupNameIsTheGroupsDescription() {
        RecordList list(t->dm(), form(), QDate(2024, 11, 30));
        // Both date columns start at the session's system date (2024-11-15), not at the list's
        // 2024-11-30.
        RecordValues row = list.newRow();
        QCOMPARE(row.value(QStringLiteral("tanggal_pemeringkat")), QStringLiteral("2024-11-15"));
        QCOMPARE(row.value(QStringLiteral("tanggal_lahir")), QStringLiteral("2024-11-15"));
        row.insert(QStringLiteral("id_pihak_lawan"), QStringLiteral("C1"));
        row.insert(QStringLiteral("id_grup"), QStringLiteral("2"));
        // The typed name is thrown away: add stores 'Badan Usaha', the nama_grup of group code 2
        // in mirel_ref_group.
        row.insert(QStringLiteral("nama_grup"), QStringLiteral("typed"));
        QVERIFY(list.add(row));
        QCOMPARE(t->value(QStringLiteral("SELECT nama_grup FROM mirel_f0016 WHERE id_pihak_lawan='C1'")), QStringLiteral("Badan Usaha"));
        row.insert(QStringLiteral("id_grup"), QStringLiteral("1"));
        // edit finds the row through its id_pihak_lawan and writes nama_grup again from the new
        // group code 1, giving 'Individu'.
        QVERIFY(list.edit(row, {{QStringLiteral("id_pihak_lawan"), QStringLiteral("C1")}}));
        QCOMPARE(t->value(QStringLiteral("SELECT nama_grup FROM mirel_f0016 WHERE id_pihak_lawan='C1'")), QStringLiteral("Individu"));
    }
};

MIREL_TEST(Form0016Test)
#include "tst_form0016.moc"
