// The run's secrets are masked in every text written out: each occurrence,
// the longest secret first, and short texts left alone.
#include "core/data/DataModule.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

class SecretMaskTest : public QObject {
    Q_OBJECT

private slots:
    void masked_data() {
        QTest::addColumn<QStringList>("secrets");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none kept") << QStringList{} << "Access denied" << "Access denied";
        QTest::newRow("every occurrence") << QStringList{"rahasia"} << "rahasia, rahasia" << "***, ***";
        // Masking "sandi" first would leave "***-baru"; replacing the longer secret first gives a
        // single "***".
        QTest::newRow("longer first") << QStringList{"sandi", "sandi-baru"} << "x sandi-baru y" << "x *** y";
        QTest::newRow("a digest in a statement")
            << QStringList{"0cc175b9c0f1b6a831c399e269772661"}
            << "INSERT INTO user_password VALUES ('siti','0cc175b9c0f1b6a831c399e269772661')"
            << "INSERT INTO user_password VALUES ('siti','***')";
        // Neither the three-character "abc" nor the empty secret is kept, so neither "abc" nor the
        // "abc" inside "abcd" is masked.
        QTest::newRow("short ones are not kept") << QStringList{"abc", ""} << "abc abcd" << "abc abcd";
        // Matching is case-sensitive: only the exact "Rahasia" is masked.
        QTest::newRow("case counts") << QStringList{"Rahasia"} << "rahasia Rahasia" << "rahasia ***";
    }
    void masked() {
        QFETCH(QStringList, secrets);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Session session;
        ScriptedPrompter prompter;
        // A fresh DataModule is built for each row, so secrets added in one row do not carry over
        // to the next.
        DataModule dm(session, prompter);
        for (const QString& s : secrets)
            dm.addSecret(s);
        // Checks the masked text against the expected one.
        QCOMPARE(dm.masked(text), expected);
    }
};

MIREL_TEST(SecretMaskTest)
#include "tst_secretmask.moc"
