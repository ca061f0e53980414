/*
 * Holds the table of robot pages that the briefings show. For a dossier screen, dossier_pages in
 * story.cpp builds the table, keeps the entries whose level equals that of the screen, and turns
 * them into pages in the order found here. The type also serves as the index into Robot_info,
 * which supplies the armour, speed and points printed under the name, so those figures follow the
 * robot tables and don't belong in these texts. The texts are views of string literals and stay
 * valid after the vector is gone.
 */
#include "datagen/story/pages.h"

namespace datagen {

// The game has a screen for dossiers only before some levels, so a few come after their robot's debut.
// clang-format off
std::vector<Dossier> dossiers()
{
    // The level must be that of a screen with the dossier picture, since an entry that matches
    // none is left out without an error. For level 6 the filter passes over the first three
    // entries and keeps four, so the Riveter comes first and the Sentry last. Tobb speaks the
    // description and gets his name put in front, so "I" in it means him, while the advice is an
    // unnamed notice. Both are wrapped to the narrow column beside the robot and need no line
    // feeds. A "$" would reach the script unescaped, where it begins a code.
    return {
        {0, ROBOT_MITE, "MITE",
         "Built to sweep up gravel, which it now throws at you. Slowly.",
         "A shot or two will do. Practise on them."},
        {0, ROBOT_PICKET, "PICKET",
         "Used to check passes at the gate. It has two light lasers, and yours has expired.",
         "Slide sideways as you fire, and it will hit where you were."},
        {0, ROBOT_GRINDER, "GRINDER",
         "No gun. It chews through rock, and regards you as a soft sort of rock.",
         "Fly backward and keep shooting."},

        {6, ROBOT_RIVETER, "RIVETER",
         "You've met. I rebuilt this one from the pieces that were stuck in your wing.",
         "Wait out the burst, then answer. It often drops Vulcan ammunition."},
        {6, ROBOT_LOBBER, "LOBBER",
         "Delivers blasting charges. It used to wait until everyone had left.",
         "The rockets fly straight. Step aside, in open space."},
        {6, ROBOT_WELDER, "WELDER",
         "New on Cinder. Its arc joins two plates from across a hall, or parts them.",
         "Circle it. Don't trade shots standing still."},
        {6, ROBOT_SENTRY, "SENTRY",
         "Sees nearly all round, hits like a train, and moves like a station.",
         "Lean out, send a missile, lean back."},

        {8, ROBOT_SHREDDER, "SHREDDER",
         "Somebody looked at a Grinder and thought that it was too slow.",
         "You won't outrun it for long. Use the Vulcan or the Spreadfire, early."},
        {8, ROBOT_SAPPER, "SAPPER",
         "Runs away, laying bombs. It is hoping that you will follow.",
         "Shoot the bombs from a distance, or cut it off by another tunnel."},

        {10, ROBOT_STINGER, "STINGER",
         "Made to inspect pipes from the inside. Tiny, fast and never quiet.",
         "Hard to hit, easy to break. Spray."},
        {10, ROBOT_BULWARK, "BULWARK",
         "A pit prop with opinions. It can hold up a mountain, and will hold you up as well.",
         "It turns slowly. Get round the side and stay there."},
        {10, ROBOT_TUMBLER, "TUMBLER",
         "Polishes ore by rolling about in it. It has never been the right way up.",
         "It comes close and fires in fours. Keep your distance."},

        {13, ROBOT_PHANTOM, "PHANTOM",
         "Built to watch the staff without being seen. The gun came later.",
         "It is cloaked until it fires. Look for a shadow with nothing to cast it."},
        {13, ROBOT_OVERSEER, "OVERSEER",
         "Runs the inner mines from a yard on the next moon. It fires rockets in volleys, and vanishes when things "
         "get difficult.",
         "It always turns up again nearby. Keep moving."},

        {16, ROBOT_SMELTER, "SMELTER",
         "A furnace that comes to you. It spits slag, three lumps at a time.",
         "It never dodges. Charge the Fusion Cannon and take your time."},
        {16, ROBOT_SEEKER, "SEEKER",
         "Once carried the post. Its deliveries still find you wherever you are.",
         "Dodge late and hard, or duck behind rock. Deal with it first."},
        {16, ROBOT_ARBALEST, "ARBALEST",
         "From the plans that you brought out: four Lobbers in one coat. Expect it on Rime.",
         "It needs a moment after each salvo. That moment is yours."},

        {17, ROBOT_WRAITH, "WRAITH",
         "A Shredder that you can't see. This picture took me all night.",
         "It is always cloaked. Listen, back off, and fill the tunnel with fire."},
        {17, ROBOT_HIVE, "HIVE",
         "Still on the drawing board, but not for long. It carries Stingers, and lets them out when it breaks.",
         "Open it from far away, with a Smart Missile."},
        {17, ROBOT_JUGGERNAUT, "JUGGERNAUT",
         "Ordered for the outer worlds. It digs tunnels by pointing at where they should be.",
         "Stay clear of walls, and spend your biggest missile."},
        {17, ROBOT_BAILIFF, "BAILIFF",
         "The only one with no use in a mine. The scheduler designed it from scratch, after watching you fly.",
         "It dodges everything slow. Get close, or use something that homes."},
    };
}
// clang-format on

} // namespace datagen
