// `mirel-cli validate` on a demo bank's whole month: after every import in
// the month's order, Update Konsol and the codes the staff type once, the
// only errors are the planted loan and placement differences and what the demo's core
// really holds against the forms (debtors who repaid after the report date
// missing from Form 0016, liquid collateral the loan list counts as 0); a
// planted fault is found exactly; exit codes, the HTML page, and export-all
// --validate refusing a month with errors.
#include "CliRun.h"
#include "core/demo/DemoOptions.h"
#include "core/forms/FormCatalog.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

class CliValidateTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;

    CliRun cli(const QStringList& args) {
        return RunCli(dir.filePath(QStringLiteral("mirel.ini")), bank->views(), bank->core(), args);
    }
    // The errors as "form office rule row" lines.
    QStringList errors(const QStringList& extra = {}) {
        const CliRun r = cli(QStringList{QStringLiteral("validate"), QStringLiteral("--format"), QStringLiteral("json")} + extra);
        if (r.code != 0 && r.code != 4)
            qFatal("validate: %d %s", r.code, qPrintable(r.err));
        QStringList out;
        const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
        for (const QJsonValue& v : doc.value(QLatin1String("findings")).toArray()) {
            const QJsonObject f = v.toObject();
            if (f.value(QLatin1String("severity")).toString() == QLatin1String("error"))
                out << QStringList{f.value(QLatin1String("form")).toString(), f.value(QLatin1String("office")).toString(),
                                   f.value(QLatin1String("rule")).toString(), f.value(QLatin1String("row")).toString(),
                                   f.value(QLatin1String("message")).toString().section(QLatin1Char(':'), 0, 0)}
                           .join(QLatin1Char(' '));
        }
        return out;
    }
    QString value(const QString& sql) { return t->value(sql.arg(bank->views())); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clivalid"));
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 9, .offices = 3, .loans = 400, .savings = 60,
                                                                    .deposits = 20, .months = 12,
                                                                    .period = ReportMonth(QDate(2024, 12, 31))},
                                          QStringLiteral("clivalid"));
        QCOMPARE(cli({QStringLiteral("set-period"), QStringLiteral("2024-12-31")}).code, 0);
        // The month's imports; Form 0016 last, as it lists the customers the others name.
        for (const char* form : {"0600", "0600", "0601", "0500", "0700", "0800", "0100", "0101", "0200", "0900", "0901",
                                 "1000", "1100", "1200", "1300", "1400", "1401", "1500", "0014", "0015", "0017", "0018",
                                 "0004", "0016"}) {
            const CliRun r = cli({QStringLiteral("import"), QString::fromLatin1(form), QStringLiteral("--yes")});
            QVERIFY2(r.code == 0, qPrintable(QString::fromLatin1(form) + r.err));
        }
        for (const char* form : {"0100", "0101", "0200"})
            QCOMPARE(cli({QStringLiteral("konsol"), QString::fromLatin1(form), QStringLiteral("--yes")}).code, 0);
        // The codes no import can know, typed once by the staff: the first each list offers.
        for (const char* code : {"1100", "1200", "1300"}) {
            const forms::FormDecl& form = *forms::FindForm(QString::fromLatin1(code));
            for (const forms::ColumnDecl& c : form.columns) {
                if (!c.required || !QByteArrayView(c.codeTable).startsWith("mirel_ref_"))
                    continue;
                t->exec(QStringLiteral("UPDATE `%1`.%2 SET `%3` = (SELECT MIN(sandi) FROM `%1`.%4 WHERE selectable = 1) "
                                       "WHERE `%3` = ''")
                            .arg(bank->views(), QString::fromUtf8(form.table), QString::fromUtf8(c.name),
                                 QString::fromUtf8(c.codeTable)));
            }
        }
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    void monthHoldsOnlyWhatTheDemoPlanted() {
        const QStringList found = errors();
        QStringList unexplained;
        QSet<QString> reconciled;
        for (const QString& e : found) {
            const QStringList f = e.split(QLatin1Char(' '));
            const QString form = f[0], office = f[1], rule = f[2], row = f[3];
            if (rule == QLatin1String("rekonsiliasi")) {
                reconciled << form + QLatin1Char(' ') + office + QLatin1Char(' ') + e.section(QLatin1Char(' '), 4);
            } else if (rule == QLatin1String("pihak-lawan")) {
                // A debtor who repaid after the report date: the core's list of
                // current customers, which Form 0016 takes, no longer holds him.
                const QString account = row.section(QLatin1Char('/'), -1);
                if (t->value(QStringLiteral("SELECT pokok_saldo_akhir FROM `") + bank->core() +
                             QStringLiteral("`.kredit WHERE no_rekening = '") + account + QLatin1Char('\'')) !=
                    QLatin1String("0.000000"))
                    unexplained << e;
            } else if (form == QLatin1String("0601") && rule == QLatin1String("total")) {
                // The loan list counts no liquid collateral on a refresh; Form 0601 does.
                const QString liquid = value(QStringLiteral("SELECT SUM(nilai_diperhitungkan_likuid) FROM `%1`.mirel_f0601 "
                                                            "WHERE sandi_kantor = '") + office + QLatin1Char('\''));
                if (liquid.toDouble() <= 0)
                    unexplained << e;
            } else {
                unexplained << e;
            }
        }
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));
        // The planted differences, and only they: the loans' provision and allowance at the head office and
        // accrued interest at a branch; the placements' balance, accrued interest and allowance at the head office.
        QCOMPARE(reconciled, (QSet<QString>{QStringLiteral("0600 001 #Provisi dan Adm"), QStringLiteral("0600 001 #CKPN"),
                                            QStringLiteral("0600 002 #PYAD"), QStringLiteral("0500 001 Total"),
                                            QStringLiteral("0500 001 #PYAD"), QStringLiteral("0500 001 #CKPN")}));
    }

    void plantedFaultsAreFoundExactly() {
        const QStringList before = errors();
        const QString account = value(QStringLiteral("SELECT MIN(no_rekening) FROM `%1`.mirel_f0600 WHERE baki_debet > 0"));
        const QString saving = value(QStringLiteral("SELECT MIN(no_rekening) FROM `%1`.mirel_f1100"));
        const QString use = value(QStringLiteral("SELECT jenis_penggunaan FROM `%1`.mirel_f0600 WHERE no_rekening = '") +
                                  account + QLatin1Char('\''));
        const QString place = value(QStringLiteral("SELECT lokasi_nasabah FROM `%1`.mirel_f1100 WHERE no_rekening = '") +
                                    saving + QLatin1Char('\''));
        t->exec(QStringLiteral("UPDATE `%1`.mirel_f0600 SET jenis_penggunaan = 'ZZ' WHERE no_rekening = '%2'")
                    .arg(bank->views(), account));
        t->exec(QStringLiteral("UPDATE `%1`.mirel_f1100 SET lokasi_nasabah = 'X|Y' WHERE no_rekening = '%2'")
                    .arg(bank->views(), saving));
        QStringList added = errors();
        for (const QString& e : before)
            added.removeOne(e);
        // The unknown code of the loan; the saving's place both unknown and holding the separator.
        QStringList expected{QStringLiteral("0600 kode ") + account, QStringLiteral("1100 kode ") + saving,
                             QStringLiteral("1100 pemisah ") + saving};
        QStringList got;
        for (const QString& e : std::as_const(added))
            got << e.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + e.section(QLatin1Char(' '), 2, 3);
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
        // Put back: the other tests see the month as it was.
        t->exec(QStringLiteral("UPDATE `%1`.mirel_f0600 SET jenis_penggunaan = '%2' WHERE no_rekening = '%3'")
                    .arg(bank->views(), use, account));
        t->exec(QStringLiteral("UPDATE `%1`.mirel_f1100 SET lokasi_nasabah = '%2' WHERE no_rekening = '%3'")
                    .arg(bank->views(), place, saving));
        QCOMPARE(errors(), before);
    }

    void exitCodesAndReports() {
        // Errors exit 4, a form without them 0, a line per finding.
        const CliRun all = cli({QStringLiteral("validate")});
        QCOMPARE(all.code, 4);
        QVERIFY(all.out.count(QLatin1Char('\n')) > 0);
        QVERIFY2(all.err.contains(QStringLiteral(" errors, ")), qPrintable(all.err));
        const CliRun clean = cli({QStringLiteral("validate"), QStringLiteral("--form"), QStringLiteral("0014")});
        QVERIFY2(clean.code == 0, qPrintable(clean.out + clean.err));

        const QString page = dir.filePath(QStringLiteral("validasi.html"));
        const CliRun html = cli({QStringLiteral("validate"), QStringLiteral("--format"), QStringLiteral("html"),
                                 QStringLiteral("--out"), page});
        QCOMPARE(html.code, 4);
        QFile f(page);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("31-12-2024")));
        QVERIFY(text.contains(QStringLiteral("<h2>Form 0600</h2>")));
        QVERIFY(text.contains(QStringLiteral("rekonsiliasi")));

        for (const QStringList& bad : {QStringList{QStringLiteral("--format"), QStringLiteral("xml")},
                                       QStringList{QStringLiteral("--form"), QStringLiteral("12")},
                                       QStringList{QStringLiteral("--out"), dir.filePath(QStringLiteral("no/such/f.html"))},
                                       QStringList{QStringLiteral("--period"), QStringLiteral("2024-13-40")}})
            QCOMPARE(cli(QStringList{QStringLiteral("validate")} + bad).code, 2);
    }

    void exportRefusesAMonthWithErrors() {
        QTemporaryDir out;
        const CliRun refused = cli({QStringLiteral("export-all"), QStringLiteral("--out"), out.path(),
                                    QStringLiteral("--validate"), QStringLiteral("--yes")});
        QCOMPARE(refused.code, 4);
        QVERIFY2(refused.err.contains(QStringLiteral("nothing written")), qPrintable(refused.err));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
};

MIREL_TEST(CliValidateTest)
#include "tst_cli_validate.moc"
