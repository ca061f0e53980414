/*
 * Checks what happens when two objects, or an object and a wall, touch: damage, pushes, sounds,
 * fireballs and pickups. Tests add objects or walls to a mine that is still being built and then
 * start the level from it. After that they either run the world so that a shot flies into its
 * target, or call a collision function directly with a chosen contact point. References taken to
 * objects before the start are used after it, so an object must keep its slot when the level
 * loads. Results are read from global game state, the object table and the record of sounds heard.
 */
#include "game/world/objects/collide.h"

#include "engine/util/log.h"
#include "game/assets/clip_ids.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_ids.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_view.h"
#include "game/world/mine/door.h"
#include "game/world/objects/bump.h"
#include "game/world/weapons/laser.h"
#include "support/fatal_error.h"
#include "support/heard_sounds.h"
#include "support/test_world.h"

namespace {

constexpr int WALL_SOUND = 40;
constexpr fix IN_FRONT_OF_SHIP = 5_fix;

class Collision : public WorldTest {
protected:
    // Call this after the last change to the mine's layout, because it turns the built level into
    // the running one.
    void start()
    {
        start_test_level(mine.level);
        // Robots are held back so that shields and positions change through the collision under
        // test and not through what a robot decides to do.
        Game_suspended = SUSP_ROBOTS;
        // With one sound for all weapons, a test can expect WALL_SOUND whichever weapon it fires.
        for (weapon_info& weapon : Weapon_info)
            weapon.wall_hit_sound = WALL_SOUND;
    }

    // A shot along +z from a point on the corridor's axis.
    static object& fire(int weapon_id, int parent = 0, fix z = IN_FRONT_OF_SHIP)
    {
        // Rooms are centred on multiples of ROOM_SIZE, so half a room is added before the division
        // drops the remainder. If rooms are 20 deep, z = 24 gives 34 / 20, room 1, and z = 38
        // gives 48 / 20, room 2.
        const int segnum = (z + ROOM_SIZE / 2) / ROOM_SIZE;
        return Objects.at(Laser_create_new({0, 0, 1_fix}, {0, 0, z}, segnum, parent, weapon_id, false));
    }

    // The flag only marks an object for removal. Until the world is stepped it keeps its slot, so
    // tests can still read its position and shields.
    static bool is_dead(const object& obj) { return obj.flags & OF_SHOULD_BE_DEAD; }

    // Reports a contact without moving the object. The speed is passed separately and need not
    // agree with the object's velocity.
    static void hit_wall_ahead(object& obj, fix speed = 0)
    {
        collide_object_with_wall(obj, speed, 0, SIDE_AHEAD, {0, 0, 9_fix});
    }

    int add_second_ship(int segnum)
    {
        return mine.add_object(datagen::player_object(TEST_SHIP_RADIUS, segnum, mine.center(segnum)));
    }

    // The 15 shields outlast one laser shot of 10 but not a second.
    int add_clutter(int segnum)
    {
        object clutter = datagen::robot_object(0, AIB_STILL, segnum, mine.center(segnum));
        clutter.type = OBJ_CLUTTER;
        clutter.id = 255; // no robot type
        clutter.control_type = CT_NONE;
        clutter.size = 3_fix;
        clutter.shields = 15_fix;
        clutter.physics_info.mass = TEST_SHIP_MASS;
        return mine.add_object(clutter);
    }

    HeardSounds heard;
    MineBuilder mine = MineBuilder::corridor(4);
};

using Shot = Collision;
using Bump = Collision;
using WallContact = Collision;

} // namespace

TEST_F(Collision, TableIsSymmetricAndLeavesOutWhatNeverTouches)
{
    // Row a, column b tells whether types a and b can touch. The loops cover the whole square, so
    // each pair is checked in both orders; a new object type needs another row and another column.
    const std::array<std::string_view, MAX_OBJECT_TYPES> rows{
        "..x.xx.xx......", "...............", "x.x.xx...x.....", "....xx.........", "x.xxxx.x.x.x...",
        "x.xxxx..xx.x...", "...............", "x...x..........", "x....x.........", "..x.xx.........",
        "...............", "....xx.........", "...............", "...............", "..............."};
    for (int a = 0; a < MAX_OBJECT_TYPES; ++a)
        for (int b = 0; b < MAX_OBJECT_TYPES; ++b)
            EXPECT_EQ(CollisionResult[a][b], rows[a][b] == 'x') << a << " and " << b;
}

// The hostage stands in room 1, between the ship and the robot in room 2, so a shot that reaches
// the robot must have passed through the hostage.
TEST_F(Shot, OfThePlayerWearsDownARobotAndPassesAHostage)
{
    mine.add_hostage(1);
    object& robot = Objects[mine.add_robot(TEST_ROBOT_GUNNER, 2)];
    start();

    // Doubled, a shot takes 20. The first leaves the robot 10, less than the second one takes.
    fire(WEAPON_ID_LASER_1).laser_info.multiplier = 2_fix;
    run_world(0.5_fix);
    EXPECT_EQ(robot.shields, 10_fix);
    EXPECT_GT(robot.physics_info.velocity.z, 0);
    // The hit leaves a fireball attached to the robot.
    EXPECT_EQ(Objects[robot.attached_obj].size, 1.5_fix);
    EXPECT_EQ(count_objects(OBJ_WEAPON), 0);

    fire(WEAPON_ID_LASER_1).laser_info.multiplier = 2_fix;
    run_world(2_fix);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
    EXPECT_EQ(count_objects(OBJ_HOSTAGE), 1);
}

// The shot overlaps the robot for several frames on its way to the reactor, yet the robot may lose
// its 10 only once. The reactor then loses 20 to the same shot.
TEST_F(Shot, ThatIsPersistentHurtsEachObjectOnceAndTheReactorDoubly)
{
    object& robot = Objects[mine.add_robot(TEST_ROBOT_GUNNER, 1)];
    object& reactor_obj = Objects[mine.add_reactor(2)];
    start();
    fire(WEAPON_ID_FUSION).laser_info.multiplier = 1_fix;
    run_world(1_fix);
    EXPECT_EQ(robot.shields, TEST_ROBOT_STRENGTH - 10_fix);
    EXPECT_EQ(reactor_obj.shields, 250_fix - 20_fix);
    EXPECT_TRUE(Control_center_been_hit);
    EXPECT_EQ(heard.count(SOUND_REACTOR_HIT), 1);
}

TEST_F(Shot, OfARobotHurtsOnlyTheShip)
{
    const int shooter = mine.add_robot(TEST_ROBOT_GUNNER, 3);
    object& bystander = Objects[mine.add_robot(TEST_ROBOT_CLAWER, 1)];
    object& reactor_obj = Objects[mine.add_reactor(2)];
    start();

    object& own = fire(WEAPON_ID_LASER_1, shooter);
    // A shot must ignore the robot that fired it, or it would die at the muzzle.
    collide_two_objects(own, Objects[shooter], own.pos);
    EXPECT_FALSE(is_dead(own));
    // Here the shot is the second argument, while above and below it is the first; the handling
    // must not depend on the order.
    for (object* target : {&bystander, &reactor_obj, &ship()}) {
        object& shot = fire(WEAPON_ID_LASER_1, shooter);
        collide_two_objects(*target, shot, shot.pos);
        EXPECT_TRUE(is_dead(shot));
    }
    EXPECT_EQ(bystander.shields, TEST_ROBOT_STRENGTH);
    EXPECT_EQ(reactor_obj.shields, 250_fix);
    EXPECT_EQ(local_player().shields, 90_fix);
    // A list with one entry also proves that the hits on the bystander and the reactor were
    // silent.
    EXPECT_EQ(heard.take(), std::vector<int>{SOUND_SHIP_HIT});

    local_player().flags |= PLAYER_FLAGS_INVULNERABLE;
    collide_two_objects(fire(WEAPON_ID_LASER_1, shooter), ship(), {});
    EXPECT_EQ(heard.take(), std::vector<int>{SOUND_SHOT_DEFLECTED});
}

TEST_F(Shot, WithABlastGoesOffOnTheHullAndDoesNoOtherDamage)
{
    const int shooter = mine.add_robot(TEST_ROBOT_GUNNER, 3);
    start();
    object& missile = fire(WEAPON_ID_CONCUSSION, shooter);
    collide_two_objects(missile, ship(), {1_fix, 0, 0});
    // The contact was reported 1 from the ship's centre, but the missile is moved out along that
    // direction to the hull before it explodes.
    EXPECT_EQ(missile.pos, vm_vec_make(TEST_SHIP_RADIUS, 0, 0));
    // The blast is 10 at its centre and fades evenly to nothing at 20, so 10 - 10 * 4 / 20 = 8. A
    // direct hit on top of that would leave less than 92.
    EXPECT_EQ(local_player().shields, 92_fix); // 4 of 20 from the centre
    EXPECT_EQ(con_line(CON_LINES_MAX - 1).text, "You took 8.0 damage from a robot's weapon blast!");
}

TEST_F(Shot, SetsOffABombUnlessBothAreOfOneSalvoOrOneKind)
{
    start();
    object& bomb = fire(WEAPON_ID_PROXIMITY, 0, 40_fix);
    object& laser = fire(WEAPON_ID_LASER_1, 0, 38_fix);
    object& far_laser = fire(WEAPON_ID_LASER_1, 0, 24_fix);
    // Placing the laser relative to the bomb makes the distance exactly 16, whatever the weapons'
    // positions were after firing.
    move_object_to(far_laser, vm_vec_sub(bomb.pos, {0, 0, 16_fix}));
    // Both were fired by the ship at the same game time and count as one salvo, so nothing
    // happens. The clock then moves on so that later contacts are no longer excused for this
    // reason.
    collide_two_objects(laser, bomb, bomb.pos);
    GameTime64 += 0.25_fix;
    collide_two_objects(fire(WEAPON_ID_PROXIMITY, 0, 39_fix), bomb, bomb.pos);
    EXPECT_EQ(count_objects(OBJ_WEAPON), 4);
    EXPECT_EQ(laser.shields, 10_fix);

    // The distant laser does not set the bomb off at once but shortens its life to 16 / 64 = 0.25
    // seconds.
    collide_two_objects(bomb, far_laser, bomb.pos);
    EXPECT_FALSE(is_dead(bomb));
    EXPECT_EQ(bomb.lifeleft, 0.25_fix); // a 64th of the distance

    collide_two_objects(laser, bomb, bomb.pos);
    EXPECT_TRUE(is_dead(bomb));
    EXPECT_EQ(heard.count(SOUND_BLAST), 1);
    // Setting off the bomb costs the laser half of its 10, and it flies on.
    EXPECT_EQ(laser.shields, 5_fix);
    EXPECT_FALSE(is_dead(laser));
}

TEST_F(Shot, DestroysClutterWhateverItsId)
{
    object& clutter = Objects[add_clutter(1)];
    start();
    for (const int left : {1, 0}) {
        fire(WEAPON_ID_LASER_1);
        run_world(1.5_fix);
        EXPECT_EQ(count_objects(OBJ_CLUTTER), left);
    }
    // The slot itself has been freed, not merely marked.
    EXPECT_EQ(clutter.type, OBJ_NONE);
}

TEST_F(Bump, PassesMomentumOnAndAShipFeelsAQuarterOfIt)
{
    object& robot = Objects[mine.add_robot(TEST_ROBOT_GUNNER, 1)];
    object& boss = Objects[mine.add_robot(TEST_ROBOT_BOSS, 2)];
    object& clutter = Objects[add_clutter(3)];
    start();
    // The ship's velocity is set anew on each call, so one bump does not carry over into the next.
    const auto ram = [](object& target, BumpDamage damage) {
        ship().physics_info.velocity = {0, 0, 32_fix};
        bump_two_objects(target, ship(), damage);
        return ship().physics_info.velocity.z;
    };

    // The robot takes on the full 32, while the ship feels a quarter of the push back: 32 - 32 / 4
    // = 24.
    EXPECT_EQ(ram(robot, BumpDamage::by_force), 24_fix);
    EXPECT_EQ(robot.physics_info.velocity.z, 32_fix);
    EXPECT_EQ(local_player().shields, 99_fix);
    EXPECT_EQ(robot.shields, TEST_ROBOT_STRENGTH - 2_fix);

    // A boss is not moved, yet the ship is slowed as much as by an ordinary robot.
    EXPECT_EQ(ram(boss, BumpDamage::none), 24_fix);
    EXPECT_EQ(boss.physics_info.velocity.z, 0);
    ram(clutter, BumpDamage::none);
    EXPECT_EQ(clutter.physics_info.velocity.z, 32_fix);

    clutter.movement_type = MT_NONE;
    // Something that cannot move stops the ship dead, and even with damage by force the ship loses
    // no shields.
    EXPECT_EQ(ram(clutter, BumpDamage::by_force), 0);
    EXPECT_EQ(local_player().shields, 99_fix);
}

TEST_F(Bump, BetweenPlayersHurtsOnceForEachPositionPacket)
{
    object& other = Objects[add_second_ship(1)];
    start();
    other.physics_info.mass = TEST_SHIP_MASS;
    Game_mode = GM_NETWORK;
    Netgame.PacketsPerSec = 8;

    // Velocities are restored each frame so that every contact is an equal bump. At 8 packets a
    // second the interval is 8 frames of 1/64 second, and damage lands on frames 0, 9, 18 and so
    // on to 63: eight hits of 1 shield.
    for (GameTime64 = 10_fix; GameTime64 < 11_fix; GameTime64 += FrameTime) {
        ship().physics_info.velocity = {0, 0, 32_fix};
        other.physics_info.velocity = {};
        collide_two_objects(other, ship(), {});
    }
    EXPECT_EQ(local_player().shields, 92_fix); // every ninth of 64 frames
    // The bump sound is limited too, but only a range is expected for it.
    EXPECT_GE(heard.count(SOUND_SHIP_BUMP), 3);
    EXPECT_LE(heard.count(SOUND_SHIP_BUMP), 12);
}

TEST_F(Collision, ClawsCostMoreOnHarderLevels)
{
    object& robot = Objects[mine.add_robot(TEST_ROBOT_CLAWER, 1)];
    start();
    Robot_info[TEST_ROBOT_CLAWER].claw_sound = 255;
    Difficulty_level = 3;
    collide_player_and_nasty_robot(ship(), robot, {});
    // At Difficulty_level 3 one clawing costs 4 shields.
    EXPECT_EQ(local_player().shields, 96_fix);
    EXPECT_EQ(find_object(OBJ_FIREBALL)->id, VCLIP_SHIP_HIT);
}

TEST_F(Collision, OnlyTheLocalShipTakesThingsButAPartnerSharesKeys)
{
    object& partner = Objects[add_second_ship(1)];
    object& key = Objects[mine.add_powerup(POW_KEY_GOLD, 2)];
    object& hostage = Objects[mine.add_hostage(3)];
    start();

    // The partner's touch gives player 1 the key's flag but must leave both key and hostage in
    // place, because the local ship has yet to take them.
    Game_mode = GM_NETWORK | GM_MULTI_COOP;
    collide_two_objects(key, partner, {});
    collide_two_objects(partner, hostage, {});
    EXPECT_EQ(Players[1].flags, PLAYER_FLAGS_GOLD_KEY);
    Game_mode = GM_SINGLE_PLAYER;
    // While the end-of-level sequence runs, even the local ship picks up nothing.
    Endlevel_sequence = 1;
    collide_two_objects(ship(), key, {});
    Endlevel_sequence = 0;
    EXPECT_FALSE(is_dead(key) || is_dead(hostage));

    collide_two_objects(ship(), key, {});
    collide_two_objects(ship(), hostage, {});
    EXPECT_TRUE(is_dead(key) && is_dead(hostage));
    EXPECT_EQ(local_player().flags, PLAYER_FLAGS_GOLD_KEY);
    EXPECT_EQ(local_player().hostages_on_board, 1);
}

TEST_F(WallContact, HurtsAFastShipButNotItsLastShields)
{
    mine.add_door(0, SIDE_AHEAD);
    start();
    // At 42 the contact still opens the door but neither hurts nor sounds; at 64 it costs half a
    // shield.
    hit_wall_ahead(ship(), 42_fix);
    EXPECT_EQ(Walls[0].state, WALL_DOOR_OPENING);
    EXPECT_EQ(local_player().shields, 100_fix);
    EXPECT_EQ(heard.count(SOUND_SHIP_HITS_WALL), 0);

    hit_wall_ahead(ship(), 64_fix);
    EXPECT_EQ(local_player().shields, 99.5_fix);
    // With 10 shields left the same crash takes nothing, though it is still heard.
    local_player().shields = 10_fix;
    hit_wall_ahead(ship(), 64_fix);
    EXPECT_EQ(local_player().shields, 10_fix);
    EXPECT_EQ(heard.count(SOUND_SHIP_HITS_WALL), 2);
}

TEST_F(WallContact, WithLavaBurnsTintsAndThrowsOffAShipEvenWhenItIsInvulnerable)
{
    mine.add_wall(0, SIDE_AHEAD, WALL_CLOSED, TEST_TEXTURE_LAVA);
    start();
    FrameTime = 0.125_fix;
    GameTime64 = 10_fix;
    // Crashing into lava at speed costs nothing by itself, and neither does scraping the rock
    // beside it.
    hit_wall_ahead(ship(), 100_fix);
    scrape_player_on_wall(ship(), 0, SIDE_LEFT, {});
    EXPECT_EQ(local_player().shields, 100_fix);

    scrape_player_on_wall(ship(), 0, SIDE_AHEAD, {});
    // Lava burns 8 shields a second, so a frame of 0.125 seconds costs 1.
    EXPECT_EQ(local_player().shields, 99_fix);
    EXPECT_NEAR(ship().physics_info.velocity.z, -2_fix, 0.2_fix);

    local_player().flags |= PLAYER_FLAGS_INVULNERABLE;
    // The tint of the first scrape is cleared, so the 12 below comes from three frames of 4 each.
    reset_palette_add();
    for (int frame = 0; frame < 3; ++frame) {
        GameTime64 += FrameTime;
        scrape_player_on_wall(ship(), 0, SIDE_AHEAD, {});
    }
    EXPECT_EQ(local_player().shields, 99_fix);
    EXPECT_EQ(PaletteRedAdd, 12);
    // Four scrapes within 0.375 seconds make only two sounds, the first scrape's included.
    EXPECT_EQ(heard.count(SOUND_LAVA_SCRAPE), 2);
}

TEST_F(WallContact, OfAShotSoundsLikeWhatWasHit)
{
    const struct {
        wall_type type;
        int flags;
        int texture;
        // The exact sounds expected, in order; an empty list means silence.
        std::vector<int> sounds;
        int clip;
    } cases[] = {
        {WALL_CLOSED, 0, TEST_TEXTURE_ROCK, {WALL_SOUND}, VCLIP_SMALL_EXPLOSION},
        {WALL_CLOSED, 0, TEST_TEXTURE_LAVA, {SOUND_SHOT_HITS_LAVA}, VCLIP_LAVA_HIT},
        {WALL_DOOR, 0, TEST_TEXTURE_ROCK, {}, VCLIP_SMALL_EXPLOSION},
        {WALL_DOOR, WALL_DOOR_LOCKED, TEST_TEXTURE_ROCK, {SOUND_SHOT_DEFLECTED}, VCLIP_SMALL_EXPLOSION},
        {WALL_BLASTABLE, 0, TEST_TEXTURE_ROCK, {SOUND_BLAST}, VCLIP_SMALL_EXPLOSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        mine = MineBuilder::corridor(2);
        // Flags are written into the level before it starts, since the running walls are loaded
        // from it.
        mine.level.walls[mine.add_wall(0, SIDE_AHEAD, c.type, c.texture)].flags = static_cast<std::uint8_t>(c.flags);
        start();
        object& shot = fire(WEAPON_ID_LASER_1);
        hit_wall_ahead(shot);
        EXPECT_TRUE(is_dead(shot));
        EXPECT_EQ(heard.take(), c.sounds);
        EXPECT_EQ(find_object(OBJ_FIREBALL)->id, c.clip);
    }
    // This reads the wall of the last case, which a shot of 10 has worn down from 100.
    EXPECT_EQ(Walls[0].hps, 90_fix);
    // The splash from the second case still shows here because restarting the level does not
    // refill the shields: 12.5 * (1 - 9 / 30) = 8.75. The tolerance of 2 is in raw fix units and
    // only allows for rounding.
    EXPECT_NEAR(local_player().shields, 91.25_fix, 2); // the lava: 12.5, at 9 of 30 from the ship
}

TEST_F(WallContact, SparesAPlayersFlareAndMeansNothingToABouncingShot)
{
    mine.add_wall(0, SIDE_AHEAD, WALL_BLASTABLE);
    const int robot = mine.add_robot(TEST_ROBOT_GUNNER, 3);
    start();
    object& bouncer = fire(WEAPON_ID_LASER_1);
    bouncer.physics_info.flags |= PF_BOUNCE;
    hit_wall_ahead(bouncer);
    // A bouncing shot survives the wall, so it must neither damage it nor leave an explosion.
    EXPECT_EQ(Walls[0].hps, 100_fix);
    EXPECT_EQ(count_objects(OBJ_FIREBALL), 0);

    hit_wall_ahead(fire(WEAPON_ID_FLARE));
    hit_wall_ahead(fire(WEAPON_ID_FLARE, robot));
    // Of the three shots fired, the bouncer and the player's flare remain; the robot's flare is
    // spent.
    EXPECT_EQ(count_objects(OBJ_WEAPON), 2);
}

TEST_F(WallContact, OpensPlainDoorsForRobotsThatFleeOrKnowHow)
{
    const struct {
        int type;
        ai_behavior behavior;
        wall_keys keys;
        int flags;
        int doors_opened;
    } cases[] = {{TEST_ROBOT_GUNNER, AIB_NORMAL, WALL_KEY_NONE, 0, 0},
                 {TEST_ROBOT_GUNNER, AIB_RUN_FROM, WALL_KEY_NONE, 0, 1},
                 {ROBOT_DOOR_OPENER, AIB_NORMAL, WALL_KEY_NONE, 0, 1},
                 {ROBOT_DOOR_OPENER, AIB_NORMAL, WALL_KEY_BLUE, 0, 0},
                 {ROBOT_DOOR_OPENER, AIB_NORMAL, WALL_KEY_NONE, WALL_DOOR_LOCKED, 0}};
    for (const auto& c : cases) {
        mine = MineBuilder::corridor(2);
        mine.add_door(0, SIDE_AHEAD, c.keys, c.flags);
        const int robot = mine.add_robot(c.type, 0, c.behavior);
        start();
        hit_wall_ahead(Objects[robot]);
        // The cases expect 0 or 1 independently of each other, so each start must reset the count
        // of open doors.
        EXPECT_EQ(Num_open_doors, c.doors_opened) << &c - cases;
    }

    // A type with no wall handling must stop the program with an error instead of being ignored.
    object light;
    light.type = OBJ_LIGHT;
    EXPECT_NE(fatal_message([&] { hit_wall_ahead(light); }).find("Unhandled object type"), std::string::npos);
}
