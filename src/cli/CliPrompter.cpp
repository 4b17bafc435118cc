/*
 * Answers the core's prompts without dialogs. Messages go to stderr with a label. Confirmations
 * and text inputs are answered from --yes. Folder and file choices always end the run by throwing
 * CliExit with code 3, with or without --yes.
 */
#include "CliPrompter.h"

#include <cstdio>

namespace mirel::cli {

namespace {
// toLocal8Bit converts the text for the console's encoding, and each message ends with its own
// newline.
void printErr(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }
} // namespace

bool CliPrompter::message(Kind kind, const QString& text) {
    switch (kind) {
    case Kind::Information:
        printErr(QStringLiteral("Informasi: ") + text);
        return true;
    case Kind::Warning:
        printErr(QStringLiteral("Perhatian: ") + text);
        return true;
    case Kind::Confirmation:
        printErr(QStringLiteral("Konfirmasi: ") + text);
        if (yes_)
            return true;
        printErr(QStringLiteral("(no answer without --yes)"));
        throw CliExit{3};
    }
    // Reached only for a Kind value outside the three cases handled above.
    return false;
}

std::optional<QString> CliPrompter::chooseFolder(const QString& title, const QString&) {
    printErr(title + QStringLiteral(": a folder must be given on the command line"));
    throw CliExit{3};
}

std::optional<QString> CliPrompter::chooseFile(const QString& title, const QString&, bool, const QString&) {
    printErr(title + QStringLiteral(": a file must be given on the command line"));
    throw CliExit{3};
}

std::optional<QString> CliPrompter::inputText(const QString& title, const QString& label, const QString& initial) {
    // Under --yes the proposed initial text is taken as the answer, even when it is empty.
    if (yes_)
        return initial;
    printErr(title + QStringLiteral(": ") + label);
    throw CliExit{3};
}

} // namespace mirel::cli
