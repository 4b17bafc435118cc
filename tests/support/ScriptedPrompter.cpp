/*
 * Implements a Prompter for tests: every message, and every dialog's title, goes into `shown`.
 * Confirmations take their answers from the front of `answers`, and folder, file and text prompts
 * take theirs from the front of `inputs`. An empty queue gives No or no value.
 */
#include "support/ScriptedPrompter.h"

namespace mirel::test {

bool ScriptedPrompter::message(Kind kind, const QString& text) {
    shown.append({kind, text});
    // Only confirmations use up an answer, so a script lists answers just for the Yes/No questions
    // it expects.
    if (kind != Kind::Confirmation)
        return true;
    return answers.isEmpty() ? false : answers.takeFirst();
}

std::optional<QString> ScriptedPrompter::chooseFolder(const QString& title, const QString&) {
    shown.append({Kind::Information, title});
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

std::optional<QString> ScriptedPrompter::chooseFile(const QString& title, const QString&, bool forSave,
                                                    const QString& proposal) {
    shown.append({Kind::Information, title});
    // Only save dialogs add to `proposed`, so its entries line up with save prompts alone.
    if (forSave)
        proposed << proposal;
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

std::optional<QString> ScriptedPrompter::inputText(const QString& title, const QString&, const QString&) {
    shown.append({Kind::Information, title});
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

// The texts come back in the order they were shown, without their kinds.
QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

} // namespace mirel::test
