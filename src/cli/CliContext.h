#pragma once
#include "CliPrompter.h"
#include "core/data/Session.h"
#include "core/data/ConnectionTarget.h"
#include "core/data/DataModule.h"

#include <memory>

namespace mirel::cli {

// A bad command line: usage goes to stderr and the run ends with exit code 2.
struct UsageError {
    QString text;
};

// What every command works with: the session, the prompter and the connection.
struct CliContext {
    Session session;
    std::unique_ptr<CliPrompter> prompter;
    std::unique_ptr<DataModule> dm;
    ConnectionTarget target;

    // Connects; with `useDatabase` the working database becomes the default one.
    void connect(bool useDatabase);
};

} // namespace mirel::cli
