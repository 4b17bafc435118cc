// `mirel-cli reconcile` and `adjust` on a demo bank after the loan pull and
// the statement forms: the planted differences show (provision and CKPN at
// the head office, accrued interest at a branch), each correction clears its
// own, a second run changes nothing; the same for the placements' balance,
// accrued interest and allowance planted at the head office; the question
// without --yes and a bad command line change nothing.
#include "CliRun.h"
#include "core/demo/DemoOptions.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

class CliReconcileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;

    CliRun cli(const QStringList& args) {
        return RunCli(dir.filePath(QStringLiteral("mirel.ini")), bank->views(), bank->core(), args);
    }
    // The figures of an office that differ by a unit or more: caption and difference.
    QMap<QString, double> differing(const QString& office, const QString& form = QStringLiteral("0600")) {
        const CliRun r = cli({QStringLiteral("reconcile"), form, QStringLiteral("--office"), office});
        if (r.code != 0)
            qFatal("reconcile failed: %s", qPrintable(r.err));
        QMap<QString, double> out;
        static const QRegularExpression line(QStringLiteral("^([^:]+): nominatif .*, selisih (.*) \\*$"));
        for (const QString& text : r.out.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(text);
            const double difference = m.captured(2).remove(QLatin1Char(',')).toDouble();
            if (m.hasMatch() && qAbs(difference) >= 1)
                out.insert(m.captured(1), difference);
        }
        return out;
    }
    QString table() {
        return t->value(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS(':', no_rekening, provisi_belum_amortisasi, "
                                       "ppap_dibentuk, pyad, baki_debet_neto) ORDER BY no_rekening)) FROM `%1`.mirel_f0600")
                            .arg(bank->views()));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clirecon"));
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 9, .offices = 3, .loans = 400, .savings = 60,
                                                                    .deposits = 20, .months = 2,
                                                                    .period = ReportMonth(QDate(2024, 12, 31))},
                                          QStringLiteral("clirecon"));
        // Form 0600 twice: the manual provision corrections reach loans the pull refreshes.
        for (const char* form : {"0600", "0600", "0500", "0100", "0101", "0900"}) {
            const CliRun r = cli({QStringLiteral("import"), QString::fromLatin1(form), QStringLiteral("--period"),
                                  QStringLiteral("2024-12-31"), QStringLiteral("--yes")});
            QVERIFY2(r.code == 0, qPrintable(QString::fromLatin1(form) + r.err));
        }
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    void plantedDifferencesAreCleared() {
        const QStringList offices{"001", "002", "003"};
        const QMap<QString, QString> names{{"#Provisi dan Adm", "provisi"}, {"#CKPN", "ckpn"}, {"#PYAD", "pyad"}};
        QStringList planted;
        for (const QString& office : offices)
            planted += differing(office).keys();
        // The provision and the allowance at the head office, the accrued interest at a branch.
        for (const char* figure : {"#Provisi dan Adm", "#CKPN", "#PYAD"})
            QVERIFY2(planted.contains(QLatin1String(figure)), qPrintable(planted.join(QLatin1Char(','))));

        // Without --yes the question ends the run and nothing changes.
        const QString before = table();
        const CliRun asked = cli({QStringLiteral("adjust"), QStringLiteral("0600"), QStringLiteral("ckpn"),
                                  QStringLiteral("--office"), QStringLiteral("001")});
        QCOMPARE(asked.code, 3);
        QVERIFY2(asked.err.contains(QStringLiteral("Jalankan Proses Adjustment CKPN (")), qPrintable(asked.err));
        QCOMPARE(table(), before);

        const QRegularExpression done(QStringLiteral("^form 0600 \\w+ for \\d+ - .*: (\\d+) rows changed, selisih (.*)\n$"));
        for (const QString& office : offices) {
            const QMap<QString, double> figures = differing(office);
            for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
                const CliRun r = cli({QStringLiteral("--yes"), QStringLiteral("adjust"), QStringLiteral("0600"),
                                      names.value(it.key()), QStringLiteral("--office"), office});
                QVERIFY2(r.code == 0, qPrintable(r.err));
                const QRegularExpressionMatch m = done.match(r.out);
                QVERIFY2(m.hasMatch(), qPrintable(r.out));
                QVERIFY(m.captured(1).toInt() > 0);
            }
            // What is left is below one unit (the rounding Form 0900's own button clears).
            QCOMPARE(differing(office).keys(), QStringList());
        }

        // A second run finds nothing to do.
        const QString corrected = table();
        for (const QString& name : names) {
            const CliRun again = cli({QStringLiteral("--yes"), QStringLiteral("adjust"), QStringLiteral("0600"), name,
                                      QStringLiteral("--office"), QStringLiteral("001")});
            QCOMPARE(again.code, 0);
            QVERIFY2(again.out.contains(QStringLiteral(": 0 rows changed, selisih ")), qPrintable(again.out));
        }
        QCOMPARE(table(), corrected);
    }

    QString placements() {
        return t->value(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS(':', id, jumlah, ppap, pyad) ORDER BY id)) "
                                       "FROM `%1`.mirel_f0500")
                            .arg(bank->views()));
    }

    // The placements differ from the ledger by what the demo planted at the
    // head office (the core's figure above the ledger's: selisih negative);
    // each correction clears its own figure alone, the branches have none,
    // and a second run changes nothing.
    void plantedPlacementDifferencesAreCleared() {
        const QString form = QStringLiteral("0500");
        const CliRun whole = cli({QStringLiteral("reconcile"), form});
        QCOMPARE(whole.code, 0);
        QVERIFY2(whole.out.contains(QStringLiteral("#Deposito: nominatif ")), qPrintable(whole.out));
        QVERIFY2(!whole.out.contains(QStringLiteral("Total: nominatif 0.00")), qPrintable(whole.out));
        for (const char* branch : {"002", "003"})
            QCOMPARE(differing(QLatin1String(branch), form).keys(), QStringList());
        QMap<QString, double> left{{"Total", -75000.00}, {"#PYAD", -12345.67}, {"#CKPN", 7500.00}};
        QCOMPARE(differing(QStringLiteral("001"), form), left);

        const QMap<QString, QString> names{{"Total", "jumlah"}, {"#PYAD", "pyad"}, {"#CKPN", "ckpn"}};
        const QRegularExpression done(QStringLiteral("^form 0500 \\w+ for 001 - .*: 1 rows changed, selisih 0.00\n$"));
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            const CliRun r = cli({QStringLiteral("--yes"), QStringLiteral("adjust"), form, it.value(),
                                  QStringLiteral("--office"), QStringLiteral("001")});
            QVERIFY2(r.code == 0, qPrintable(r.err));
            QVERIFY2(done.match(r.out).hasMatch(), qPrintable(r.out));
            left.remove(it.key());
            QCOMPARE(differing(QStringLiteral("001"), form), left);
        }

        const QString corrected = placements();
        for (const QString& name : names) {
            const CliRun again = cli({QStringLiteral("--yes"), QStringLiteral("adjust"), form, name,
                                      QStringLiteral("--office"), QStringLiteral("001")});
            QCOMPARE(again.code, 0);
            QVERIFY2(again.out.contains(QStringLiteral(": 0 rows changed, selisih 0.00")), qPrintable(again.out));
        }
        QCOMPARE(placements(), corrected);
    }

    void badCommandLines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("form without figures") << QStringList{"reconcile", "0100"} << 2 << "reconcile takes one of the forms 0500, 0600";
        QTest::newRow("unknown correction") << QStringList{"adjust", "0600", "jumlah", "--office", "001"} << 2
                                            << "adjust 0600 takes one of provisi, biaya, ckpn, pyad";
        QTest::newRow("no office") << QStringList{"adjust", "0600", "pyad"} << 2 << "adjust needs --office CODE";
        QTest::newRow("unknown office") << QStringList{"--yes", "adjust", "0600", "pyad", "--office", "999"} << 1
                                        << "999 is no branch of the office list";
    }
    void badCommandLines() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString before = table();
        const CliRun r = cli(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(table(), before);
    }
};

MIREL_TEST(CliReconcileTest)
#include "tst_cli_reconcile.moc"
