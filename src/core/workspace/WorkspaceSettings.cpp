#include "core/workspace/WorkspaceSettings.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"

namespace mirel {

bool EditMaxRecordsPerFile(DataModule& dm) {
    const QString key = QStringLiteral("MIREL_JUMLAH_REC_PERFILE");
    const QString old = GetParameter(dm, key, QStringLiteral("1000"));
    const std::optional<QString> answer =
        dm.prompter().inputText(QStringLiteral("Max Record Per File"), QStringLiteral("Jumlah Max"), old);
    if (!answer || IsBlank(*answer))
        return false;
    // The export splits its files by this count: only a positive whole number is kept.
    const QString value = answer->trimmed();
    bool ok = false;
    if (value == old || value.toInt(&ok) <= 0 || !ok)
        return false;
    return SetParameter(dm, key, value);
}

} // namespace mirel
