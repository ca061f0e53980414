/*
 * Runs a copy of the game in a process of its own, and steers it through a pair of sockets. A
 * message carries the address of a procedure and its argument, which works because both processes
 * hold the same program at the same addresses. Without a procedure it grants the peer time. The
 * peer's pass hook stops the game once its clock has passed the time granted, and there it answers
 * questions. Every message gets one answer, so sends and receives must pair up in order.
 */
#include "support/peer.h"

#include "engine/util/fixed_string.h"
#include "game/state/player.h"
#include "support/gl_recording.h"
#include "support/whole_game.h"

#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// recv would cut off whatever a message has beyond this, the procedure's address included.
constexpr std::size_t LARGEST_MESSAGE = 64 * 1024;
constexpr std::size_t LOG_TAIL = 4000; // characters
constexpr std::size_t LONGEST_TYPED_TEXT = 80;

// Both ways. An answer has no procedure, and nor has the order to take a step.
struct Message {
    Peer::Procedure procedure = nullptr;
    Bytes contents;
};

void write_message(int channel, Message message)
{
    // Sent in one call, so both parts make up a single packet and the reader never sees half a
    // message.
    std::array<iovec, 2> parts = {
        {{&message.procedure, sizeof message.procedure}, {message.contents.data(), message.contents.size()}}};
    msghdr header{};
    header.msg_iov = parts.data();
    header.msg_iovlen = parts.size();
    // Without MSG_NOSIGNAL, writing to a dead peer would raise SIGPIPE and end the tests.
    sendmsg(channel, &header, MSG_NOSIGNAL); // a failure shows when the answer is read
}

std::optional<Message> read_message(int channel)
{
    static std::array<std::uint8_t, LARGEST_MESSAGE> buffer;
    Message message;
    const ssize_t size = recv(channel, buffer.data(), buffer.size(), 0);
    // Covers a closed channel, which gives 0, and an error or timeout, which gives -1. The cast
    // keeps the comparison signed; otherwise -1 would count as a huge size.
    if (size < static_cast<ssize_t>(sizeof message.procedure))
        return std::nullopt;
    std::memcpy(&message.procedure, buffer.data(), sizeof message.procedure);
    message.contents.assign(buffer.begin() + sizeof message.procedure, buffer.begin() + size);
    return message;
}

// Lets shows() find a text however the screen spaces it or breaks its lines.
std::string without_blanks(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
    return text;
}

// The peer's own side.
struct Puppet {
    WholeGame game;
    int channel = -1;
    // Declared after the game, whose clock it reads, so it starts at the present time with nothing
    // granted ahead.
    std::uint32_t granted_ms = game.input.clock.now_ms;
    std::optional<GlRecording> last_pass = {};
};

Puppet* puppet = nullptr;

// Reports the last step done, and answers questions until the next is ordered.
void await_step()
{
    write_message(puppet->channel, {});
    while (const std::optional<Message> order = read_message(puppet->channel)) {
        if (order->procedure == nullptr) {
            // Grants add up: 1000 and an order of 50 make 1050.
            puppet->granted_ms += ByteReader(order->contents, std::endian::native).u32();
            return;
        }
        write_message(puppet->channel, {.contents = order->procedure(order->contents)});
    }
    _exit(0);
}

void before_pass()
{
    // A clock that is 120 ms ahead needs three grants of 50 ms before the game goes on.
    while (puppet->game.input.clock.now_ms > puppet->granted_ms)
        await_step();
    // The old recording ends before a new one begins. During play there is none, so screen_text()
    // is empty then.
    puppet->last_pass.reset();
    if (!WholeGame::is_playing())
        puppet->last_pass.emplace();
}

void live_as_puppet(int channel, std::string_view callsign, const std::vector<std::string>& options, int frame_ms)
{
    // Unbuffered, so that the log is complete even if SIGKILL ends the process.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Puppet self = {WholeGame(options), channel};
    puppet = &self;
    local_player().callsign = callsign;
    self.game.frame_ms = frame_ms;
    self.game.answer_screen = [] {};
    event_add_pass_hook(before_pass);
    for (;;)
        self.game.run_frames(1);
}

} // namespace

Peer::Peer(std::string_view callsign, const std::vector<std::string>& options, int frame_ms) : callsign_(callsign)
{
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0)
        throw std::runtime_error("cannot make a channel to a peer");
    channel_ = ends[0];
    const timeval patience = {PATIENCE.count(), 0};
    // A peer that hangs makes receive() throw instead of blocking the test for good.
    setsockopt(channel_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    const std::function<void()> life = [&] {
        setenv("TMPDIR", folder_.path().c_str(), 1); // so that its files go even when it is killed
        live_as_puppet(ends[1], callsign, options, frame_ms);
    };
    process_.emplace(life, folder_.path() / "log");
    // With this copy left open, the death of the peer would not close the channel and would show
    // only as a timeout.
    close(ends[1]);
    // Waits for the report that await_step makes when the game first halts, so the peer is ready
    // for questions.
    receive();
}

Peer::~Peer()
{
    kill();
    close(channel_);
}

void Peer::press(int key, int times)
{
    ask([=] { puppet->game.input.press(key, times); });
}

void Peer::type(std::string_view text)
{
    // The text must travel inside the question itself; a string_view would point into the memory
    // of this process.
    ask([text = FixedString<LONGEST_TYPED_TEXT>(text)] { puppet->game.input.type(text); });
}

void Peer::hold(int key)
{
    ask([=] { puppet->game.input.hold(key); });
}

void Peer::release(int key)
{
    ask([=] { puppet->game.input.release(key); });
}

bool Peer::has_input_queued()
{
    return ask([] { return !puppet->game.input.finished(); });
}

bool Peer::shows(std::string_view text)
{
    return without_blanks(screen_text()).find(without_blanks(std::string(text))) != std::string::npos;
}

std::string Peer::screen_text()
{
    return ask([] { return puppet->last_pass ? puppet->last_pass->all_text() : ""; });
}

bool Peer::is_playing()
{
    return ask([] { return WholeGame::is_playing(); });
}

void Peer::begin_step(int ms)
{
    // Does not wait. Until finish_step has read the report, no question may be asked, as it would
    // take the report for its answer.
    send(nullptr, to_bytes(ms));
}

void Peer::finish_step()
{
    receive();
}

void Peer::kill()
{
    if (process_)
        process_->send_signal(SIGKILL);
    process_.reset();
}

std::string Peer::end_of_log() const
{
    const std::string text = log();
    // A log of 10000 characters is shown from 6000 on, one of 300 from its start.
    return "The log of " + callsign_ + " ends:\n" + text.substr(text.size() - std::min(text.size(), LOG_TAIL));
}

void Peer::send(Procedure procedure, const Bytes& argument)
{
    write_message(channel_, {procedure, argument});
}

Bytes Peer::receive()
{
    std::optional<Message> answer = read_message(channel_);
    if (!answer)
        throw std::runtime_error("A peer has died or hangs. " + end_of_log());
    return std::move(answer->contents);
}
