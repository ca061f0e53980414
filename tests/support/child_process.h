// Other programs that a test starts. Each dies with its owner, and with the test itself should that crash.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Generous, since it is only ever waited out by a test that fails.
constexpr std::chrono::seconds PATIENCE{60};

// Asks again and again until the condition holds; false when the time is up.
[[nodiscard]] bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = PATIENCE);

class ChildProcess {
public:
    // Standard output and error go to the file, when one is named.
    explicit ChildProcess(const std::vector<std::string>& command, const std::string& output_file = {});
    // A copy of this process, which runs the function and ends.
    explicit ChildProcess(const std::function<void()>& body, const std::string& output_file = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int id() const { return id_; }
    void send_signal(int signal);

    // The exit code, or 128 plus the signal that ended it; nothing while it runs.
    std::optional<int> exit_code();
    std::optional<int> wait_for_exit();

private:
    int id_ = -1;
    std::optional<int> exit_code_;
};
