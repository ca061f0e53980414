// The game sound numbers that the program plays by itself, shared with the data generator.
// Every other sound is named by a table: a weapon's, a robot's, a door's or a clip's.
#pragma once

enum sound_id : int {
    SOUND_DEFAULT_WEAPON_FIRE = 10,
    SOUND_BLAST = 11,     // area damage, a dying ship or boss, a shot on a blastable wall, fusion overcharge
    SOUND_SHIP_BUMP = 17, // a ship against a robot, another ship, the reactor or clutter
    SOUND_ROBOT_HIT = 20, // also a shot on debris
    SOUND_SHOT_HITS_LAVA = 21,
    SOUND_VULCAN_FIRE = 22, // quieter when another object fires it
    SOUND_VOLUME_TEST = 26,
    SOUND_SHOT_DEFLECTED = 27, // by a locked door or an invulnerable ship
    SOUND_REACTOR_HIT = 30,    // also a shot on clutter
    SOUND_EXPLOSION = 31,      // the reactor, a blasted wall, fireballs on whatever burns
    SOUND_SIREN = 32,          // the countdown; also the alert in network games
    SOUND_MINE_BLOWS_UP = 33,
    SOUND_FUSION_CHARGE = 34,
    SOUND_REFUEL = 62,
    SOUND_SHIP_HITS_WALL = 70,
    SOUND_SHIP_HIT = 71,
    SOUND_HOSTAGE_RESCUED = 91,
    SOUND_COUNTDOWN = 100, // + the seconds left, 0 to 9
    SOUND_COUNTDOWN_WARNING = 113,
    SOUND_SELF_DESTRUCT = 114,
    SOUND_HUD_NOTICE = 117,
    SOUND_HUD_KILL = 118,
    SOUND_HOMING_WARNING = 122,
    SOUND_LAVA_SCRAPE = 151,
    SOUND_PRIMARY_SELECTED = 153,
    SOUND_SECONDARY_SELECTED = 154,
    SOUND_ALREADY_SELECTED = 155,
    SOUND_WARNING_BEEP = 156, // a refusal; also low shields, energy or ammunition
    SOUND_CLOAK_OFF = 161,
    SOUND_INVULNERABILITY_OFF = 163,
    SOUND_DEFAULT_ROBOT_SEE = 170,
    SOUND_DEFAULT_ROBOT_ATTACK = 171,
    SOUND_BOSS_HUM = 183,
    SOUND_BOSS_DYING = 185,
    SOUND_DEFAULT_ROBOT_CLAW = 190,
    SOUND_CHEAT = 200,
};
