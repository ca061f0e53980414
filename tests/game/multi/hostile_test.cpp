// A player who has joined sends every kind of message in every wrong way.
#include "game/assets/robot_info.h"
#include "game/state/chat.h"
#include "game/state/game_clock.h"
#include "game/state/game_window.h"
#include "game/state/net_powerups.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall.h"
#include "game/world/robots/boss.h"
#include "multi_fixture.h"

namespace {

// Bytes written over a good message from `offset` on. They may cover more than one field: "5e 01
// 00" sets a two-byte object number and the byte after it.
struct Damage {
    std::size_t offset;
    const char* bytes;
};

// `length` is the full length, so a message that ends in zeros can be written short.
// `leaves_a_trace` is false where even the good message changes nothing that state_of_game() looks
// at.
struct Sample {
    std::size_t length;
    const char* bytes;                     // a good message from the host, up to its last byte that is not zero
    std::vector<Damage> out_of_range = {}; // besides a false sender
    bool leaves_a_trace = true;
};

// 350, the first number that is no object; the mine has 12 segments.
constexpr const char* NO_OBJECT = "5e 01";
// Numbers of two bytes have the low byte first: 0c 00 is 12, one past the last segment, 11.
constexpr const char* NO_SEGMENT = "0c 00";
// 0x8000, which is -32768 in a signed 16-bit field: it would pass a check that looks only at the
// upper bound.
constexpr const char* MOST_NEGATIVE = "00 80";

// In an order in which each good message still finds something to change. Object 11 is the boss.
const std::vector<Sample> SAMPLES = {
    {25, "00 00  40 0 0 0 40 0 0 0 40  80 fd 80 fd 80 02  02 00", {{17, NO_SEGMENT}, {17, MOST_NEGATIVE}}},
    {4, "01 00 00 00", {{2, NO_OBJECT}, {2, MOST_NEGATIVE}, {2, "05"}}},
    {20,
     "02 00 00 00 00 01 ff ff  0 0 0 0  0 0 0 0  0 0 1",
     {{2, "05"}, {2, "0b"}, {2, "10"}, {3, "04"}, {6, NO_OBJECT}, {6, "fe ff"}}},
    {5, "03 01 02 00 ff", {}, false},
    {5, "04 07 00 ff", {{1, NO_OBJECT}, {1, MOST_NEGATIVE}, {1, "5e 01 00"}, {1, "08"}}},
    {37, "05 00 68 69"},
    {4, "07 00 3e 10", {{2, "ff"}}, false},
    {5, "09 00 08 00 ff", {{2, NO_OBJECT}, {2, MOST_NEGATIVE}, {2, "5e 01 00"}, {2, "0c"}}},
    {4, "0a", {}, false},
    {2, "0d 00"},
    {16, "0e  0 0 0 0  0 0 0 0  0 0 1 0  00 0c", {{13, "04"}, {14, NO_OBJECT}, {14, MOST_NEGATIVE}, {14, "08"}}},
    {19,
     "0f 00 15 04 00 64 00  0 0 0 0  0 0 0 0  0 0 50",
     {{2, "1d"}, {3, NO_SEGMENT}, {3, MOST_NEGATIVE}, {5, NO_OBJECT}, {5, MOST_NEGATIVE}}},
    {2, "10 00", {}, false},
    {2, "11", {}, false},
    {28, "12 00 09 00 ff  40 0 0 0 40 0 0 0 40  80 fd 80 fd 80 02  08", {{2, NO_OBJECT}, {20, NO_SEGMENT}, {2, "00"}}},
    {37, "14", {}, false},
    {7, "1f 02 00 00 00 32", {{1, "06"}, {1, MOST_NEGATIVE}, {1, "00"}, {6, "80"}}},
    {4, "15 05 00 04", {{1, NO_SEGMENT}, {1, "ff ff"}, {3, "06"}}},
    {18, "19 00 08 00 ff 00  0 0 0 0  0 0 0 0  0 0 1", {{2, NO_OBJECT}, {5, "08"}, {5, "fe"}, {2, "0c"}}},
    {5, "18 00 08 00 ff", {{2, NO_OBJECT}, {2, MOST_NEGATIVE}}},
    {8, "17 00 00 00 ff 0a 00 ff", {{2, NO_OBJECT}, {5, NO_OBJECT}, {5, MOST_NEGATIVE}, {5, "0c"}}},
    {6, "1a 00 01"},
    {6, "1b 00 00 65 00 01", {{2, "02"}, {3, NO_OBJECT}, {3, MOST_NEGATIVE}, {5, "1e"}}},
    {3, "1c 00 00", {{2, "01"}, {2, "ff"}}},
    {10, "1d 00 0b 00 01 00", {{2, NO_OBJECT}, {2, "08"}, {4, "06"}, {5, "01"}}},
    {10, "1d 00 0b 00 03 08 66 00 05", {{5, "1e"}, {6, NO_OBJECT}, {8, NO_SEGMENT}, {8, "ff ff"}}},
    {27,
     "1e 00 01 07 15 04 00  0 0 0 0  0 0 0 0  0 0 50 0  67 00 ff ff ff ff ff ff",
     {{2, "ff"}, {3, "04"}, {4, "1d"}, {3, "02 1e"}, {5, NO_SEGMENT}, {19, NO_OBJECT}, {19, "fe ff"}}},
    {26, "20 01 01", {{1, "0a"}}},
    {6, "21 02 01", {{1, "0a"}, {2, "00"}}}, // the game runs on behind the box about the missing file
    {5, "22 00 00 09"},
    {11, "23 01"},
    {30, "24 09"},
    {2, "25 02", {{1, "08"}}},
    {3, "26 00 01"},
    {3, "27 00 03", {{2, "08"}}},
    {7, "28 02 00 00 ff 00 03", {{1, "04"}, {1, "ff"}, {2, NO_OBJECT}, {2, MOST_NEGATIVE}, {6, "08"}}},
    {5, "29 00 05 00 ff", {}, false},
    {3, "2a 00 05", {{2, "0a"}}},
    {2, "0b 00"},
    {57, "16 00 01 01 01  0 0 0 0 0  0 0  0 0 0 0  01 68", {{4, "04"}, {16, "15"}, {17, NO_OBJECT}}},
    {57, "13 00 01 01 01  0 0 0 0 0  0 0  0 0 0 0  01 69", {{4, "04"}, {16, "15"}, {17, "fe ff"}}},
    {3, "0c 00 00"},
    {4, "08 0c 00 00", {{1, NO_OBJECT}, {1, "fe ff"}, {1, "08"}}},
    {2, "06 00"},
};

Bytes bytes_of_sample(const Sample& sample)
{
    Bytes bytes = hex(sample.bytes);
    // Fills up with zeros: "0a" with length 4 becomes 0a 00 00 00.
    bytes.resize(sample.length);
    return bytes;
}

// All that a message can change.
std::string state_of_game()
{
    std::string state;
    // Copies the raw memory of each record, so a change to any field shows without naming it. Data
    // that a record merely points to would not be seen.
    const auto add = [&state](const auto&... records) {
        (state.append(reinterpret_cast<const char*>(&records), sizeof records), ...);
    };
    add(Objects, Players, Walls, Netgame, kill_matrix, Bounty_target, PowerupsInMine, MaxPowerupsAllowed,
        multi_sending_message, ThisLevelTime, Control_center_destroyed);
    // Reading these takes them out of the queue, so a second call no longer finds them.
    for (const std::string& line : take_hud_messages())
        state += line;
    return state;
}

// There are two ways to judge a bad message: changes_game() tells whether anything at all
// happened, survive_every_edge_value() asks only that the game can go on, because an altered byte
// may still make a valid message.
class Hostile : public MultiTest {
protected:
    // Robots, a boss, a reactor and a bounty in one game, so that every receiver has something to do.
    void start_game_with_everything(int local_player_num)
    {
        start(NETGAME_COOPERATIVE, local_player_num);
        // Added after start(), which sets up a cooperative game only.
        Game_mode |= GM_BOUNTY;
        Objects[LAST_ROBOT].id = TEST_ROBOT_GATING_BOSS;
        // The model belongs to the kind of robot, so it has to change along with the id.
        Objects[LAST_ROBOT].polyobj_info.model_num = Robot_info[TEST_ROBOT_GATING_BOSS].model_num;
        // A place for the boss to go to. The sample that moves it names an entry of this list, not
        // a segment.
        Boss_teleport_segs.push_back(9);
    }

    static bool changes_game(int originator, const Bytes& messages)
    {
        // Without this, old messages would be in `before` but not in the second state, and would
        // pass for a change.
        take_hud_messages();
        const std::string before = state_of_game();
        receive(originator, messages);
        return state_of_game() != before;
    }

    // Gives each byte in turn the values at the edges, and lets the game live with the result.
    void survive_every_edge_value(int originator)
    {
        for (const Sample& sample : SAMPLES) {
            Bytes good = bytes_of_sample(sample);
            // If the name did not match the originator, the message would be refused at once and
            // the altered bytes would not be put to the test.
            if (MESSAGE_KINDS[good[0]].sender == Sender::named)
                good[1] = static_cast<std::uint8_t>(originator);
            // These two get no edge values. The test of cut and damaged messages still goes
            // through them.
            if (good[0] == MULTI_QUIT || good[0] == MULTI_SAVE_GAME)
                continue;
            // Byte 0 stays as it is, since it picks the kind of message and with it the length.
            for (std::size_t offset = 1; offset < good.size(); ++offset) {
                // As signed bytes 0x7f, 0x80 and 0xff are 127, -128 and -1; unsigned, 0xff is 255.
                for (const int value : {0x00, 0x01, 0x07, 0x1b, 0x7f, 0x80, 0xff}) {
                    Bytes message = good;
                    message[offset] = static_cast<std::uint8_t>(value);
                    // Appends one, two or no bytes as offset % 3 goes 1, 2, 0. One call may carry
                    // several messages, so these bytes stand where the next one would begin.
                    message.resize(message.size() + offset % 3, 0xff);
                    receive(originator, message);
                }
                keep_game_going();
                // A bad value may be stored quietly and do its damage only when the game next uses
                // it, so a frame has to run after each offset.
                game.run_frames(1);
                clear_transient_objects(true);
            }
            sweep_up();
        }
        // A crash would end the test by itself; this also catches a game that has been left.
        EXPECT_TRUE(WholeGame::is_playing());
    }

private:
    // Renewed after each offset, because a message may have undone it: the local ship must not
    // die, and no player may count as silent for too long.
    static void keep_game_going()
    {
        local_player().flags |= PLAYER_FLAGS_INVULNERABLE;
        local_player().invulnerable_time = GameTime64;
        for (netplayer_info& entry : Netgame.players)
            entry.LastPacketTime = 0x7fffffff;
    }

    // Makes room in the object table for the next kind of message.
    static void sweep_up()
    {
        // Objects up to REACTOR came with the mine, and the samples name them by number, so they
        // have to stay.
        for (const object& obj : object_slots())
            if (object_number(obj) > REACTOR && (obj.type == OBJ_POWERUP || obj.type == OBJ_ROBOT))
                obj_delete(object_number(obj));
    }
};

} // namespace

TEST_F(Hostile, MessagesCutShortOrOutOfRangeOrInAnothersNameChangeNothing)
{
    start_game_with_everything(ANN);
    // One bit for each kind of message, so that a new kind without a sample fails at the end.
    std::bitset<NUM_MESSAGE_TYPES> covered;
    for (const Sample& sample : SAMPLES) {
        SCOPED_TRACE(sample.bytes);
        const Bytes good = bytes_of_sample(sample);
        covered.set(good[0]);
        // The cuts below are one byte short at the least only if the sample has the length that
        // the receiver expects.
        ASSERT_EQ(MESSAGE_KINDS[good[0]].length, sample.length);

        // Every proper beginning, from no bytes at all to all but the last.
        for (auto end = good.begin(); end != good.end(); ++end)
            EXPECT_FALSE(changes_game(HOST, {good.begin(), end}));
        for (const auto& [offset, bytes] : sample.out_of_range) {
            Bytes bad = good;
            // For example, 01 00 00 00 with NO_OBJECT at 2 becomes 01 00 5e 01.
            std::ranges::copy(hex(bytes), bad.begin() + static_cast<std::ptrdiff_t>(offset));
            EXPECT_FALSE(changes_game(HOST, bad)) << bytes << " at " << offset;
        }
        // Below the range, the receiving machine's own player, and the first number above the
        // range.
        for (const int originator : {-1, int{ANN}, MAX_PLAYERS})
            EXPECT_FALSE(changes_game(originator, good)) << "from " << originator;
        // What anyone may send could rightly take effect when it comes from Bob.
        if (MESSAGE_KINDS[good[0]].sender != Sender::anyone) {
            EXPECT_FALSE(changes_game(BOB, good)) << "in the host's name";
        }

        // Comes last because it may change the game. A trace here shows that the refusals above
        // were not just a message without effect, and that the 0xff bytes behind a good message do
        // not keep it from being obeyed.
        Bytes oversized = good;
        oversized.resize(1000, 0xff);
        EXPECT_EQ(changes_game(HOST, oversized), sample.leaves_a_trace) << "the good one";
    }
    EXPECT_TRUE(covered.all());
}

TEST_F(Hostile, AClientCannotGiveTheHostsOrders)
{
    start_game_with_everything(ANN);
    // padded() gives each order its full length, so that it cannot be refused for being too short.
    for (const char* order : {"06 00", "20 01 01", "25 02", "27 00 03", "28 02 00 00 ff 00 03"})
        EXPECT_FALSE(changes_game(BOB, padded(order))) << order;
}

TEST_F(Hostile, AClientSurvivesItsHost)
{
    start_game_with_everything(ANN);
    survive_every_edge_value(HOST);
}

TEST_F(Hostile, AHostSurvivesAClientAndOneWithoutAShip)
{
    start_game_with_everything(HOST);
    survive_every_edge_value(BOB);
    // Within the range of player numbers, but only four have joined, so no ship belongs to it.
    survive_every_edge_value(MAX_PLAYERS - 1);
}
