// Small hand-made game tables with round numbers, so that tests of the world need no data files and can work
// out what they expect. A test changes the entries that it is about after installing them.
#pragma once

#include "engine/fixmath/fix.h"

enum TestTexture {
    TEST_TEXTURE_ROCK = 1,
    TEST_TEXTURE_GRATE, // transparent where u is below a half
    TEST_TEXTURE_LAVA,
    TEST_TEXTURE_DOOR,                               // the first of TEST_ANIM_FRAMES, closed to open
    TEST_TEXTURE_BLASTABLE = TEST_TEXTURE_DOOR + 4,  // likewise, whole to blasted
    TEST_TEXTURE_COUNT = TEST_TEXTURE_BLASTABLE + 8, // the last few are free for a test's own use
};

// Each plays for a second.
enum TestWallAnim { TEST_ANIM_DOOR, TEST_ANIM_BLASTABLE, TEST_ANIM_EXPLODING };
constexpr int TEST_ANIM_FRAMES = 4;

enum TestModel { TEST_MODEL_SHIP, TEST_MODEL_ROBOT, TEST_MODEL_REACTOR, TEST_MODEL_WRECK, TEST_MODEL_MISSILE };

// Every other type is like the first: one gun, firing WEAPON_ID_LASER_1 once a second.
enum TestRobot { TEST_ROBOT_GUNNER, TEST_ROBOT_CLAWER, TEST_ROBOT_BOSS = 17, TEST_ROBOT_GATING_BOSS = 23 };

// Every clip has four frames and plays for a second.
constexpr int TEST_VCLIP_POWERUP = 18;

constexpr fix TEST_SHIP_RADIUS = 4_fix;
constexpr fix TEST_SHIP_MASS = 4_fix;
constexpr fix TEST_SHIP_DRAG = FIX_ONE / 32;
constexpr fix TEST_ROBOT_RADIUS = 4_fix;
constexpr fix TEST_ROBOT_STRENGTH = 30_fix;
constexpr int TEST_ROBOT_SCORE = 200;
constexpr fix TEST_REACTOR_RADIUS = 6_fix;
constexpr fix TEST_POWERUP_RADIUS = 2_fix;
constexpr fix TEST_LAVA_DAMAGE = 8_fix; // a second

// Of every weapon, at every difficulty. Missiles and bombs also have a blast.
constexpr fix TEST_WEAPON_DAMAGE = 10_fix;
constexpr fix TEST_WEAPON_SPEED = 100_fix;
constexpr fix TEST_WEAPON_FIRE_WAIT = 0.25_fix;
constexpr fix TEST_WEAPON_ENERGY = 1_fix;
constexpr fix TEST_WEAPON_LIFETIME = 10_fix;
constexpr fix TEST_BLAST_RADIUS = 20_fix;

// Also makes the textures' bitmaps, and fills the texts that are missing with "text <number>".
void install_test_tables();
