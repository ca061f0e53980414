// A program started on a terminal of its own, as from a shell with nothing else on the screen: the test reads what
// the program wrote to that terminal, control sequences and all.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TerminalRun {
    std::string written;
    std::optional<int> exit_code; // nothing when the program had to be killed
};

// Returns once the program has ended and closed the terminal, or was killed after a generous wait.
TerminalRun run_on_terminal(const std::vector<std::string>& command);
