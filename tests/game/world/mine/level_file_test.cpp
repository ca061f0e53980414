/*
 * Feeds the level loader with bytes and checks the world tables that it fills. The bytes come from
 * two sources: write_level turns the level of a MineBuilder into a file, while ForeignLevel writes
 * the other versions by hand. The loader repairs or drops single bad objects, but refuses a file
 * whose structure is damaged and reports a status and a problem text. The shared tables must stay
 * consistent even then, which expect_consistent_world checks after refused and scrambled files.
 */
#include "game/assets/mission.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_info.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_file.h"
#include "support/printers.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>

namespace {

using datagen::Level;
using datagen::write_level;
using testing::AllOf;
using testing::HasSubstr;

using LevelFile = WorldTest;

// Objects 1 to 4 are a robot, a powerup, a hostage and the reactor.
MineBuilder furnished_mine()
{
    // The corridor brings the player's start with it as object 0, which is why the objects added
    // below are numbered from 1.
    MineBuilder mine = MineBuilder::corridor(5);
    mine.add_door(1, SIDE_AHEAD, WALL_KEY_BLUE);
    mine.add_trigger(0, SIDE_AHEAD, TRIGGER_MATCEN, {{3, 0}});
    mine.level.segments[1].special = SEGMENT_IS_FUELCEN;
    mine.add_robot_maker(3, 0b101);
    mine.add_robot(TEST_ROBOT_CLAWER, 2, AIB_HIDE);
    mine.add_powerup(POW_VULCAN, 1);
    mine.add_hostage(3);
    mine.add_reactor(4);
    mine.level.reactor_triggers = {1, {1}, {SIDE_AHEAD}};
    return mine;
}

// The level's tables refer only to what exists.
void expect_consistent_world()
{
    for (const segment& seg : level_segments()) {
        for (const side& s : seg.sides)
            ASSERT_LT(s.wall_num, Num_walls);
        // An object on a segment's list must name that same segment, or the list and the object
        // disagree about where it is.
        for (int objnum = seg.objects; objnum != -1; objnum = Objects[objnum].next)
            ASSERT_EQ(Objects[objnum].segnum, segment_number(seg));
    }
    for (const object& obj : object_slots())
        ASSERT_TRUE(obj.type == OBJ_NONE || is_valid_segment(obj.segnum));
}

// A one-room level in any of the layouts, written out by hand so that it does not depend on our writer.
// The room is a fuel centre with static light 2.0 and an exit ahead; it holds a powerup and two triggers.
class ForeignLevel {
public:
    ForeignLevel(int header_version, int data_version, bool old_layout)
        : header_version_(header_version), data_version_(data_version), old_layout_(old_layout)
    {
        out_.i32(0);
        out_.i32(header_version);
        // Offset of the mine data. Three words of 4 bytes come before the filler, so it is 12 + 8
        // = 20 up to version 4 and 12 + 4 = 16 after that.
        out_.i32(header_version <= 4 ? 20 : 16);
        out_.fill(header_version <= 4 ? 8 : 4);
        write_mine();
        // The word at 12 is the offset of the game data. It is known only once the mine has been
        // written, so it is patched in between the two parts.
        out_.patch_u32(12, std::ssize(out_.view()));
        write_game_data();
    }

    ByteView bytes() const { return out_.view(); }

private:
    void write_children()
    {
        for (int sidenum = 0; sidenum < 6; ++sidenum) {
            // The old layout has an entry for each of the six sides, with -1 for a closed one. The
            // new layout lists only the sides that its mask announces, here side 4, where -2 means
            // the outside.
            if (old_layout_ || sidenum == 4)
                out_.i16(sidenum == 4 ? -2 : -1);
        }
    }

    void write_mine()
    {
        const Level room = MineBuilder::corridor(1).level;
        out_.u8(0);
        for (const int count : {8, 1})
            old_layout_ ? out_.i32(count) : out_.i16(count);
        for (const vms_vector& vertex : room.vertices)
            out_.vector(vertex);

        // Bit 4 of the mask announces the child of side 4, so it must agree with what
        // write_children puts out.
        if (!old_layout_)
            out_.u8(0x50);
        // This word makes the room a fuel centre, and its place depends on the version. Version 5
        // has it first and moves the children behind the corners, version 1 has it after the
        // corners, and versions above 5 have it behind the sides. Version 4 has none, so the room
        // then loads as SEGMENT_IS_NOTHING.
        header_version_ == 5 ? out_.u32(0x0000ff01) : write_children();
        for (const int vertex : room.segments[0].verts)
            out_.i16(vertex);
        if (header_version_ == 5)
            write_children();
        if (header_version_ <= 1)
            out_.u32(0x0000ff01);
        // Up to version 5 the light is stored in 16 bits, without its lowest four: 0x2000 << 4 is
        // 0x20000, which is 2.0 as a fix. Later versions store the whole fix behind the sides.
        if (header_version_ <= 5)
            out_.u16(0x2000);
        // The old layout has a wall number for each side, 255 where there is none. The new one has
        // a mask, which is 0 for a room without walls.
        old_layout_ ? out_.fill(6, 255) : out_.u8(0);

        // Only the five solid sides carry textures; the exit ahead has none.
        for (int drawn = 0; drawn < 5; ++drawn) {
            // Both texture numbers lie beyond the table and must wrap round it, to 3 and 2. In the
            // new layout 0x8000 is a flag that does not belong to the number, while the 0xc000 of
            // the overlay is its rotation and has to survive.
            out_.u16((old_layout_ ? 0 : 0x8000) + TEST_TEXTURE_COUNT + 3);
            out_.u16(0xc000 + TEST_TEXTURE_COUNT + 2);
            for (int corner = 0; corner < 4; ++corner) {
                // The coordinates u and v are stored without their lowest five bits and the light
                // without its lowest one. So -0x800 << 5 is -1.0, 0x400 << 5 is 0.5 and 0xc000 <<
                // 1 is 1.5.
                for (const int value : {-0x800, 0x400, 0xc000})
                    out_.u16(value);
            }
        }
        if (header_version_ > 5) {
            out_.u32(0x0000ff01);
            out_.i32(2_fix);
        }
    }

    void write_game_data()
    {
        const std::size_t start = out_.size();
        out_.u16(0x6705);
        out_.u16(data_version_);
        // Room for the table of offsets and counts. The word at 39 then gets the number of
        // objects, the one at 75 the number of triggers and, once the names are written, the one
        // at 35 the place of the object.
        out_.fill(115);
        out_.patch_u32(start + 39, 1);
        out_.patch_u32(start + 75, 2);
        // From version 31 on the name ends with a line break, before that with a zero byte.
        // Neither may show up in the loaded name.
        data_version_ >= 31 ? out_.bytes(bytes_of("Far away\r\n")) : out_.terminated_text("Far away");
        out_.bytes(bytes_of("Made by hand")); // in place of the model names

        out_.patch_u32(start + 35, std::ssize(out_.view()));
        out_.bytes(Bytes{7, 1, 13, 0, 0, 0});
        out_.fill(2 + 12 + 36 + 8 + 12 + 3);
        // Older files hold no count for a powerup, and the loader then takes it as 1.
        if (data_version_ >= 25)
            out_.i32(9);

        // The first trigger is a secret exit and both are one-shot. From version 26 on, 4 is the
        // type of a secret exit and the flag 2 means one-shot. Before that both are bits of one
        // 16-bit field: 0x20 for one-shot and 0x100, the 1 in the third byte, for the secret exit.
        // The 99 links are more than a trigger can hold and must be cut to MAX_WALLS_PER_LINK.
        for (const int extended_type : {4, 1}) {
            if (data_version_ >= 26) {
                out_.bytes(Bytes{static_cast<std::uint8_t>(extended_type), 2, 99, 0});
                out_.fill(8 + 40);
            } else {
                out_.bytes(Bytes{0, 0x20, extended_type == 4});
                out_.fill(9);
                out_.i16(99);
                out_.fill(40);
            }
        }
        out_.fill(42);
    }

    int header_version_;
    int data_version_;
    // Kept apart from the versions, because the loader tells the layout by the file's name and not
    // by a number in it.
    bool old_layout_;
    ByteWriter out_;
};

TEST_F(LevelFile, AWrittenLevelComesBackReadyToPlay)
{
    const MineBuilder mine = furnished_mine();
    TempFileTree files;
    files.write("missions/Mine.rkl", write_level(mine.level));
    // The file was written as Mine.rkl, so it must be found without regard to case.
    ASSERT_TRUE(load_level("mine.RKL").ok());

    EXPECT_EQ(Current_level_name, "Test mine");
    EXPECT_EQ(Highest_segment_index, 4);
    EXPECT_EQ(Segments[1].children, mine.level.segments[1].children);
    EXPECT_EQ(Segments[1].sides[SIDE_AHEAD].tmap_num, TEST_TEXTURE_DOOR);
    EXPECT_THAT(level_walls(), testing::ElementsAreArray(mine.level.walls));
    EXPECT_EQ(Triggers[0], mine.level.triggers[0]);
    EXPECT_EQ(ControlCenterTriggers, mine.level.reactor_triggers);
    EXPECT_EQ(RobotCenters[0].robot_flags, 0b101U);
    EXPECT_EQ(Station[RobotCenters[0].fuelcen_num].segnum, 3);

    EXPECT_EQ(Highest_object_index, 4);
    EXPECT_EQ(ship().physics_info.mass, TEST_SHIP_MASS);
    EXPECT_EQ(Gamesave_num_org_robots, 1);
    EXPECT_EQ(Segments[2].objects, 1);
    EXPECT_EQ(Objects[1].ai_info.behavior, AIB_HIDE);
    EXPECT_EQ(Objects[1].size, TEST_ROBOT_RADIUS);
    EXPECT_EQ(Objects[2].powerup_info.count, 196);
    EXPECT_EQ(Objects[4].polyobj_info.model_num, TEST_MODEL_REACTOR);
    EXPECT_EQ(Objects[4].shields, 200_fix);

    const LevelLoad missing = load_level("gone.rkl");
    EXPECT_EQ(missing.status, LEVEL_MISSING);
    EXPECT_THAT(missing.problem, testing::StartsWith("Can't open file <gone.rkl>"));
    EXPECT_EQ(Current_level_name, "Test mine") << "the level before stays";
}

TEST_F(LevelFile, OneWrittenInTheOldLayoutIsReadFromASklFile)
{
    MineBuilder mine = furnished_mine();
    // The writer goes by this flag and the loader by the ending skl, so the two have to agree.
    mine.level.old_layout = true;
    TempFileTree files;
    files.write("old.skl", write_level(mine.level));
    ASSERT_TRUE(load_level("old.skl").ok());
    EXPECT_EQ(Segments[1].children, mine.level.segments[1].children);
    EXPECT_EQ(Segments[1].special, SEGMENT_IS_FUELCEN);
    EXPECT_EQ(Segments[1].sides[SIDE_AHEAD].tmap_num, TEST_TEXTURE_DOOR);
    EXPECT_THAT(level_walls(), testing::ElementsAreArray(mine.level.walls));
    EXPECT_EQ(Highest_object_index, 4);
}

TEST_F(LevelFile, EveryLayoutAndVersionIsRead)
{
    struct Case {
        const char* path;
        int header_version;
        int data_version;
    };
    for (const Case& c : {Case{"a.skl", 1, 22},
                          {"a.SKL", 1, 24},
                          {"a.b.skl", 4, 25},
                          {"nodot", 5, 26},
                          {"a.rl2", 6, 30},
                          {"a.rl2", 8, 32}}) {
        SCOPED_TRACE(testing::Message() << c.path << ' ' << c.header_version);
        // Of these names only a.skl means the old layout. Capitals, as in a.SKL, or a second dot,
        // as in a.b.skl, lead to the new one.
        const ForeignLevel file(c.header_version, c.data_version, std::string_view(c.path) == "a.skl");
        ASSERT_EQ(load_level_bytes(c.path, file.bytes()).problem, "");

        const segment& room = Segments[0];
        EXPECT_EQ(room.children[SIDE_AHEAD], CHILD_OUTSIDE);
        EXPECT_EQ(room.special, c.header_version == 4 ? SEGMENT_IS_NOTHING : SEGMENT_IS_FUELCEN);
        EXPECT_EQ(room.static_light, 2_fix);
        const side& last = room.sides[SIDE_BEHIND];
        EXPECT_EQ(last.tmap_num, 3);
        EXPECT_EQ(static_cast<std::uint16_t>(last.tmap_num2), 0xc002);
        EXPECT_EQ(vm_vec_make(last.uvls[3].u, last.uvls[3].v, last.uvls[3].l), vm_vec_make(-1_fix, 0.5_fix, 1.5_fix));

        EXPECT_EQ(Current_level_name, "Far away");
        EXPECT_EQ(Objects[0].powerup_info.count, c.data_version >= 25 ? 9 : 1);
        EXPECT_EQ(Triggers[0].flags, TRIGGER_SECRET_EXIT | TRIGGER_ONE_SHOT);
        EXPECT_EQ(Triggers[1].flags, TRIGGER_ONE_SHOT);
        EXPECT_EQ(Triggers[1].num_links, MAX_WALLS_PER_LINK);
    }
    // Game data of version 22 is read above, but 21 is refused. The mine of this file is sound, so
    // the status blames the game data.
    EXPECT_EQ(load_level_bytes("a.rkl", ForeignLevel(1, 21, false).bytes()).status, LEVEL_BAD_GAME_DATA);
}

TEST_F(LevelFile, ACorruptLevelIsRefusedWithItsNameAndItsFault)
{
    struct Case {
        std::function<void(Level&)> damage;
        LevelStatus status;
        const char* problem;
    };
    // Segment 1 is a fuel centre. Filling up from 5 segments to 60 adds 55 copies of it, which
    // makes at least 56 stations.
    const auto add_stations = [](Level& l) { l.segments.resize(60, l.segments[1]); };
    // Five rooms in a row have 6 * 4 = 24 vertices, numbered 0 to 23, so vertex 24 is the first
    // that does not exist, and likewise segment 5. Among the children -1 and -2 have a meaning, a
    // closed side and the outside, but -3 has none.
    const Case cases[] = {
        {[](Level& l) { l.vertices.resize(36001); }, LEVEL_BAD_MINE, "36001 vertices"},
        {[](Level& l) { l.segments.resize(9001); }, LEVEL_BAD_MINE, "9001 segments"},
        {[](Level& l) { l.segments.clear(); }, LEVEL_BAD_MINE, "no segments"},
        {[](Level& l) { l.segments[2].verts[7] = 24; }, LEVEL_BAD_MINE, "segment 2 names vertex 24"},
        {[](Level& l) { l.segments[2].children[0] = 5; }, LEVEL_BAD_MINE, "segment 2 leads to segment 5"},
        {[](Level& l) { l.segments[2].children[0] = -3; }, LEVEL_BAD_MINE, "leads to segment -3"},
        {[](Level& l) { l.segments[2].special = segment_special{5}; }, LEVEL_BAD_MINE, "station type 5"},
        {add_stations, LEVEL_BAD_MINE, "more than 50 stations"},
        {[](Level& l) { l.objects.resize(351); }, LEVEL_BAD_GAME_DATA, "351 objects"},
        {[](Level& l) { l.walls.resize(176); }, LEVEL_BAD_GAME_DATA, "176 walls"},
        {[](Level& l) { l.triggers.resize(101); }, LEVEL_BAD_GAME_DATA, "101 triggers"},
        {[](Level& l) { l.robot_makers.resize(21); }, LEVEL_BAD_GAME_DATA, "21 robot makers"},
        {[](Level& l) { l.model_names.resize(0x8000); }, LEVEL_BAD_GAME_DATA, "model names"},
        {[](Level& l) { l.objects[2].type = object_type{15}; }, LEVEL_BAD_GAME_DATA, "unknown type 15"},
        {[](Level& l) { l.walls.pop_back(); }, LEVEL_BAD_GAME_DATA, "names wall 3"},
        {[](Level& l) { l.walls[1].sidenum = 6; }, LEVEL_BAD_GAME_DATA, "wall 1 stands on no side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        Level level = furnished_mine().level;
        // With a whole level loaded first, the check after the refusal also covers whatever that
        // level leaves in the tables.
        load_test_level(level);
        c.damage(level);

        const LevelLoad result = load_level_bytes("bad.rkl", write_level(level));
        EXPECT_EQ(result.status, c.status);
        EXPECT_THAT(result.problem, AllOf(HasSubstr("<bad.rkl>"), HasSubstr(c.problem)));
        expect_consistent_world();
    }
}

TEST_F(LevelFile, NoCutOrScrambledFileBreaksTheTables)
{
    const Bytes whole = write_level(furnished_mine().level);
    ASSERT_TRUE(load_level_bytes("whole.rkl", whole).ok());
    // Steps of 7 bytes do not keep in time with fields of 2 or 4 bytes, so some cuts fall in the
    // middle of a field.
    for (std::size_t length = 0; length < whole.size(); length += 7)
        ASSERT_THAT(load_level_bytes("cut.rkl", ByteView(whole).first(length)).problem, HasSubstr("the file ends"));

    // The fixed seed produces the same scrambled files on each run, so a failure can be repeated.
    std::minstd_rand random(3);
    // An ASSERT in expect_consistent_world leaves only that function, so the loop itself has to
    // look for a failure in order to stop at the first bad file.
    for (int round = 0; round < 3000 && !HasFailure(); ++round) {
        Bytes scrambled = whole;
        for (int i = 0; i < 4; ++i) {
            const std::size_t position = random() % scrambled.size();
            scrambled[position] = static_cast<std::uint8_t>(random());
        }
        // Whether the file is accepted does not matter, as a changed byte may be harmless. Only
        // the state of the tables counts.
        std::ignore = load_level_bytes("scrambled.rkl", scrambled);
        expect_consistent_world();
    }
}

TEST_F(LevelFile, ObjectsWithNumbersOutOfRangeAreRepaired)
{
    MineBuilder mine = furnished_mine();
    auto& objects = mine.level.objects;
    // A robot number beyond the table wraps round, so the 24 drops out again.
    objects[1].id = 24 + TEST_ROBOT_CLAWER;
    // This position lies outside the mine, so the segment number is believed and the robot goes to
    // the centre of segment 2.
    objects[1].pos.x = 500_fix;
    objects[1].ai_info.current_gun = -5;
    objects[1].polyobj_info.tmap_override = -7;
    objects[2].id = 29;
    objects[2].vclip_info = {.vclip_num = -1, .framenum = 4};
    // Segments end at 4. With no valid segment to go by, the hostage is dropped and its slot
    // becomes OBJ_NONE.
    objects[3].segnum = 5;
    // The reverse of the robot's case: the position is inside the mine, so it is believed and the
    // segment number changes from 4 to 3.
    objects[4].pos = mine.center(3);
    object clutter = datagen::robot_object(200, AIB_NORMAL, 0, {});
    clutter.type = OBJ_CLUTTER;
    clutter.polyobj_info.model_num = -1;
    // Clutter made from a robot keeps the robot's control type, which does not fit it and becomes
    // CT_NONE. Its model number of -1 becomes 0.
    const int misfit = mine.add_object(clutter);
    clutter.type = OBJ_DEBRIS;
    // Debris in a file is dropped altogether and must not be counted either.
    const int debris = mine.add_object(clutter);
    clutter.type = OBJ_CLUTTER;
    clutter.render_type = RT_LASER;
    const int false_shot = mine.add_object(clutter);
    Objects[1].matcen_creator = -1;
    load_test_level(mine.level);

    EXPECT_EQ(Objects[1].id, TEST_ROBOT_CLAWER);
    EXPECT_EQ(Objects[1].pos, mine.center(2));
    EXPECT_EQ(Objects[1].ai_info.current_gun, 0);
    EXPECT_EQ(Objects[1].polyobj_info.tmap_override, -1);
    EXPECT_EQ(Objects[1].matcen_creator, 0) << "nothing is left of the slot's last object";
    EXPECT_EQ(Objects[2].id, 0);
    EXPECT_EQ(Objects[2].vclip_info.vclip_num, 0);
    EXPECT_EQ(Objects[2].vclip_info.framenum, 0);
    EXPECT_EQ(Objects[3].type, OBJ_NONE);
    EXPECT_EQ(Objects[4].segnum, 3);
    EXPECT_EQ(Objects[misfit].control_type, CT_NONE);
    EXPECT_EQ(Objects[misfit].polyobj_info.model_num, 0);
    EXPECT_EQ(Objects[false_shot].render_type, RT_NONE) << "there is no weapon 200 to draw";
    EXPECT_EQ(Objects[debris].type, OBJ_NONE);
    EXPECT_EQ(Debris_object_count, 0);
}

TEST_F(LevelFile, ModelsAreFoundByNameAndPlayersNumberedInOrder)
{
    Qof_names[TEST_MODEL_WRECK] = "WRECK.QOF";
    MineBuilder mine = MineBuilder::corridor(2);
    mine.level.model_names = {"ship.qof", "wreck.qof", ""};
    // The numbers refer to the level's own list of three names. Number 1 is looked up as
    // wreck.qof, without regard to case, number 2 has an empty name and number 4 lies beyond the
    // list, so the last two stay as they are.
    for (const int model_num : {1, 2, 4}) {
        object clutter = datagen::reactor_object(1_fix, 0, {});
        clutter.type = OBJ_CLUTTER;
        clutter.polyobj_info.model_num = model_num;
        mine.add_object(clutter);
    }
    // The corridor's own start is player 0, so this one must come out as player 1.
    const int second_start = mine.add_object(datagen::player_object(TEST_SHIP_RADIUS, 1, mine.center(1)));
    load_test_level(mine.level);

    EXPECT_EQ(Objects[1].polyobj_info.model_num, TEST_MODEL_WRECK);
    EXPECT_EQ(Objects[2].polyobj_info.model_num, 2) << "an empty name matches no model";
    EXPECT_EQ(Objects[3].polyobj_info.model_num, 4);
    EXPECT_EQ(Objects[second_start].id, 1);
    EXPECT_EQ(Gamesave_num_players, 2);
}

TEST_F(LevelFile, ANetworkGameCountsThePowerups)
{
    MineBuilder mine = MineBuilder::corridor(1);
    // A pack of four homing missiles counts as four single ones, so together with the single one
    // that makes 5, and none is listed as a pack.
    for (const int id : {POW_HOMING_4, POW_HOMING_1, POW_CLOAK})
        mine.add_powerup(id, 0);
    Game_mode = GM_NETWORK;
    // Counts left over from before must be cleared and not added to.
    PowerupsInMine.fill(9);
    load_test_level(mine.level);

    decltype(PowerupsInMine) expected{};
    expected[POW_HOMING_1] = 5;
    expected[POW_CLOAK] = 1;
    EXPECT_EQ(PowerupsInMine, expected);
    EXPECT_EQ(MaxPowerupsAllowed, expected);
}

TEST_F(LevelFile, OneKnownEditionOfALevelHasAVertexMoved)
{
    Level level = MineBuilder::corridor(1).level;
    // Makes vertex 1905, the one that gets moved, the last of the level.
    level.vertices.resize(1906);
    Bytes file = write_level(level);
    Current_mission.emplace().mission_name = "KELDRAN: Iron Vantage";

    // The edition is told by its exact file size: with one byte more the vertex stays at 0. The
    // bytes that resize appends lie behind the level's data and do not disturb the loading.
    for (const auto& [size, z] : {std::pair{136706, -385_fix}, {136707, 0}}) {
        file.resize(size);
        ASSERT_TRUE(load_level_bytes("Level19.rkl", file).ok());
        EXPECT_EQ(Vertices[1905].z, z);
    }
}

} // namespace
