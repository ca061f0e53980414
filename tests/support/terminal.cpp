/*
 * Runs a command in a forked child on a new pseudo-terminal and collects what it writes. The
 * parent reads the master end until the other end closes or the time is up, and only then waits
 * for the child, so a full terminal buffer cannot block the two on each other.
 */
#include "support/terminal.h"

#include "support/child_process.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned short COLUMNS = 80;
constexpr unsigned short ROWS = 24;
constexpr int POLL_MS = 50;
constexpr int CANNOT_RUN = 127;
// As shells report it: a program ended by signal 11 gives 139.
constexpr int KILLED_BY_SIGNAL = 128;

int open_terminal()
{
    // Close-on-exec keeps the master end out of the program that the child runs.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    const winsize size{.ws_row = ROWS, .ws_col = COLUMNS, .ws_xpixel = 0, .ws_ypixel = 0};
    ioctl(master, TIOCSWINSZ, &size);
    return master;
}

// In the child: the terminal becomes its controlling one, and its standard input, output and error.
[[noreturn]] void run_in_terminal(const char* terminal, const std::vector<std::string>& command)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Only a session leader without a controlling terminal can take one, so this must precede
    // TIOCSCTTY.
    setsid();
    const int slave = open(terminal, O_RDWR);
    if (slave < 0)
        _exit(CANNOT_RUN);
    ioctl(slave, TIOCSCTTY, 0);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(slave, stream);
    std::vector<char*> arguments;
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments.front(), arguments.data());
    // Reached only when execvp fails. Unlike exit, _exit runs no handlers and flushes no streams
    // copied from the parent.
    _exit(CANNOT_RUN);
}

// Until the last holder of the terminal's other end has closed it, or the time is up.
bool read_until_closed(int master, std::string& written)
{
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    std::array<char, 4096> buffer{};
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd watched{.fd = master, .events = POLLIN, .revents = 0};
        // Nothing to read yet, or an interrupted poll: look at the deadline again.
        if (poll(&watched, 1, POLL_MS) <= 0)
            continue;
        const ssize_t count = read(master, buffer.data(), buffer.size());
        if (count <= 0)
            return true; // EIO once the program's side is closed
        written.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return false;
}

} // namespace

TerminalRun run_on_terminal(const std::vector<std::string>& command)
{
    const int master = open_terminal();
    const std::string terminal = ptsname(master);
    // Output still buffered at the fork would exist in both processes and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start a process");
    if (child == 0)
        run_in_terminal(terminal.c_str(), command);

    TerminalRun run;
    const bool closed = read_until_closed(master, run.written);
    close(master);
    if (!closed)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // After a timeout the status only tells of our own SIGKILL, so the exit code stays empty.
    if (closed)
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : KILLED_BY_SIGNAL + WTERMSIG(status);
    return run;
}
