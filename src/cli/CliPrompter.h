#pragma once
#include "core/base/Prompter.h"

namespace mirel::cli {

// Messages go to stderr; questions are answered Yes by --yes, otherwise the run
// stops with exit code 3 after printing the question.
class CliPrompter final : public Prompter {
public:
    explicit CliPrompter(bool assumeYes) : yes_(assumeYes) {}
    bool message(Kind kind, const QString& text) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
    std::optional<QString> chooseFile(const QString& title, const QString& filter, bool forSave,
                                      const QString& proposed) override;
    std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) override;

private:
    bool yes_;
};

// Thrown to end the run with an exit code after the text was printed.
struct CliExit {
    int code;
};

} // namespace mirel::cli
