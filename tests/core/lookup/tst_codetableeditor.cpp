// The code-table editor: filter, search, next code and its width parameter,
// saving with its messages, the sort state of the program run.
#include "LookupFixture.h"
#include "core/lookup/CodeTableEditor.h"
#include "core/lookup/LookupNames.h"
#include "core/lookup/MemoText.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Each test starts from an emptied uji_kode and parameter table, a cleared prompter with no queued
// answers, and a reset run-wide sort state, so tests do not depend on each other's order.
class CodeTableEditorTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Points the editor at uji_kode in the test database with code descending as the caller's
    // order. nameLabel is the wording used in the blank-name warning.
    CodeTableSetup setup() const {
        return {.table = t->name() + QStringLiteral(".uji_kode"), .codeColumn = QStringLiteral("kode"),
                .nameColumn = QStringLiteral("nama"), .nameLabel = QStringLiteral("Nama Menu Group"),
                .orderColumn = QStringLiteral("kode"), .orderDescending = true};
    }
    // Builds the parameter id that stores the code width: the database name plus .UJI_KODE, all in
    // upper case.
    QString widthKey() const { return t->name().toUpper() + QStringLiteral(".UJI_KODE"); }
    static QStringList codes(const QList<CodeRow>& rows) {
        QStringList out;
        for (const CodeRow& r : rows)
            out << r.kode;
        return out;
    }
    // Four codes: 010 Lama is inactive, and Teller 001 has a name containing 001. The filter, sort
    // and save tests rely on both.
    void fill() {
        t->exec(QStringLiteral("INSERT INTO uji_kode VALUES ('001','Admin',1), ('002','Kasir',1), ('010','Lama',0), "
                               "('003','Teller 001',1)"));
    }

private slots:
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("cte")); }
    void cleanupTestCase() { t.reset(); }
    void init() {
        CreateCodeTableFixture(*t);
        t->exec(QStringLiteral("DELETE FROM parameter"));
        t->prompter().shown.clear();
        t->prompter().answers.clear();
        // RunSortState is a reference to state that outlives each editor, so it is cleared here to
        // keep sort results independent between tests.
        CodeTableEditor::RunSortState() = {};
    }

    void firstCodeOfAnEmptyTable() {
        CodeTableEditor e(t->dm(), setup());
        // On an empty table the first code is 001. With no width parameter, the width 3 is written
        // back to parameter.
        QCOMPARE(e.nextCode(), QStringLiteral("001"));
        QCOMPARE(t->value(QStringLiteral("SELECT value FROM parameter WHERE id='") + widthKey() + QLatin1Char('\'')),
                 QStringLiteral("3"));
    }

    void nextCode_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("next");
        // Codes compare as numbers, and inactive rows count too. Here 010 beats 009 and 2, so 10 +
        // 1 padded to width 3 gives 011. A text code counts as 0, a result wider than the width is
        // not cut, and an unreadable width falls back to 3.
        QTest::newRow("highest as a number") << "3" << "('009','a',1),('010','b',0),('2','c',1)" << "011";
        QTest::newRow("stored width") << "5" << "('0042','a',1)" << "00043";
        QTest::newRow("text codes count as 0") << "3" << "('AB','a',1)" << "001";
        QTest::newRow("never cut") << "2" << "('999','a',1)" << "1000";
        QTest::newRow("damaged width keeps 3") << "x" << "('7','a',1)" << "008";
    }
    void nextCode() {
        QFETCH(QString, width);
        QFETCH(QString, rows);
        QFETCH(QString, next);
        // The width row is inserted before the editor exists, so nextCode finds a stored width
        // instead of writing the default.
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('") + widthKey() + QStringLiteral("', '") +
                width + QStringLiteral("')"));
        t->exec(QStringLiteral("INSERT INTO uji_kode VALUES ") + rows);
        QCOMPARE(CodeTableEditor(t->dm(), setup()).nextCode(), next);
    }

    void listFilterAndSearch_data() {
        QTest::addColumn<bool>("activeOnly");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Search matches code or name as a substring: 001 finds code 001 and the name Teller 001.
        // la would only find the inactive Lama, and the quote string is matched as literal text.
        QTest::newRow("active only") << true << "" << QStringList{"001", "002", "003"};
        QTest::newRow("every row") << false << "" << QStringList{"001", "002", "003", "010"};
        QTest::newRow("code or name contains") << false << "001" << QStringList{"001", "003"};
        QTest::newRow("name, inactive hidden") << true << "la" << QStringList{};
        QTest::newRow("quote is text") << false << "' OR ''='" << QStringList{};
    }
    void listFilterAndSearch() {
        QFETCH(bool, activeOnly);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        fill();
        CodeTableEditor e(t->dm(), setup());
        // open sets the starting order, so it is called before the filters are applied.
        e.open();
        e.setActiveOnly(activeOnly);
        e.setSearch(search);
        QCOMPARE(codes(e.read()), expected);
    }

    void sortStateLastsTheRun() {
        fill();
        {
            CodeTableEditor e(t->dm(), setup()); // the caller's order: code descending
            e.open();                            // acts as a click on the code title
            QCOMPARE(e.sort(), (SortState{QStringLiteral("kode"), false}));
            // Without setActiveOnly, the list already leaves out the inactive 010.
            QCOMPARE(codes(e.read()), (QStringList{"001", "002", "003"}));
            // Column 1 is the name: the first click sorts it ascending and the second sorts it
            // descending.
            e.clickColumn(1);
            e.clickColumn(1);
            QCOMPARE(codes(e.read()), (QStringList{"003", "002", "001"})); // Teller, Kasir, Admin
        }
        CodeTableEditor again(t->dm(), setup());
        again.open(); // the kept state was the name: the code starts ascending
        QCOMPARE(again.sort(), (SortState{QStringLiteral("kode"), false}));
        // third sees the state left by again (code ascending), so its click on the code title
        // flips it to descending.
        CodeTableEditor third(t->dm(), setup());
        third.open(); // a second opening shows the opposite direction
        QCOMPARE(third.sort(), (SortState{QStringLiteral("kode"), true}));
        QCOMPARE(codes(third.read()), (QStringList{"003", "002", "001"}));
    }

    void save_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        // Each row gives: whether adding, the entered code, name and active flag, and the code
        // being edited. It then gives whether the dialog may close, the one message shown, and the
        // table afterwards as code name flag joined by |.
        QTest::newRow("add") << true << "004" << "Auditor" << true << "" << true << "Data telah tersimpan 1 record..."
                             << "001 Admin 1|002 Kasir 1|003 Teller 001 1|004 Auditor 1|010 Lama 0";
        QTest::newRow("add inactive, quote") << true << "004" << "O'Brien" << false << "" << true
                                             << "Data telah tersimpan 1 record..."
                                             << "001 Admin 1|002 Kasir 1|003 Teller 001 1|004 O'Brien 0|010 Lama 0";
        // A taken code leaves the table unchanged and shows a warning, yet save still returns
        // true. A blank name keeps the dialog open. An edit may change the code itself, moving 002
        // to 005, and an edit that changes nothing reports a failed update.
        QTest::newRow("add a taken code") << true << "002" << "Lain" << true << "" << true
                                          << "Maaf, Data Gagal tersimpan...!"
                                          << "001 Admin 1|002 Kasir 1|003 Teller 001 1|010 Lama 0";
        QTest::newRow("blank name stays") << true << "004" << "  " << true << "" << false
                                          << "Maaf, Nama Menu Group tidak boleh kosong !!"
                                          << "001 Admin 1|002 Kasir 1|003 Teller 001 1|010 Lama 0";
        QTest::newRow("edit") << false << "002" << "Kasir Utama" << false << "002" << true
                              << "Data telah terupdate 1 record..."
                              << "001 Admin 1|002 Kasir Utama 0|003 Teller 001 1|010 Lama 0";
        QTest::newRow("edit the code") << false << "005" << "Kasir" << true << "002" << true
                                       << "Data telah terupdate 1 record..."
                                       << "001 Admin 1|003 Teller 001 1|005 Kasir 1|010 Lama 0";
        QTest::newRow("edit without changes") << false << "002" << "Kasir" << true << "002" << true
                                              << "Maaf, Data Gagal terupdate, kemungkinan karena tidak ada perubahan data...!"
                                              << "001 Admin 1|002 Kasir 1|003 Teller 001 1|010 Lama 0";
    }
    void save() {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, active);
        QFETCH(QString, original);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        QFETCH(QString, after);
        fill();
        CodeTableEditor e(t->dm(), setup());
        QCOMPARE(e.save(adding ? CodeEntryMode::Add : CodeEntryMode::Edit, code, name, active, original), closes);
        QCOMPARE(t->prompter().texts(), QStringList{message});
        // Messages beginning with Data telah are the success texts and come as Information; every
        // other message is a Warning.
        const bool ok = message.startsWith(QStringLiteral("Data telah"));
        QCOMPARE(t->prompter().shown[0].kind, ok ? Prompter::Kind::Information : Prompter::Kind::Warning);
        // GROUP_CONCAT over CONCAT_WS renders the table as one string ordered by code, so the
        // whole table state is checked in one comparison.
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', kode, nama, flg_aktif) ORDER BY kode "
                                         "SEPARATOR '|') FROM uji_kode")),
                 after);
    }

    void questionsAndRefusals() {
        CodeTableEditor e(t->dm(), setup());
        // checkHasRows(0) shows the first of the three messages checked below; checkHasRows(1)
        // shows none.
        QVERIFY(!e.checkHasRows(0));
        QVERIFY(e.checkHasRows(1));
        // With nothing changed, cancelling asks no question. Only the two calls passing true ask,
        // which makes three messages in all.
        QVERIFY(ConfirmCancelCodeEntry(t->dm(), false));
        QVERIFY(!ConfirmCancelCodeEntry(t->dm(), true)); // No is the default
        // The queued true answers the close question, so closing is confirmed.
        t->prompter().answers = {true};
        QVERIFY(ConfirmCloseCodeEditor(t->dm(), true));
        QCOMPARE(t->prompter().texts(), (QStringList{"Maaf, Tdak ada data...!", "Batalkan pengisian atau perubahan data ?",
                                                     "Keluar dan batalkan perubahan data ?"}));
    }

    void locateName() {
        const QList<CodeRow> rows{{"001", "Admin", 1}, {"002", "Kasir", 1}, {"003", "kasir 2", 1}};
        // Names are matched ignoring case and the first hit wins, so kas gives row 1 ahead of
        // kasir 2. Empty text selects row 0, and x finds nothing.
        QCOMPARE(LocateCodeName(rows, QStringLiteral("kas")), 1);
        QCOMPARE(LocateCodeName(rows, QString()), 0);
        QCOMPARE(LocateCodeName(rows, QStringLiteral("x")), -1);
    }

    void namesMustBePlain_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("order");
        // Each row puts something other than a plain identifier into one name: a WHERE clause, a
        // space in the database part, a comma, a parenthesis, or an ORDER suffix. The constructor
        // must throw LookupError for each.
        QTest::newRow("table") << "uji_kode WHERE 1=1" << "kode" << "nama" << "kode";
        QTest::newRow("database part") << "x y.uji_kode" << "kode" << "nama" << "kode";
        QTest::newRow("code column") << "uji_kode" << "kode,password" << "nama" << "kode";
        QTest::newRow("name column") << "uji_kode" << "kode" << "nama)" << "kode";
        QTest::newRow("order column") << "uji_kode" << "kode" << "nama" << "kode DESC; --";
    }
    void namesMustBePlain() {
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, order);
        const CodeTableSetup s{.table = table, .codeColumn = code, .nameColumn = name, .nameLabel = {}, .orderColumn = order};
        QVERIFY_THROWS_EXCEPTION(LookupError, CodeTableEditor(t->dm(), s));
    }

    void memoText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // A memo is accepted only when it holds non-blank text; empty or all-space input shows one
        // warning.
        QTest::newRow("text") << "10101;10102" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
    }
    void memoText() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(AcceptMemoText(t->prompter(), text), accepted);
        QCOMPARE(t->prompter().texts(), accepted ? QStringList{} : QStringList{"Isian masih kosong !"});
        // OneLineText turns both CRLF and LF breaks into single spaces.
        QCOMPARE(OneLineText(QStringLiteral("a\r\nb\nc")), QStringLiteral("a b c"));
    }
};

MIREL_TEST(CodeTableEditorTest)
#include "tst_codetableeditor.moc"
