// A whole game in a process of its own, without a screen, on a clock that moves only when the test says so. Between
// two passes of its event loop the test can run any function in it:
//
//     EXPECT_EQ(peer.ask([number] { return Players[number].score; }), 1000);
//
// The process is a copy of the test's, so the function's code is there already. Its captures and its result are sent
// as plain bytes: capture by value. Whatever talks to a peer throws, with the end of its log, when it has died.
#pragma once

#include "engine/util/byte_stream.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

class Peer {
public:
    // It starts at the main menu, as a WholeGame with these options does.
    Peer(std::string_view callsign, const std::vector<std::string>& options, int frame_ms);
    ~Peer();

    // The result is plain data, or a string or vector of such. The function must not open a blocking screen.
    template <typename Question>
    auto ask(const Question& question)
    {
        send(answer<Question>, to_bytes(question));
        return from_bytes<decltype(question())>(receive());
    }

    // These queue input. Each stroke takes a pass.
    void press(int key, int times = 1);
    void type(std::string_view text);
    void hold(int key);
    void release(int key);
    bool has_input_queued();

    // The last pass drew this text, whatever the blanks. During flight nothing is read.
    bool shows(std::string_view text);
    std::string screen_text();
    bool is_playing();

    // In two halves, so that many peers can work at once.
    void begin_step(int ms);
    void finish_step();

    // As a power cut does.
    void kill();
    bool is_alive() const { return process_.has_value(); }

    const std::string& callsign() const { return callsign_; }
    std::string log() const { return folder_.read_text("log"); }
    std::string end_of_log() const;

    using Procedure = Bytes (*)(const Bytes& argument);

private:
    template <typename Value>
    static Bytes to_bytes(const Value& value)
    {
        std::span<const std::byte> bytes;
        if constexpr (std::is_trivially_copyable_v<Value>)
            bytes = std::as_bytes(std::span(&value, 1));
        else
            bytes = std::as_bytes(std::span(value.data(), value.size()));
        Bytes copy(bytes.size());
        std::ranges::transform(bytes, copy.begin(), std::to_integer<std::uint8_t>);
        return copy;
    }

    template <typename Value>
    static Value from_bytes(const Bytes& bytes, std::size_t offset = 0)
    {
        if constexpr (std::is_trivially_copyable_v<Value>) {
            std::array<std::uint8_t, sizeof(Value)> raw{};
            std::memcpy(raw.data(), &bytes.at(offset), raw.size());
            return std::bit_cast<Value>(raw);
        } else if constexpr (!std::is_void_v<Value>) {
            Value list;
            for (; offset < bytes.size(); offset += sizeof(typename Value::value_type))
                list.push_back(from_bytes<typename Value::value_type>(bytes, offset));
            return list;
        }
    }

    template <typename Question>
    static Bytes answer(const Bytes& closure)
    {
        static_assert(std::is_trivially_copyable_v<Question>);
        const auto question = from_bytes<Question>(closure);
        if constexpr (std::is_void_v<decltype(question())>) {
            question();
            return {};
        } else {
            return to_bytes(question());
        }
    }

    void send(Procedure procedure, const Bytes& argument);
    Bytes receive();

    std::string callsign_;
    TempFolder folder_;
    int channel_ = -1;
    std::optional<ChildProcess> process_;
};
