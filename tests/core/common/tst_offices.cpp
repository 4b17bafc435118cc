// The one office query: each named filter's rows, in office-code order, and
// the office list of the account-list forms.
#include "core/common/Offices.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

// Checks that Offices returns the rows of app_kode_kantor matching each OfficeFilter, sorted by
// office code. It also checks that an Office carries its row's columns and that ReportOffices puts
// a consolidated entry before the branches. initTestCase fills the office table once for every
// slot, and codes reduces a result to its office codes so lists compare directly.
class OfficesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    static QStringList codes(const QList<Office>& offices) {
        QStringList out;
        for (const Office& o : offices)
            out << o.kodeKantor;
        return out;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("off"));
        // Inserted out of code order; 002 starts on the period's last day, so not before it.
        t->exec(QStringLiteral(
            "INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor, nama_database, "
            "sandi_bank, tgl_mulai) VALUES "
            "('021','002','002','KAS A','',        '',      NULL), "
            "('002','002','002','CABANG A','',     '600002','2024-12-31'), "
            "('011','001','001','KAS PUSAT','',    '',      NULL), "
            "('003','003','003','CABANG B','',     '600003','2024-06-01'), "
            "('001','001','001','PUSAT','bpr_001', '600001',NULL)"));
    }
    void cleanupTestCase() { t.reset(); }

    void eachFilterSelectsItsOffices_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("offices");
        const auto f = [](OfficeFilter filter) { return int(filter); };
        QTest::newRow("all") << f(OfficeFilter::All) << "" << QStringList{"001", "002", "003", "011", "021"};
        QTest::newRow("own branches") << f(OfficeFilter::OwnBranches) << "" << QStringList{"001", "002", "003"};
        // A NULL start counts as started, while 002, which starts on the date itself, is left out.
        QTest::newRow("started before the date") << f(OfficeFilter::StartedBranches) << ""
                                                 << QStringList{"001", "003"};
        // The offices of branch 002 are the rows whose kode_cabang is 002, so 021 comes with 002.
        QTest::newRow("offices of a branch") << f(OfficeFilter::OfBranch) << "002" << QStringList{"002", "021"};
        QTest::newRow("one office") << f(OfficeFilter::Code) << "011" << QStringList{"011"};
        // The quoted text is compared as a code and matches nothing.
        QTest::newRow("a code is a value, never SQL") << f(OfficeFilter::Code) << "011' OR '1'='1" << QStringList{};
    }
    void eachFilterSelectsItsOffices() {
        QFETCH(int, filter);
        QFETCH(QString, code);
        QFETCH(QStringList, offices);
        const OfficeQuery query{.filter = OfficeFilter(filter), .code = code, .startedBefore = QDate(2024, 12, 31)};
        QCOMPARE(codes(Offices(t->dm(), query)), offices);
    }

    void officeCarriesItsRow() {
        const QList<Office> found = Offices(t->dm(), {.filter = OfficeFilter::Code, .code = QStringLiteral("001")});
        QCOMPARE(found.size(), 1);
        const Office& o = found.front();
        // text() joins the code and the name with " - ".
        QCOMPARE(QStringList({o.kodeCabang, o.sandiCabang, o.name, o.namaDatabase, o.sandiBank, o.text()}),
                 QStringList({"001", "001", "PUSAT", "bpr_001", "600001", "001 - PUSAT"}));
        QVERIFY(!o.consolidated());
    }

    void reportOfficesLeadWithTheConsolidatedEntry() {
        QStringList texts;
        for (const Office& o : ReportOffices(t->dm()))
            texts << o.text() + QLatin1Char('/') + o.kodeKantor;
        // The consolidated entry has code * and text 000 - Konsolidasi; the offices 011 and 021
        // are not listed.
        QCOMPARE(texts, QStringList({"000 - Konsolidasi/*", "001 - PUSAT/001", "002 - CABANG A/002",
                                     "003 - CABANG B/003"}));
        QVERIFY(ReportOffices(t->dm()).front().consolidated());
    }
};

MIREL_TEST(OfficesTest)
#include "tst_offices.moc"
