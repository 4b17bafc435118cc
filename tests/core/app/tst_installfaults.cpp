// Damaged installation data met at start and in the month's runs: each is
// reported naming what is missing, and nothing is done half-way.
#include "core/app/Login.h"
#include "core/data/DbErrorText.h"
#include "core/data/IniFile.h"
#include "core/forms/CodeChecks.h"
#include "core/forms/FormCatalog.h"
#include "core/report/FormRegistry.h"
#include "core/schema/Migrations.h"
#include "core/schema/SchemaUpgrade.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// The newest step undone: its table gone and its record removed.
void SetSchemaBack(TestDb& t) {
    t.exec(QStringLiteral("DROP TABLE mirel_kunci_form"));
    t.exec(QStringLiteral("DELETE FROM mirel_schema_version WHERE version=105"));
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray Utf16Le(const QString& text) {
    QByteArray out("\xFF\xFE");
    for (const QChar c : text) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

} // namespace

class InstallFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // What the database is missing, as the server reports it, becomes a
    // message naming the object.
    void missingObjectsAreNamed_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("table") << "SELECT * FROM mirel_f9999" << "Tabel DB.mirel_f9999 tidak ditemukan";
        QTest::newRow("column") << "SELECT kolom_hilang FROM mirel_f0600" << "Kolom kolom_hilang tidak ditemukan";
        QTest::newRow("function") << "SELECT fungsi_hilang(1)" << "Fungsi DB.fungsi_hilang tidak ditemukan";
        QTest::newRow("view onto a dropped table")
            << "SELECT * FROM v_hilang" << "View DB.v_hilang merujuk tabel, kolom atau fungsi yang tidak ditemukan";
        QTest::newRow("database") << "SELECT * FROM db_hilang_sama_sekali.t" << "Tabel db_hilang_sama_sekali.t tidak ditemukan";
    }
    void missingObjectsAreNamed() {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        TestDb t(QStringLiteral("faultname"));
        t.exec(QStringLiteral("CREATE TABLE sementara (a INT)"));
        t.exec(QStringLiteral("CREATE VIEW v_hilang AS SELECT a FROM sementara"));
        t.exec(QStringLiteral("DROP TABLE sementara"));
        try {
            t.con().query(statement);
            QFAIL("the statement ran");
        } catch (const db::DbError& e) {
            QCOMPARE(db::DescribeDbError(e), message.replace(QStringLiteral("DB"), t.name()));
        }
    }

    // A registry row naming a table the database lacks stops the read with the
    // table and form named; rows naming existing tables read as before.
    void registryNamesAMissingTable() {
        TestDb t(QStringLiteral("faultreg"));
        const int forms = int(ReadFormRegistry(t.dm()).size());
        QVERIFY(forms > 30);
        t.exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) "
                              "VALUES ('0650', 'Tidak ada', 'mirel_f0650')"));
        try {
            ReadFormRegistry(t.dm());
            QFAIL("a registry naming a missing table was read");
        } catch (const FormRegistryError& e) {
            QCOMPARE(e.message(), QStringLiteral("Tabel mirel_f0650 untuk Form 0650 (mirel_ref_kode_form) tidak "
                                                 "ditemukan di database ") +
                                      t.name());
        }
        t.exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form='0650'"));
        QCOMPARE(int(ReadFormRegistry(t.dm()).size()), forms);
    }

    // An entry's code of a list the installation lacks is refused naming the
    // list, never thrown out of the field; its description is none.
    void codeOfAMissingList() {
        TestDb t(QStringLiteral("faultcode"));
        const forms::FormDecl* form = forms::FindForm(QStringLiteral("0600"));
        QVERIFY(form);
        const forms::ColumnDecl* column = form->findColumn("jenis"); // its list: mirel_ref_sifat_kredit
        QVERIFY(column);
        const QString code = t.value(QStringLiteral("SELECT MIN(sandi) FROM mirel_ref_sifat_kredit WHERE selectable=1"));
        QVERIFY(forms::CheckCode(t.dm(), *column, code));
        QVERIFY(!forms::CodeDescription(t.dm(), *column, code).isEmpty());
        t.exec(QStringLiteral("RENAME TABLE mirel_ref_sifat_kredit TO simpan_sifat_kredit"));
        QVERIFY(!forms::CheckCode(t.dm(), *column, code));
        QCOMPARE(t.prompter().texts().last(),
                 QStringLiteral("Kode sandi tidak dapat diperiksa: Tabel %1.mirel_ref_sifat_kredit tidak ditemukan")
                     .arg(t.name()));
        QCOMPARE(forms::CodeDescription(t.dm(), *column, code), QString());
    }

    // A database one step behind: the login names the step and asks; No
    // leaves the database and the settings file as they were, Yes applies
    // the step and the login goes on.
    void olderSchemaAtLogin_data() {
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("declined") << false;
        QTest::newRow("accepted") << true;
    }
    void olderSchemaAtLogin() {
        QFETCH(bool, upgrade);
        TestDb t(QStringLiteral("faultschema"));
        SeedLogin(t);
        SetSchemaBack(t);
        const SchemaStatus before = ReadSchemaStatus(t.con(), t.name());
        QCOMPARE(before.missing, QStringList{QStringLiteral("0105_form_lock.sql")});
        QCOMPARE(before.recorded, 104);
        QCOMPARE(before.newest, 105);
        const QByteArray ini = ReadBytes(t.session().FileIni);

        Session session;
        session.FileIni = t.session().FileIni;
        session.FolderAplikasi = t.session().FolderAplikasi;
        ScriptedPrompter prompter;
        prompter.answers = {upgrade};
        DataModule dm(session, prompter);
        LoginService login(dm);
        const LoginResult r =
            login.login(0, LoginFields{QStringLiteral("127.0.0.1"), QString(), QStringLiteral("budi"),
                                       QStringLiteral("rahasia")},
                        [] { return true; }, [&dm] { return EnsureCurrentSchema(dm); });

        const QString behind = QStringLiteral("Database %1 masih pada versi skema 104, program ini memerlukan "
                                              "versi 105 (belum dijalankan: 0105_form_lock.sql).")
                                   .arg(t.name());
        QVERIFY(!prompter.shown.isEmpty());
        QCOMPARE(prompter.shown.first().text, behind + QStringLiteral("\nPerbarui database sekarang ?"));
        const bool tableThere =
            t.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                   "AND TABLE_NAME='mirel_kunci_form'")) == QLatin1String("1");
        if (!upgrade) {
            QCOMPARE(r.outcome, LoginOutcome::Stay);
            QCOMPARE(prompter.texts().last(),
                     behind + QStringLiteral("\nProgram tidak dijalankan pada database versi lama."));
            QVERIFY(!tableThere);
            QVERIFY(!ReadSchemaStatus(t.con(), t.name()).current());
            QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM daftar_dblock")), QStringLiteral("0"));
            QCOMPARE(ReadBytes(t.session().FileIni), ini);
        } else {
            QCOMPARE(r.outcome, LoginOutcome::LoggedIn);
            QVERIFY(prompter.texts().contains(
                QStringLiteral("Database %1 sudah diperbarui ke versi skema 105.").arg(t.name())));
            QVERIFY(tableThere);
            QVERIFY(ReadSchemaStatus(t.con(), t.name()).current());
        }
    }

    // A settings file as an editor or a crash may leave it: every value still
    // read, and a value written back keeps the others, in the file's own bytes
    // or encoding.
    void damagedSettingsFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("skin");      // Configuration/Skin as read before and after the write
        QTest::addColumn<bool>("bytesKept");    // the original bytes still lead the file
        QTest::addColumn<QByteArray>("leading"); // what the written file starts with
        const QByteArray good("[Configuration]\r\nSkin=Biru\r\n[KONEKSI_01]\r\nName=PUSAT\r\n");
        QTest::newRow("empty") << QByteArray() << QString() << true << QByteArray("[Configuration]");
        QTest::newRow("truncated mid-line")
            << QByteArray("[Configuration]\r\nSkin=Biru\r\n[KONEKSI_01]\r\nHost=12") << "Biru" << true
            << QByteArray("[Configuration]");
        QTest::newRow("truncated in a section name")
            << QByteArray("[Configuration]\r\nSkin=Biru\r\n[KONEK") << "Biru" << true << QByteArray("[Configuration]");
        QTest::newRow("binary garbage")
            << QByteArray("\x00\x01\xFF\xFE\x80[\x00=\x9F\r\n\x00\x00", 13) << QString() << true
            << QByteArray("\x00\x01", 2);
        QTest::newRow("Latin-1 bytes") << QByteArray("[Configuration]\r\nSkin=Biru\r\nNama=Bank \xC7ipta\r\n")
                                       << "Biru" << true << QByteArray("[Configuration]");
        QTest::newRow("UTF-16 with BOM") << Utf16Le(QString::fromLatin1(good)) << "Biru" << false
                                         << QByteArray("\xFF\xFE[\x00", 4);
    }
    void damagedSettingsFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, skin);
        QFETCH(bool, bytesKept);
        QFETCH(QByteArray, leading);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("mirel.ini"));
        WriteBytes(ini, bytes);
        const QString fallback = QStringLiteral("(none)");
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("Skin"), fallback),
                 skin.isEmpty() ? fallback : skin);

        QVERIFY(WriteIniText(ini, QStringLiteral("Configuration"), QStringLiteral("User"), QStringLiteral("budi")));
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("User")), QStringLiteral("budi"));
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("Skin"), fallback),
                 skin.isEmpty() ? fallback : skin);
        const QByteArray after = ReadBytes(ini);
        QVERIFY2(after.startsWith(leading), after.toHex().constData());
        if (bytesKept) {
            // Nothing of the old file is dropped: each of its lines is still there.
            for (const QByteArray& line : bytes.split('\n'))
                QVERIFY2(after.contains(line.trimmed()), line.toHex().constData());
        }
        if (bytes.startsWith("\xFF\xFE")) {
            QCOMPARE(ReadIniText(ini, QStringLiteral("KONEKSI_01"), QStringLiteral("Name")), QStringLiteral("PUSAT"));
            QVERIFY(!after.contains("budi")); // written as UTF-16, not as bytes among it
            QVERIFY(after.contains(QByteArray("b\x00u\x00" "d\x00i\x00", 8)));
        }
    }
};

MIREL_TEST(InstallFaultsTest)
#include "tst_installfaults.moc"
