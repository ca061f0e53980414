/*
 * Checks the bytes of a demo: its header and trailer, the records of objects, and the conversion
 * from the other byte order. Objects are written and read back directly, while whole demos are put
 * together by DemoMaker and turned round on disk by newdemo_swap_endian. A failed conversion has
 * to leave the file as it was.
 */
#include "demo_fixture.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"
#include "game/assets/text.h"
#include "game/world/weapons/weapon.h"
#include "support/test_world.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

class DemoFormat : public DemoTest {
protected:
    DemoFormat() { game.start_level(1); }

    static Bytes record_of(const object& obj)
    {
        ByteWriter out;
        nd_write_object(obj, out);
        return out.to_bytes();
    }

    static std::optional<object> read_back(const object& obj)
    {
        // The byte added at the end gives a reader that goes too far something to read, so the
        // position check catches both a record read short and one read past its end.
        Bytes bytes = record_of(obj);
        bytes.push_back(0);
        DemoInput in(bytes);
        const std::optional<object> result = nd_read_object(in);
        EXPECT_EQ(in.position(), bytes.size() - 1);
        return result;
    }

    static Bytes sample_demo(std::endian order)
    {
        DemoMaker demo(order);
        // Values of several bytes, a string and the live objects of the level: the same demo in
        // either order, so the converted one can be compared byte by byte.
        demo.frame().event(ND_EVENT_PLAYER_SCORE, {0x01020304}).event(ND_EVENT_PALETTE_EFFECT, {1, -2, 3});
        nd_write_string("abc", demo.event(ND_EVENT_HUD_MESSAGE).out);
        demo.frame();
        for (const object& obj : object_slots()) {
            if (obj.type != OBJ_NONE)
                demo.show(obj);
        }
        return demo.finish();
    }
};

TEST_F(DemoFormat, HeaderAndTrailerHaveTheirFixedLayout)
{
    me().score = 0x0102;
    // Energy and shields are rounded to whole numbers: 149.5 becomes 0x96 = 150 and 50.4 becomes
    // 0x32 = 50.
    me().energy = 149.5_fix;
    me().shields = 50.4_fix;
    me().flags = PLAYER_FLAGS_QUAD_LASERS;
    me().primary_ammo = {0, 0x0304, 0, 0, 0};
    me().secondary_ammo = {1, 2, 3, 4, 5};
    me().laser_level = 2;
    Primary_weapon = 1;
    Secondary_weapon = 4;
    const std::string score("\2\1\0\0", 4);
    const std::string arms("\0\0\4\3\0\0\0\0\0\0\1\0\2\0\3\0\4\0\5\0\2", 21);
    const std::string gauges("\x96\x32\0\4\0\0\1\4", 8);

    ByteWriter header;
    write_demo_header(header);
    EXPECT_EQ(text_of(header.view()), "\1\x0d\2" + std::string(8, 0) + score + arms + std::string("\1\0", 2) + gauges);

    ByteWriter trailer;
    write_demo_trailer(0x0506, trailer);
    // 0x2b = 43 is the length of what lies between the first byte and the length itself: 2 + 8 + 8
    // + 21 + 4.
    EXPECT_EQ(text_of(trailer.view()),
              std::string("\0\6\5", 3) + std::string(8, 0) + gauges + arms + score + std::string("\x2b\0\1\0", 4));
}

TEST_F(DemoFormat, AnObjectKeepsOnlyWhatDrawsIt)
{
    object obj = *ConsoleObject;
    EXPECT_EQ(record_of(obj).size(), 6u + 23 + 12 + 1 + 24 + 4);
    obj.render_type = RT_NONE;
    EXPECT_THAT(record_of(obj), ElementsAre(RT_NONE, OBJ_PLAYER));
    obj.type = OBJ_CAMERA;
    obj.movement_type = MT_NONE;
    EXPECT_EQ(record_of(obj).size(), 6u + 23 + 6 + 12 + 1);

    // Life is kept in sixteenths: 12.03 * 16 = 192.48 is cut to 192 and read as 12, and 255 / 16 =
    // 15.9375 reads as immortal. A weapon drawn as a clip keeps its exact value.
    for (const auto& [life, kept] : {std::pair{10_fix, 10_fix}, {12.03_fix, 12_fix}, {15.9375_fix, IMMORTAL_TIME}}) {
        obj.lifeleft = life;
        EXPECT_EQ(read_back(obj)->lifeleft, kept);
    }
    obj.type = OBJ_WEAPON;
    obj.render_type = RT_WEAPON_VCLIP;
    obj.lifeleft = 12.03_fix;
    EXPECT_EQ(read_back(obj)->lifeleft, 12.03_fix);
}

TEST_F(DemoFormat, ARobotThatHasChangedItsShapeLeavesTheStreamInStep)
{
    object robot = *find_object(OBJ_ROBOT);
    const int own_model = Robot_info[robot.id].model_num;
    robot.movement_type = MT_NONE;
    // Looks for a model with another n_models, since the robot's own model is the one that the
    // played object gets. read_back then checks that the record still ends where it should.
    while (Polygon_models[robot.polyobj_info.model_num].n_models == Polygon_models[own_model].n_models)
        ++robot.polyobj_info.model_num;

    const object played = read_back(robot).value();
    EXPECT_EQ(played.polyobj_info.model_num, own_model);
    EXPECT_EQ(played.size, Polygon_models[own_model].rad);
    EXPECT_LT(vm_vec_dist(played.pos, robot.pos), 0.03_fix);
}

TEST_F(DemoFormat, ADemoOfTheOtherByteOrderIsConvertedAndBackedUp)
{
    const Bytes foreign = sample_demo(std::endian::big);
    note_screens();
    for (const std::string name : {"mac", "tmpdemo"}) {
        game.files.write("demos/" + name + ".dem", foreign);
        newdemo_swap_endian(name + ".dem");
        EXPECT_EQ(screens.back(), "Demo" + name + ".demconverted" + game_text(TXT_OK));
        EXPECT_THAT(game.files.read("demos/" + name + ".dem"), ElementsAreArray(sample_demo(std::endian::little)));
        EXPECT_EQ(game.files.read("demos/" + name + ".ppc"), foreign);
    }
}

TEST_F(DemoFormat, AConversionThatFailsLeavesTheDemoAsItWas)
{
    const Bytes foreign = sample_demo(std::endian::big);
    note_screens();
    const auto expect_refusal = [&](const std::string& name) {
        const Bytes before = game.files.read("demos/" + name);
        newdemo_swap_endian(name);
        EXPECT_THAT(screens.back(), HasSubstr("Errorconvertingdemo")) << name;
        EXPECT_EQ(game.files.read("demos/" + name), before) << name;
    };
    game.files.write("demos/ours.dem", sample_demo(std::endian::little));
    game.files.write("demos/cut.dem", ByteView(foreign).first(foreign.size() - 1));
    game.files.write("demos/taken.dem", foreign);
    // A backup that is already there makes the conversion refuse.
    game.files.write("demos/taken.ppc", "another backup");
    for (const char* name : {"ours.dem", "cut.dem", "taken.dem", "absent.dem"})
        expect_refusal(name);

    game.files.write("demos/full.dem", foreign);
    const FullDisk disk(100);
    expect_refusal("full.dem");
}

} // namespace
