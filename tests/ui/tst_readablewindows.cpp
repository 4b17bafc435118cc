// The windows as a new user sees them on a 1366x768 screen, on a demo bank's
// month: the loan list (Form 0600) and the statement (Form 0100) show every
// heading and every figure whole, no list window or main window is larger
// than the screen, and their buttons, boxes and search fields keep room for
// their text.
#include "core/base/Progress.h"
#include "core/base/SystemInfo.h"
#include "core/common/Offices.h"
#include "core/demo/DemoOptions.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionList.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/app/ProgramSettingWindow.h"
#include "core/forms/RecordList.h"
#include "ui/forms/EntryWindow.h"
#include "ui/forms/PositionListWindow.h"
#include "ui/forms/RecordListWindow.h"
#include "ui/workspace/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <memory>

using namespace mirel;
using namespace mirel::test;

namespace {

const QDate kPeriod(2024, 12, 31);

std::unique_ptr<ui::FormTemplate> openList(DataModule& dm, const forms::FormDecl& form) {
    if (form.shape == forms::FormShape::PositionList) {
        auto w = std::make_unique<ui::PositionListWindow>(dm, form, kPeriod);
        w->openList();
        return w;
    }
    auto w = std::make_unique<ui::RecordListWindow>(dm, form, kPeriod);
    w->openList();
    return w;
}

// What a text needs to be painted whole in a cell: the text, the style's margin
// on each side and the grid line.
int cellWidthNeeded(const QTableView* grid, const QModelIndex& index) {
    QFont font = grid->font();
    if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
        font = f.value<QFont>().resolve(font);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(index.data().toString()))) + 2 * margin +
           (grid->showGrid() ? 1 : 0);
}

int headingWidthNeeded(const QHeaderView* header, int section) {
    const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return int(std::ceil(QFontMetricsF(header->font()).horizontalAdvance(title))) + 2 * margin;
}

bool rightAligned(const QModelIndex& index) {
    return Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight;
}

// The window and its frame lie within the free area of the 1366x768 screen.
void verifyOnScreen(const QWidget& w) {
    const QRect screen = w.screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1366, 768));
    QVERIFY2(w.frameGeometry().width() <= screen.width() && w.frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(w.frameGeometry().width()).arg(w.frameGeometry().height())));
}

// Buttons, labels and boxes at least as wide as their text; a search field's
// hint shown whole (QLineEdit elides it to the room inside its frame).
void verifyControlsReadable(QWidget& w) {
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w))
            continue;
        const QString what = QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
        if (qobject_cast<QPushButton*>(c) || qobject_cast<QLabel*>(c) || qobject_cast<QComboBox*>(c))
            QVERIFY2(c->width() >= c->minimumSizeHint().width(),
                     qPrintable(what + QStringLiteral(": %1 < %2").arg(c->width()).arg(c->minimumSizeHint().width())));
        auto* edit = qobject_cast<QLineEdit*>(c);
        if (!edit || edit->placeholderText().isEmpty())
            continue;
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = edit->rect();
        frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
        const int room = contents.width() - edit->textMargins().left() - edit->textMargins().right() - 2 * 2;
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) <= room, qPrintable(what));
    }
}

} // namespace

class ReadableWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    IdleClock idle;
    NullProgress none;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("readable"));
        const demo::DemoBankOptions o{.seed = 5,
                                      .offices = 3,
                                      .loans = 300,
                                      .savings = 60,
                                      .deposits = 30,
                                      .months = 1,
                                      .period = ReportMonth(kPeriod)};
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("readable"));
        t->session().UserLogin = QString::fromLatin1(demo::kDemoUsers[0].user);
        // The month as the README's monthly run leaves it: loans pulled, the statement imported.
        t->prompter().answers = {true, true};
        const forms::FormDecl& loans = *forms::FindForm(QStringLiteral("0600"));
        QCOMPARE(loans.import->run(t->dm(), kPeriod, ReportOffices(t->dm()).front(), none).outcome,
                 forms::ImportRun::Outcome::Imported);
        // The offices from the core's office table.
        t->prompter().answers.prepend(true);
        const forms::FormDecl& offices = *forms::FindForm(QStringLiteral("0004"));
        QCOMPARE(offices.import->run(t->dm(), kPeriod, ReportOffices(t->dm()).front(), none).outcome,
                 forms::ImportRun::Outcome::Imported);
        QVERIFY(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0004")).toInt() > 0);
        forms::PositionList statement(t->dm(), *forms::FindForm(QStringLiteral("0100")), kPeriod);
        statement.loadBranches();
        statement.chooseBranch(0);
        QVERIFY(statement.importAll(none, none));
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }
    void init() {
        t->prompter().shown.clear();
        t->prompter().answers.clear();
        idle.touch();
    }

    // Headings and figures whole on the first page; the loan list's identity
    // and account numbers too (every cell of its grid).
    void listsShowWholeFiguresAndHeadings_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("everyCell");
        QTest::newRow("0600 loans") << "0600" << true;
        QTest::newRow("0100 statement") << "0100" << false;
    }
    void listsShowWholeFiguresAndHeadings() {
        QFETCH(QString, code);
        QFETCH(bool, everyCell);
        auto w = openList(t->dm(), *forms::FindForm(code));
        w->show();
        QApplication::processEvents();
        auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        const QAbstractItemModel* m = grid->model();
        QVERIFY2(m->rowCount() > 20, "the demo month fills the list");
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY2(header->sectionSize(c) >= headingWidthNeeded(header, c),
                     qPrintable(m->headerData(c, Qt::Horizontal).toString()));
        int figures = 0;
        for (int r = 0; r < std::min(m->rowCount(), 200); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                if (!everyCell && !rightAligned(i))
                    continue;
                figures += rightAligned(i) && !i.data().toString().isEmpty();
                QVERIFY2(grid->columnWidth(c) >= cellWidthNeeded(grid, i),
                         qPrintable(QStringLiteral("row %1, %2: \"%3\" in %4 pixels")
                                        .arg(r)
                                        .arg(m->headerData(c, Qt::Horizontal).toString(), i.data().toString())
                                        .arg(grid->columnWidth(c))));
            }
        QVERIFY(figures > 20);
        // The grid is used: its last column reaches the right edge.
        const int last = m->columnCount() - 1;
        QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) >= grid->viewport()->width());
    }

    // One list of each shape, as the month leaves it: a record list with an
    // entry window, the loan list, a statement and a list typed into in place.
    void screenshotsOfEachShape_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"0004", "0600", "0100", "0008"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void screenshotsOfEachShape() {
        QFETCH(QString, code);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        auto w = openList(t->dm(), *forms::FindForm(code));
        w->show();
        QApplication::processEvents();
        QVERIFY(w->grab().save(folder + QStringLiteral("/list_") + code + QStringLiteral(".png")));
    }

    // Form 0004's fifty fields on three pages, the first shown first.
    void officeEntryWindowFitsTheScreen() {
        forms::RecordList list(t->dm(), *forms::FindForm(QStringLiteral("0004")), kPeriod);
        list.reload();
        ui::EntryWindow w(list, list.model().rowValues(0), true);
        w.show();
        QApplication::processEvents();
        auto* pages = w.findChild<QTabWidget*>();
        QVERIFY(pages);
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->currentIndex(), 0);
        verifyOnScreen(w);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(w.grab().save(folder + QStringLiteral("/entry_0004.png")));
    }

    void listWindowsFitTheScreen_data() {
        QTest::addColumn<QString>("code");
        for (const forms::FormDecl* f : forms::AllForms())
            if (f->shape != forms::FormShape::SingleRecord)
                QTest::newRow(f->code) << QString::fromLatin1(f->code);
    }
    void listWindowsFitTheScreen() {
        QFETCH(QString, code);
        auto w = openList(t->dm(), *forms::FindForm(code));
        w->show();
        QApplication::processEvents();
        verifyOnScreen(*w);
        verifyControlsReadable(*w);
    }

    void mainWindowFitsTheScreen() {
        ui::MainWindow w(t->dm(), idle);
        w.show();
        QApplication::processEvents();
        verifyOnScreen(w);
        verifyControlsReadable(w);
        // The button bar sits inside the window, clear of its bottom edge.
        auto* close = w.findChild<QPushButton*>(QStringLiteral("bt_close"));
        QVERIFY(close);
        QVERIFY(close->mapTo(&w, QPoint(0, close->height())).y() < w.height());
    }

    void programSettingFitsTheScreen() {
        ui::ProgramSettingWindow w(t->dm());
        w.show();
        QApplication::processEvents();
        verifyOnScreen(w);
        verifyControlsReadable(w);
    }
};

MIREL_TEST(ReadableWindowsTest)
#include "tst_readablewindows.moc"
