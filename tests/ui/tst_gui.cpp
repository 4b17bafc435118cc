// Real dialogs and input, offscreen.
#include "ui/common/GuiPrompter.h"
#include "ui/common/InputState.h"
#include "core/base/SystemInfo.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace mirel;

namespace {
// Runs `act` on the modal box once it is shown.
void onModal(std::function<void(QMessageBox*)> act) {
    // A zero-delay timer runs once the modal box's own event loop is spinning. If no message box
    // is active yet, it queues itself again, polling each pass until one appears.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            onModal(act);
            return;
        }
        act(box);
    });
}
} // namespace

class GuiTest : public QObject {
    Q_OBJECT

private slots:
    // Kinds 1 to 3 pick the box's title. Each key is what the scripted user presses, and result is
    // what ShowMessageKind must return.
    void messageBoxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("result");
        QTest::newRow("information") << 1 << int(Qt::Key_Enter) << "Informasi" << true;
        QTest::newRow("warning") << 2 << int(Qt::Key_Return) << "Perhatian" << true;
        // Return on a question gives false, so its default button is No. The Y row clicks the Yes
        // button directly instead of sending a key.
        QTest::newRow("question, Enter is No") << 3 << int(Qt::Key_Return) << "Konfirmasi" << false;
        QTest::newRow("question, Y is Yes") << 3 << int(Qt::Key_Y) << "Konfirmasi" << true;
    }
    void messageBoxes() {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(bool, result);
        ui::GuiPrompter prompter;
        QString seenTitle, seenText;
        // The handler must be queued before ShowMessageKind, which blocks in the modal loop until
        // the box closes. The queued timer then runs inside that loop.
        onModal([&](QMessageBox* box) {
            seenTitle = box->windowTitle();
            seenText = box->text();
            if (key == Qt::Key_Y)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key(key));
        });
        // The same text must reach the box unchanged, and the pressed button decides the returned
        // bool.
        QCOMPARE(ShowMessageKind(prompter, kind, QStringLiteral("Data telah disimpan")), result);
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenText, QStringLiteral("Data telah disimpan"));
    }

    void crLfBecomesALineBreak() {
        ui::GuiPrompter prompter;
        QString seen;
        onModal([&](QMessageBox* box) {
            seen = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Text is passed with CRLF; the box must show a single LF in its place.
        ShowMessageKind(prompter, 2, QStringLiteral("Baris satu\r\nBaris dua"));
        QCOMPARE(seen, QStringLiteral("Baris satu\nBaris dua"));
    }

    void unknownKindShowsNothing() {
        ui::GuiPrompter prompter;
        // Kinds outside 1 to 3 return false. No modal handler is queued here, so a shown box would
        // never be closed.
        QVERIFY(!ShowMessageKind(prompter, 4, QStringLiteral("x")));
        QVERIFY(!ShowMessageKind(prompter, 0, QStringLiteral("x")));
    }

    void inputRestartsTheIdleClock() {
        IdleClock clock;
        // The filter is installed on the whole application, so input to any widget reaches the
        // idle clock.
        ui::IdleInputFilter filter(clock);
        qApp->installEventFilter(&filter);
        QWidget w;
        w.show();
        // Waits more than one second so the idle count reaches at least 1 before any input.
        QTest::qWait(1100);
        QVERIFY(clock.GetIdleSeconds() >= 1);
        // One key press through the filter must reset the idle count to 0.
        QTest::keyClick(&w, Qt::Key_A);
        QCOMPARE(clock.GetIdleSeconds(), 0);
        // Removed before the filter leaves scope, since the application keeps a pointer to it. A
        // plain A press must not leave Ctrl reported as down.
        qApp->removeEventFilter(&filter);
        QVERIFY(!ui::IsCtrlDown());
    }
};

MIREL_TEST(GuiTest)
#include "tst_gui.moc"
