#pragma once
#include <QString>
#include <optional>

namespace mirel {

// Every message, question and dialog an operation needs goes through this, so the
// desktop program shows real dialogs, the CLI answers from its flags and tests
// record the exact texts.
class Prompter {
public:
    enum class Kind { Information = 1, Warning = 2, Confirmation = 3 };

    virtual ~Prompter() = default;
    // Information and Warning return true on OK; Confirmation returns true on Yes
    // (No is the default answer).
    virtual bool message(Kind kind, const QString& text) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& start) = 0;
    // A save dialog opens at `proposed` (folder and file name) when given and
    // asks before an existing file is replaced.
    virtual std::optional<QString> chooseFile(const QString& title, const QString& filter, bool forSave,
                                              const QString& proposed = {}) = 0;
    virtual std::optional<QString> inputText(const QString& title, const QString& label,
                                             const QString& initial) = 0;
};

// Kinds 1..3 as the system numbers them; any other kind shows nothing and gives false.
bool ShowMessageKind(Prompter& prompter, int kind, const QString& text);

} // namespace mirel
