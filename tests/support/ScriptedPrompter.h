#pragma once
#include "core/base/Prompter.h"

#include <QStringList>
#include <QList>

namespace mirel::test {

// Records every message verbatim and answers questions from a script (No when
// the script is empty, as Enter on the default button would).
class ScriptedPrompter final : public Prompter {
public:
    struct Shown {
        Kind kind;
        QString text;
    };

    QList<Shown> shown;
    QList<bool> answers;
    QList<std::optional<QString>> inputs;

    bool message(Kind kind, const QString& text) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
    // The file names the save dialogs proposed, in order.
    QStringList proposed;
    std::optional<QString> chooseFile(const QString& title, const QString& filter, bool forSave,
                                      const QString& proposal) override;
    std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) override;

    QStringList texts() const;
};

} // namespace mirel::test
