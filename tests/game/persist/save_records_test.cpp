/*
 * Checks the byte layout of player and object records by reading a patterned block, writing the
 * result again and comparing the two. Both directions are also tied to fixed offsets, since a
 * reader and a writer that shared a mistake would still agree with each other. Times are tested
 * apart, because they are stored relative to GameTime64.
 */
#include "game/persist/save_records.h"

#include "game/state/game_clock.h"

#include <gmock/gmock.h>

namespace {

template <typename Record>
Bytes stored(const Record& record, void (*write)(const Record&, ByteWriter&))
{
    ByteWriter out;
    write(record, out);
    return out.to_bytes();
}

int int_at(const Bytes& bytes, std::size_t offset)
{
    return ByteReader(std::span(bytes).subspan(offset)).i32();
}

// No two neighbouring bytes are alike, and none has the sign bit, so that a field which is lost or moved shows.
Bytes pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = 1 + i % 127;
    return bytes;
}

TEST(SaveRecords, APlayerKeepsEveryByte)
{
    // The zero at byte 8 ends the callsign. The other bytes run from 1 to 116, so byte 42, the
    // laser level, must come back as 43.
    Bytes bytes = pattern(116);
    bytes[8] = 0;
    ByteReader in(bytes);
    const player record = read_player_rw(in);
    EXPECT_TRUE(in.ok() && in.at_end());
    EXPECT_EQ(stored(record, write_player_rw), bytes);

    EXPECT_EQ(record.shields, int_at(bytes, 36));
    EXPECT_EQ(record.laser_level, bytes[42]);
    EXPECT_EQ(record.score, int_at(bytes, 72));
    EXPECT_EQ(record.homing_object_dist, int_at(bytes, 110));
}

TEST(SaveRecords, AnObjectKeepsThePartsThatItsTypesSelect)
{
    // The sizes say how many bytes of the movement, control and render parts survive. The ghost
    // keeps 76 render bytes although its render type is RT_NONE.
    struct Form {
        object_type type;
        control_type control;
        movement_type movement;
        render_type render;
        int movement_size, control_size, render_size;
    };
    for (const Form& form : {Form{OBJ_ROBOT, CT_AI, MT_PHYSICS, RT_POLYOBJ, 64, 30, 76},
                             Form{OBJ_FIREBALL, CT_EXPLOSION, MT_NONE, RT_FIREBALL, 0, 16, 9},
                             Form{OBJ_WEAPON, CT_WEAPON, MT_PHYSICS, RT_LASER, 64, 20, 0},
                             Form{OBJ_POWERUP, CT_POWERUP, MT_SPINNING, RT_POWERUP, 12, 4, 9},
                             Form{OBJ_LIGHT, CT_LIGHT, MT_NONE, RT_NONE, 0, 4, 0},
                             Form{OBJ_GHOST, CT_CNTRLCEN, MT_NONE, RT_NONE, 0, 0, 76}}) {
        Bytes bytes = pattern(264);
        bytes[4] = form.type;
        bytes[10] = form.control;
        bytes[11] = form.movement;
        bytes[12] = form.render;
        ByteReader in(bytes);
        const object obj = read_object_rw(in);
        EXPECT_TRUE(in.ok() && in.at_end());
        EXPECT_EQ(obj.shields, int_at(bytes, 70));

        // The parts begin at 94, 158 and 188 whatever their use, and the unused rest is written as
        // zeros. For the fireball, with sizes 0, 16 and 9, the zeros cover 94 to 157, 174 to 187
        // and 197 to 263.
        std::fill(bytes.begin() + 94 + form.movement_size, bytes.begin() + 158, 0);
        std::fill(bytes.begin() + 158 + form.control_size, bytes.begin() + 188, 0);
        std::fill(bytes.begin() + 188 + form.render_size, bytes.end(), 0);
        EXPECT_EQ(stored(obj, write_object_rw), bytes) << "type " << int{form.type};
    }
}

TEST(SaveRecords, TimesAreRelativeAndAWeaponRemembersItsLastHit)
{
    // Six hours are 21600 seconds, so an invulnerable time of 0 lies further back than the limit
    // and is stored as -18000 seconds.
    GameTime64 = fix64{6 * 3600} * FIX_ONE;
    const Bytes pilot =
        stored(player{.callsign = "", .cloak_time = GameTime64 - 10_fix, .invulnerable_time = 0}, write_player_rw);
    EXPECT_EQ(int_at(pilot, 84), -10_fix);
    EXPECT_EQ(int_at(pilot, 88), -18000_fix);

    object weapon;
    weapon.control_type = CT_WEAPON;
    weapon.laser_info.creation_time = GameTime64 - 2_fix;
    weapon.laser_info.last_hitobj = 17;
    const Bytes bytes = stored(weapon, write_object_rw);
    ByteReader in(bytes);
    // Reading does not add the clock again, so the time stays at -2 seconds. Of the objects hit,
    // the last one is rebuilt as bit 17 of the first element.
    const laser_info laser = read_object_rw(in).laser_info;
    EXPECT_EQ(laser.creation_time, -2_fix);
    EXPECT_EQ(laser.hitobj_list, decltype(laser.hitobj_list){1U << 17});
}

} // namespace
