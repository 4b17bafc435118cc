// The code's layers as the includes show them: no folder of the engine
// includes from a folder that (through any others) includes back from it,
// the engine never includes the windows, no window holds SQL, and only
// core/data touches the settings file by section and key.
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QString SourceDir() { return qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/src"); }

QStringList SourceFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// folder -> folder it includes from -> one file that does it
using Graph = QMap<QString, QMap<QString, QString>>;

Graph CoreFolders() {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"core/([a-z]+)/"),
                                            QRegularExpression::MultilineOption);
    const QString core = SourceDir() + QStringLiteral("/core");
    Graph graph;
    for (const QString& folder : QDir(core).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        graph[folder];
        for (const QString& file : SourceFiles(core + QLatin1Char('/') + folder)) {
            auto m = include.globalMatch(Read(file));
            while (m.hasNext()) {
                const QString to = m.next().captured(1);
                if (to != folder && !graph[folder].contains(to))
                    graph[folder][to] = QDir(SourceDir()).relativeFilePath(file);
            }
        }
    }
    return graph;
}

// A cycle through `from`, as "a -> b (file) -> ... -> a", or empty.
QString CycleFrom(const Graph& graph, const QString& from) {
    QMap<QString, QString> cameFrom;
    QStringList queue{from};
    QSet<QString> seen;
    while (!queue.isEmpty()) {
        const QString at = queue.takeFirst();
        for (auto edge = graph[at].cbegin(); edge != graph[at].cend(); ++edge) {
            if (edge.key() == from) {
                QStringList path{from};
                for (QString step = at; step != from; step = cameFrom[step])
                    path.insert(1, step);
                QString text;
                for (qsizetype i = 0; i < path.size(); ++i) {
                    const QString next = i + 1 < path.size() ? path[i + 1] : from;
                    text += path[i] + QStringLiteral(" -> ") + next + QStringLiteral(" (") + graph[path[i]][next] +
                            QStringLiteral(")\n");
                }
                return text;
            }
            if (!seen.contains(edge.key())) {
                seen.insert(edge.key());
                cameFrom[edge.key()] = at;
                queue << edge.key();
            }
        }
    }
    return {};
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT

private slots:
    // Without the sources every check below would pass on nothing.
    void initTestCase() {
        QVERIFY2(QDir(SourceDir() + QStringLiteral("/core/base")).exists(),
                 "MIREL_SOURCE_DIR must name the source tree (ctest sets it)");
    }

    void coreFoldersFormLayers_data() {
        QTest::addColumn<QString>("folder");
        for (const QString& folder : CoreFolders().keys())
            QTest::newRow(qPrintable(folder)) << folder;
    }
    void coreFoldersFormLayers() {
        QFETCH(QString, folder);
        const QString cycle = CycleFrom(CoreFolders(), folder);
        QVERIFY2(cycle.isEmpty(), qPrintable(QStringLiteral("includes run back up:\n") + cycle));
    }

    void engineNeverIncludesTheWindows() {
        static const QRegularExpression widgets(
            QStringLiteral("^\\s*#\\s*include\\s+[<\"](ui/|Q(Widget|Dialog|MessageBox|Application|PushButton)\\b)"),
            QRegularExpression::MultilineOption);
        for (const QString& file : SourceFiles(SourceDir() + QStringLiteral("/core")))
            QVERIFY2(!widgets.match(Read(file)).hasMatch(), qPrintable(file));
    }

    // Statements belong to the engine; a window calls it.
    void windowsHoldNoSql() {
        static const QRegularExpression sql(
            QStringLiteral("\"\\s*(SELECT|INSERT\\s+INTO|UPDATE\\s+\\S+\\s+SET|DELETE\\s+FROM|REPLACE\\s+INTO|"
                           "CREATE\\s+TABLE|ALTER\\s+TABLE|DROP\\s+TABLE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& file : SourceFiles(SourceDir() + QStringLiteral("/ui"))) {
            const QRegularExpressionMatch m = sql.match(Read(file));
            QVERIFY2(!m.hasMatch(), qPrintable(file + QStringLiteral(": ") + m.captured(0)));
        }
    }

    // Every value of the settings file is declared once, with its section, key
    // and fallback, in core/data; elsewhere the file is read through those.
    void settingsKeysLiveInOnePlace() {
        static const QRegularExpression raw(
            QStringLiteral("\\b(ReadIniText|WriteIniText|WriteIniValues|DeleteIniKey|EraseIniSection)\\s*\\("));
        for (const QString& file : SourceFiles(SourceDir())) {
            if (file.contains(QStringLiteral("/core/data/")))
                continue;
            const QRegularExpressionMatch m = raw.match(Read(file));
            QVERIFY2(!m.hasMatch(), qPrintable(file + QStringLiteral(": ") + m.captured(0)));
        }
    }
};

MIREL_TEST(LayersTest)
#include "tst_layers.moc"
