/*
 * Maps the system's numeric message kinds onto Prompter::Kind, refusing values outside 1..3 before
 * the cast.
 */
#include "core/base/Prompter.h"

namespace mirel {

bool ShowMessageKind(Prompter& prompter, int kind, const QString& text) {
    if (kind < 1 || kind > 3)
        return false;
    return prompter.message(static_cast<Prompter::Kind>(kind), text);
}

} // namespace mirel
