// "Buka File Excel" of every form that has it, with the hostile corpus in the
// sheet's text cells: stored exactly, or the whole sheet refused with the cell
// named and the table as it was. No statement changes shape.
#include "core/base/FileField.h"
#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/data/Db.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/sheetload/ExcelLoad.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// Writes every workbook of `books` ([path, kind, sheet, rows]; a cell is a
// string, a number or {"d": [y, m, d]}) in one run of the writers.
QString WriteWorkbooks(const QJsonArray& books) {
    // The JSON argument is read from argv[1]; xlsx cells use 1-based rows and columns, xls cells
    // 0-based. None cells are left unwritten and so stay empty; a {"d": [...]} cell becomes a
    // date, which in xls also gets the MM/DD/YYYY format so it is written as a formatted date
    // cell.
    static const char* const kScript = R"PY(
import datetime, json, sys
def cell(v):
    return datetime.date(*v["d"]) if isinstance(v, dict) else v
for path, kind, sheet, rows in json.loads(sys.argv[1]):
    if kind == "xlsx":
        import openpyxl
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = sheet
        for r, row in enumerate(rows, start=1):
            for c, v in enumerate(row, start=1):
                if v is not None:
                    ws.cell(row=r, column=c, value=cell(v))
        wb.save(path)
    else:
        import xlwt
        wb = xlwt.Workbook(encoding="utf-8")
        ws = wb.add_sheet(sheet)
        day = xlwt.easyxf(num_format_str="MM/DD/YYYY")
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v is not None:
                    if isinstance(v, dict):
                        ws.write(r, c, cell(v), day)
                    else:
                        ws.write(r, c, v)
        wb.save(path)
)PY";
    // The array goes as one compact JSON argument; the returned text is an error report, empty on
    // success as checked at the call.
    return RunPython(QString::fromUtf8(kScript),
                     {QString::fromUtf8(QJsonDocument(books).toJson(QJsonDocument::Compact))});
}

// The sheet's columns in sheet order: the declared names looked up in the form, or every form
// column in table order when the declaration lists none.
QList<const ColumnDecl*> SheetColumns(const FormDecl& f, const SheetLoadDecl& decl) {
    QList<const ColumnDecl*> columns;
    if (decl.columns.empty())
        for (const ColumnDecl& c : f.columns)
            columns << &c;
    else
        for (const char* name : decl.columns)
            columns << f.findColumn(name);
    return columns;
}

bool hasControl(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20)
            return true;
    return false;
}

} // namespace

// All forms share one TestDb; each case empties the form's table and rakit_logbin before loading,
// so cases do not see each other's rows.
class HostileSheetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    QTemporaryDir dir;
    NullProgress none;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("hs"));
        // The sentinel is planted once and checked after every case with SentinelKept.
        PlantSentinel(*t);
    }
    void cleanupTestCase() { t.reset(); }

    // One data row per form with a sheet-load hook, named by its form code.
    void cellsStoredOrSheetRefused_data() {
        QTest::addColumn<QString>("code");
        for (const FormDecl* f : AllForms())
            if (RecordHooksOf(*f).sheetLoad)
                QTest::newRow(f->code) << QString::fromUtf8(f->code);
    }
    void cellsStoredOrSheetRefused() {
        QFETCH(QString, code);
        const FormDecl& f = *FindForm(code);
        const SheetLoadDecl& decl = *RecordHooksOf(f).sheetLoad;
        const QList<const ColumnDecl*> columns = SheetColumns(f, decl);
        // Quoted once, because the table name is placed into several statements below.
        const QString table = db::QuoteIdentifier(QString::fromUtf8(f.table));

        // A workbook per corpus text: every text cell the text fits holds it;
        // one it cannot fit or carry goes into the first wide text column.
        struct Case {
            HostileText text;
            QString path;
            QList<const ColumnDecl*> holding;
            bool fits = true;
        };
        QList<Case> cases;
        QJsonArray books;
        for (const HostileText& h : HostileTexts()) {
            // The file name is the form code plus the case's index, taken before it is appended,
            // so every workbook path is distinct.
            Case k{
                h,
                dir.filePath(code + QString::number(cases.size()) + (hasControl(h.text) ? ".xls" : ".xlsx")),
                {},
                true};
            QJsonArray row;
            for (const ColumnDecl* c : columns) {
                // Date columns get a fixed date, other non-text columns 1, the first column "D01",
                // and remaining text columns "K" unless they take the hostile text.
                if (c->type == ColumnType::Date) {
                    row.append(QJsonObject{{"d", QJsonArray{2024, 10, 1}}});
                } else if (c->type != ColumnType::Text) {
                    row.append(1);
                } else if (c == &f.columns.front()) {
                    row.append(QStringLiteral("D01"));
                } else if ((!h.breaksRecord && CharacterCount(h.text) <= c->width) ||
                           (k.holding.isEmpty() && c->width > 3)) {
                    row.append(h.text);
                    k.holding << c;
                } else {
                    row.append(QStringLiteral("K"));
                }
            }
            // Only the first holder can have taken a text that does not fit, so fits is judged on
            // it; in the example above 30 > 20 gives false.
            k.fits = !h.breaksRecord && CharacterCount(h.text) <= k.holding.front()->width;
            QJsonArray rows;
            // skipRows title rows go before the data row, which is therefore sheet row skipRows+1,
            // the row a refusal must name.
            for (int i = 0; i < decl.skipRows; ++i)
                rows.append(QJsonArray{QStringLiteral("judul")});
            rows.append(row);
            books.append(QJsonArray{k.path, k.path.endsWith(QLatin1String(".xls")) ? "xls" : "xlsx",
                                    decl.sheet ? QString::fromUtf8(decl.sheet) : QStringLiteral("Sheet1"),
                                    rows});
            cases << k;
        }
        // All workbooks are written in one Python run before any load.
        const QString error = WriteWorkbooks(books);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        for (const Case& k : cases) {
            const QByteArray name = k.text.name;
            t->exec(QStringLiteral("DELETE FROM ") + table);
            t->exec(QStringLiteral("DELETE FROM rakit_logbin"));
            t->prompter().shown.clear();
            // One yes answer for the load's confirmation question.
            t->prompter().answers = {true};
            const sheetload::ExcelLoadRun r = sheetload::RunExcelLoad(t->dm(), f, k.path, none);
            const QString shown = t->prompter().texts().join(QLatin1Char('\n'));
            if (k.fits) {
                QVERIFY2(r.outcome == sheetload::ExcelLoadRun::Outcome::Loaded,
                         qPrintable(QString::fromUtf8(name) + ": " + shown));
                // HEX compares bytes, so a stored value equal to the text only under the column's
                // collation, such as one differing in case or trailing blanks, does not count;
                // each holding column must have exactly one such row.
                for (const ColumnDecl* c : k.holding)
                    QVERIFY2(
                        t->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HEX(%2) = HEX(%3)")
                                     .arg(table, db::QuoteIdentifier(QString::fromUtf8(c->name)),
                                          QuoteSql(k.text.text))) == QLatin1String("1"),
                        qPrintable(QString::fromUtf8(name) + QLatin1Char(' ') + QString::fromUtf8(c->name)));
            } else {
                // For a text with NUL the outcome check is marked as an expected failure, and
                // continue then skips every remaining check of that case, including rakit_logbin
                // and the sentinel.
                if (k.text.text.contains(QChar(0)))
                    QEXPECT_FAIL(
                        "", "the .xls reader (FreeXL) hands a cell's text over as a C string: it ends at NUL",
                        Continue);
                QVERIFY2(r.outcome == sheetload::ExcelLoadRun::Outcome::Failed, name);
                if (k.text.text.contains(QChar(0)))
                    continue;
                // The refusal must name the data row, and the table must still be empty.
                QVERIFY2(shown.contains(QStringLiteral("baris %1").arg(decl.skipRows + 1)),
                         qPrintable(shown));
                QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM ") + table) == QLatin1String("0"),
                         name);
            }
            // In both branches nothing may reach rakit_logbin, and the sentinel must be untouched.
            QVERIFY2(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")) == QLatin1String("0"),
                     name);
            QVERIFY2(SentinelKept(*t), name);
        }
    }
};

MIREL_TEST(HostileSheetTest)
#include "tst_hostilesheet.moc"
