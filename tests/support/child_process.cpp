/*
 * Runs a command or a function in a forked copy of the test and follows it to its end. Both
 * constructors meet in the one that forks; signalling, waiting and the destructor then all go
 * through exit_code, which polls the child and remembers its result.
 */
#include "support/child_process.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds POLL_INTERVAL{5};
// Time for a polite end before the process is killed.
constexpr std::chrono::seconds GRACE{2};
// What a shell gives for a command that it cannot run.
constexpr int CANNOT_RUN = 127;
constexpr int KILLED_BY_SIGNAL = 128;

[[noreturn]] void become(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    // Returns only on failure, so the next line runs just when the command could not be started.
    execvp(arguments.front(), arguments.data());
    _exit(CANNOT_RUN);
}

} // namespace

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::string& output_file)
    : ChildProcess([&command] { become(command); }, output_file)
{
}

ChildProcess::ChildProcess(const std::function<void()>& body, const std::string& output_file)
{
    // Text still in stdio buffers would be copied by the fork and could be written twice.
    std::fflush(nullptr);
    id_ = fork();
    if (id_ < 0)
        throw std::runtime_error("cannot start a process");
    if (id_ > 0)
        return;

    // Set before the body runs; it stays in force across execvp.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!output_file.empty()) {
        const int output = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
    }
    [&]() noexcept { body(); }(); // an exception must not reach the copy of the test
    _exit(0);
}

ChildProcess::~ChildProcess()
{
    // Politely first, so that an X server removes its socket.
    send_signal(SIGTERM);
    if (!wait_until([this] { return exit_code().has_value(); }, GRACE)) {
        send_signal(SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

void ChildProcess::send_signal(int signal)
{
    // Once reaped, the child's id may belong to another process, so it gets no signal.
    if (!exit_code())
        kill(id_, signal);
}

std::optional<int> ChildProcess::exit_code()
{
    // waitpid gives a child's status only once, so the first answer is kept. An end by SIGKILL,
    // signal 9, becomes 128 + 9 = 137.
    if (int status = 0; !exit_code_ && waitpid(id_, &status, WNOHANG) == id_)
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : KILLED_BY_SIGNAL + WTERMSIG(status);
    return exit_code_;
}

std::optional<int> ChildProcess::wait_for_exit()
{
    return wait_until([this] { return exit_code().has_value(); }) ? exit_code_ : std::nullopt;
}
