// Every form of the catalogue declares, in its own file, what the rest of the
// program takes from it: its button, its file rendering, its list behaviour
// and, where it has them, its selection and import. A new form that misses a
// piece fails here, naming the form and the piece.
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionRules.h"
#include "core/forms/RecordHooks.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::forms;

class FormCompletenessTest : public QObject {
    Q_OBJECT

private slots:
    void everyFormHasItsPieces_data() {
        QTest::addColumn<QString>("code");
        for (const FormDecl* f : CatalogueForms())
            QTest::newRow(f->code) << QString::fromLatin1(f->code);
    }
    void everyFormHasItsPieces() {
        QFETCH(QString, code);
        const FormDecl* found = nullptr;
        for (const FormDecl* f : CatalogueForms())
            if (code == QLatin1String(f->code))
                found = f;
        QVERIFY(found);
        const FormDecl& f = *found;

        // The main window's button names the form.
        const QString caption = QString::fromUtf8(f.button.caption ? f.button.caption : f.caption);
        QVERIFY2(caption.startsWith(QStringLiteral("Form ") + code + QStringLiteral(" -")), qPrintable(caption));
        if (!f.hasTable()) {
            // A button alone: never enabled, nothing else to declare.
            QVERIFY(f.months == FormMonths::Never);
            QVERIFY(f.columns.empty() && !f.recordHooks && !f.positionRules && !f.import && !f.selection);
            return;
        }
        QVERIFY2(f.months != FormMonths::Never, "a form with a table is reported in some month");

        // The regulator file: a rendering of its own choice, a selection on its own table.
        QVERIFY2(f.rendering != FileRendering::Unset, "no file rendering declared");
        if (f.selection) {
            const QString sql = QString::fromUtf8(f.selection->sql);
            if (f.selection->replaces)
                QVERIFY2(sql.startsWith(QStringLiteral("SELECT ")) && sql.contains(QString::fromLatin1(f.table)),
                         qPrintable(sql));
            else
                QVERIFY2(sql.startsWith(QStringLiteral("WHERE ")), qPrintable(sql));
        }

        // The list window's behaviour for its shape.
        switch (f.shape) {
        case FormShape::RecordList:
            QVERIFY2(f.recordHooks && !f.recordHooks->buttons.empty(), "a record list without its hooks and buttons");
            QVERIFY2(!f.positionRules, "position rules on a record list");
            {
                // The grid and the looked-up columns name columns that are there.
                QStringList columns;
                for (const ColumnDecl& c : f.columns)
                    columns << QString::fromUtf8(c.name);
                QStringList shown = columns;
                for (const LookedUpColumn& l : f.recordHooks->lookedUp) {
                    QVERIFY2(columns.contains(QString::fromUtf8(l.by)), l.by);
                    QVERIFY2(!columns.contains(QString::fromUtf8(l.name)), l.name);
                    shown << QString::fromUtf8(l.name);
                }
                for (const GridColumn& g : f.recordHooks->grid)
                    QVERIFY2(shown.contains(QString::fromUtf8(g.column)), g.column);
            }
            break;
        case FormShape::PositionList:
            QVERIFY2(f.positionRules && !f.positionRules->buttons.empty(), "a position list without its rules");
            QVERIFY2(!f.recordHooks, "record hooks on a position list");
            break;
        case FormShape::SingleRecord:
            QVERIFY2(!f.recordHooks && !f.positionRules, "list behaviour on a single record");
            break;
        }

        // An import is the position list's ledger computation or a record list's own pull.
        if (f.import)
            QCOMPARE(f.import->run != nullptr, f.shape == FormShape::RecordList);
    }
};

MIREL_TEST(FormCompletenessTest)
#include "tst_formcompleteness.moc"
