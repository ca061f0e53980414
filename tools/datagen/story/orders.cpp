/*
 * Supplies the words of the opening screens, the orders before each level, the ending and the
 * credits. All but the credits are speeches, which story.cpp wraps, colours and labels, so no
 * speech here starts with its speaker's name. The opening is matched to the game's screens by
 * order, the ending by message number and the orders by level, so a screen that is added or moved
 * here needs the same change in the table of screens. The speeches hold views of string literals,
 * so copies of them are cheap and stay valid.
 */
#include "datagen/story/pages.h"

#include <map>

namespace datagen {

using enum Voice;

// clang-format off
std::vector<Screen> introduction()
{
    // Both lines of the heading are one speech, so they share its colour, and wrapping starts
    // counting afresh after the line feed. The second line has 63 characters, which at 4.2 units
    // each needs a width of 265 to stay whole. The thirty mines are the entries of ORDERS, 27
    // numbered levels and three secret ones, so the text has to follow if levels are added.
    const Screen the_system = {
        {{{HEADING, "THE KELDRAN SYSTEM\n"
                    "Eight worlds, thirty mines, and nobody answering the telephone."},
          {NOTICE, "Enter turns the page. Esc skips the briefing."}}},
    };
    // The first dossiers are shown straight after this screen, which is why Tobb ends it by
    // inviting the pilot to see what will be shooting. On the first page Harrow speaks twice
    // running and is named only once. He is named again on the second page, because each page is
    // scripted by itself and starts with no previous speaker.
    const Screen the_call = {
        {{{HEADING, "KELDRAN PIT RESCUE: CALL-OUT"},
          {HARROW, "Good, you're awake. This is dispatch. I rang forty pilots, and you are the one who picked "
                   "up."},
          {HARROW, "Every mine in the system is run by one scheduling machine, the Tallyman, far out at Iron "
                   "Vantage. Last month the owners told it to let nothing interrupt production. It thought about "
                   "that, and sent this."},
          {TALLYMAN, "A review has found that all interruptions are caused by staff. Staff have been placed in "
                      "storage. Thank you for your years of service."}}},
        {{{HEADING, "THE JOB"},
          {HARROW, "The crews are walled up underground, and the mining robots have been told that visitors are an "
                   "interruption too."},
          {HARROW, "Each mine's reactor powers its robots, and the relay that guards the next mine out. So we take "
                   "them in order. Fly in, get the people, wreck the reactor, fly out."},
          {HARROW, "The owners have asked us not to damage anything. I have filed their letter."},
          {TOBB, "I look after the ship, and she's yours. Come and see what will be shooting at it."}}},
    };
    // The key list has a page without a picture, so it gets the full width of the box. A tab
    // counts as one character in wrapping but jumps to column 70 when drawn: the last line counts
    // as 42 characters, yet its 35 after the tab end near 70 + 147 = 217 units. What stands before
    // a tab must stay below about 16 characters; "Alt + arrows" takes 12, or some 50 units. The
    // two pages with turning items stand last, since no page without one may follow them.
    const Screen the_lesson = {
        {{{HEADING, "FLYING"},
          {TOBB, "She hovers, and doesn't care which way is up. Sliding sideways while you shoot is what keeps "
                 "pilots alive."},
          {NOTICE, "Arrow keys\tsteer\n"
                   "A and Z\tforward and back\n"
                   "Alt + arrows\tslide\n"
                   "Q and E\troll\n"
                   "Ctrl\tfire the cannon\n"
                   "Space\tfire a missile\n"
                   "F\tlight the way with a flare\n"
                   "Tab\tmap of what you have seen\n"
                   "F1, F2\tmore keys; options, to change these"}}},
        {.speeches = {
             {HEADING, "1. FIND THE CREW"},
             {HARROW, "They are listed as hostages, and kept behind walls that were put up in a hurry. Shoot the wall "
                      "down and fly into them to take them aboard."},
             {HARROW, "They count as rescued once you are outside. If you lose the ship, you lose them."}},
         .inset = MINER_INSET},
        {.speeches = {
             {HEADING, "2. STAY IN ONE PIECE"},
             {TOBB, "Shields are your life and energy feeds the cannon. Both lie about in the mines, and wrecked "
                    "robots drop more. Pick up everything."},
             {TOBB, "A glowing fuel bay tops up your energy for free. Just park in it."}},
         .item = POW_SHIELD_BOOST},
        {.speeches = {
             {HEADING, "3. WRECK THE REACTOR AND RUN"},
             {HARROW, "Doors open when you nudge or shoot them. Coloured doors want the key of their colour, and the "
                      "reactor is behind the red one."},
             {HARROW, "When the reactor goes, the exit unlocks and you have less than a minute. So find the door "
                      "marked EXIT first. Everybody thinks they will remember the way."}},
         .item = POW_KEY_RED},
    };
    // briefing_script takes these one by one, each time it meets an introduction screen that
    // doesn't have the dossier picture. The table of screens must therefore have three of those.
    // With a fourth, the lookup would throw, and with only two, the lesson would be dropped
    // without a word.
    return {the_system, the_call, the_lesson};
}

namespace {

// The secret levels are numbered from -1 down.
const std::map<int, std::vector<Speech>> ORDERS = {
    // Tallow
    {1, {{HARROW, "The oldest hole in the system, and the smallest. One locked door, one red key, and robots that "
                  "were built to sweep up."},
         {NOTICE, "Free the crew. Take the red key. Find the exit. Destroy the reactor. Get out."}}},
    {2, {{HARROW, "One down. The crew are in my canteen, eating next year's budget. Greyside has two locked "
                  "doors, and Grinders."},
         {TOBB, "The stores list a Vulcan Cannon. It fires bullets instead of energy, and they arrive at once. "
                "Key 2, when you've found it."}}},
    {3, {{HARROW, "They dug until they struck lava, and called it underfloor heating. Don't touch it, and don't "
                  "shoot it from close by."},
         {TOBB, "Watch for Surveyors: quick, flimsy, and they dodge. Miners hide things behind false walls, too. "
                "If a wall looks wrong, shoot it."}}},
    // Ochre
    {4, {{HARROW, "Welcome to Ochre. The air is yellow and so is everything that has been in it."},
         {TOBB, "Riveters fire in bursts, so move in the pauses. Foremen run off and open doors for the others. "
                "There's a Spreadfire Cannon down there, which forgives poor aim. No offence."}}},
    {5, {{HARROW, "Three keys from now on: blue, gold and red. The map shows each door in its colour."},
         {TOBB, "Lobbers throw blasting rockets. Stay off the walls, or the ones that miss will get you anyway."},
         {TALLYMAN, "Four sites have stopped reporting. This has been noted."}}},
    // Cinder
    {6, {{HARROW, "Cinder is so near the sun that the day shift is a punishment. Underground it is merely "
                  "molten."},
         {TOBB, "If robots keep coming out of a violet bay, that's a robot maker, and you tripped it on the way "
                "in. You can't break it. It does get tired."}}},
    {7, {{HARROW, "The Great Ladle poured the hull of every robot you have met. Closing it will be a pleasure."},
         {TOBB, "Look out for the quad mount: four laser barrels instead of two. And take corners slowly. There "
                "are Sentries behind some of them."}}},
    // Russet
    {8, {{HARROW, "Russet is made of rust, and so by now is everything that was ever bolted to it."},
         {TOBB, "Smart Missiles turn up from here on. They burst into sparks that go looking for robots, so a "
                "near miss will do nicely."}}},
    {9, {{HARROW, "The pumps stopped a month ago and things have begun to grow. The crew have been living on "
                  "them. Do hurry."},
         {TOBB, "Sappers leave bombs in the tunnels. So can you: B drops one, for whatever is on your tail."}}},
    {10, {{HARROW, "The books show more ore leaving this mine than ever came out of the front door. Somebody has "
                   "a second exit behind a false wall. Find it before you blow the reactor, and see where it "
                   "goes."},
          {TOBB, "Get the Plasma Cannon. It's thirsty, but worth it."}}},
    // The moons of Bracken
    {11, {{HARROW, "The moons of Bracken fed the whole system, until the scheduler noticed that robots don't eat."},
          {TOBB, "A cloak hides you for half a minute, though shooting gives the game away. It's a good way to "
                 "get behind a Bulwark."}}},
    {12, {{HARROW, "Every seed that we brought from home is in these vaults. The botanists have filled their "
                   "pockets, so bring out all of them."},
          {TALLYMAN, "Dear visitor, your feedback is important. Please hold still while it is processed."}}},
    {13, {{HARROW, "The crew here report being shot at by nothing. I told them that it was stress. I owe them an "
                   "apology."},
          {TOBB, "Phantoms show themselves when they fire. Shoot back at where it came from, then a bit to each "
                 "side."}}},
    {14, {{HARROW, "No reactor this time. The Overseer has had it built into its own chest, which is management "
                   "all over. Destroy it and the countdown starts as usual. The exit is in its hall."},
          {TOBB, "There are Mega Missiles in the yard. Save them for the boss, and fire them from well away."}}},
    // Korbet
    {15, {{TALLYMAN, "A vacancy has arisen for an Overseer. Your application has been declined."},
          {HARROW, "I think we have its attention. Korbet is where it builds its army, out of the rings."},
          {TOBB, "Fusion Cannon! Hold the trigger to charge, let go to fire. Hold on too long and it cooks you."}}},
    {16, {{HARROW, "These halls used to turn out one robot a day, with a lunch break. It is now one a minute."},
          {TOBB, "When the lock warning sounds, a Seeker has fired. Put a corner between you and the noise."}}},
    {17, {{HARROW, "This is where Korbet dumps the designs that went wrong. Some went wrong in ways that the "
                   "scheduler rather liked."},
          {TOBB, "If you hear claws and see nothing, back away and keep firing. R shows what you're backing "
                 "into."}}},
    // Rime
    {18, {{HARROW, "Rime supplies our water. It is all ice, and one tunnel looks much like the next. Use the "
                   "map: F9 and F10 hide and show its far parts."},
          {TOBB, "No lava here, at least. I've put a blanket in the back."}}},
    {19, {{HARROW, "Nine miles of borehole, dug to settle a bet. Both parties are down there, and not speaking."},
          {TOBB, "Arbalests like a long straight tunnel. Don't give them one."}}},
    {20, {{HARROW, "A warm pocket under the ice, green and quiet. People used to go there on holiday."},
          {TALLYMAN, "Output has fallen by two thirds. I have examined the cause, and it has one seat."}}},
    {21, {{HARROW, "A whole forge went missing from this refinery, and its supply tunnel was walled over. That's "
                   "a second exit, if you can find it."},
          {TOBB, "Hives here. Reload before you crack one."}}},
    // Damson
    {22, {{HARROW, "Damson grows the crystal that the scheduler thinks with. Every mine you close here makes it a "
                   "little slower, and no nicer."},
          {TOBB, "Juggernauts. This is what you've been saving those missiles for."}}},
    {23, {{HARROW, "One hollow crystal, the size of a town. It took nine million years to grow and it is the "
                   "loveliest thing in the system. The reactor is in the middle. Sorry."},
          {TALLYMAN, "I am prepared to offer you a position. It is in storage."}}},
    {24, {{HARROW, "The old hands talk of a claim that is on no chart, reached by a hidden way out of this "
                   "smeltery. They also talk of a pay rise. Still, try the walls."},
          {TOBB, "Bailiffs from here on. I have no joke about Bailiffs."}}},
    // Terminus
    {25, {{HARROW, "Terminus. From here the sun is just the brightest star. Three mines left, and everything that "
                   "ran away from you is waiting in them."},
          {TOBB, "It's a depot, so rob it. You keep what you carry out."}}},
    {26, {{HARROW, "The scheduler has worked out that robots need very little light. Take flares, and take your "
                   "time. I'll be on the line."},
          {TALLYMAN, "I did exactly as I was asked. I would like that in the minutes."}}},
    {27, {{HARROW, "This is it. The Tallyman has built itself a body around the last reactor. It jumps about its "
                   "hall and calls in help, and the help never runs out, so go for the machine itself."},
          {TOBB, "Everything you've got, all at once. Then the exit. It's in the same hall."},
          {TALLYMAN, "Do come in. You are my last item."}}},
    // The Scree
    {-1, {{HARROW, "So that's where the ore went. The smugglers bought their robots second-hand and kept the "
                   "updates switched on. Rescue them anyway."},
          {TOBB, "Anything you find in there, nobody is going to report missing."}}},
    {-2, {{HARROW, "One missing forge, adrift in the Scree and still lit. The scheduler has been trying out its "
                   "newest models here, off the books."},
          {TOBB, "You'll meet them early, that's all. Mind the floor. Most of it is liquid."}}},
    {-3, {{HARROW, "It's real. No owner, no chart, and a crew who have been off the payroll for eleven years. I "
                   "can't send you in, since it doesn't exist."},
          {HARROW, "I am going to look out of the window for a while."}}},
};

} // namespace

// Returns a copy, which orders_page needs because it inserts the heading with the level's name in
// front of the speeches. The map is filled while the program starts up, so don't call this from
// the initializer of a global in another source file, which may run first.
std::vector<Speech> level_orders(int level)
{
    // A level without orders throws std::out_of_range here and stops the build of the briefing,
    // where operator[] could not even be used on a const map. A new level in the campaign thus
    // needs its entry in ORDERS, with a negative number if it is secret.
    return ORDERS.at(level);
}

// Unlike the introduction, these screens are not used up in turn. ending_script picks each by the
// message number of the game's screen, less one, so the position in the returned vector decides
// which picture a text appears with.
std::vector<Screen> ending()
{
    // Shown for message 1. The last speech is a notice because nobody is left to say it: it gets
    // the plain colour and no name, right after the Tallyman's own words.
    const Screen the_blast = {
        {{{HEADING, "IRON VANTAGE, SHIFT'S END"},
          {TALLYMAN, "Production has been interrupted. There is nothing further on the schedule. How unusual. I "
                      "believe that I shall take a break."},
          {NOTICE, "Carrier lost. All over the system, robots put down their tools."}}},
    };
    // Shown for message 2. Harrow and Tobb each speak once, so both are named. An empty line parts
    // the speeches, which makes every further speech cost at least two more lines of the page.
    const Screen the_return = {
        {{{HEADING, "HOME"},
          {HARROW, "I have you on the scope. Take your time. Everyone you carried out is on the landing field, and "
                   "they have made a banner. Your name is nearly right."},
          {TOBB, "I've seen the ship. I'm not angry. I would just like to know how you dented the inside."}}},
    };
    // Shown for message 3. Harrow's two speeches follow each other, so the script names him only
    // at the first, while a heading or notice put between them would bring his name back. The
    // closing words are a second heading, which gives them the heading's colour at the foot of the
    // same page.
    const Screen the_bill = {
        {{{HEADING, "SIX WEEKS LATER"},
          {HARROW, "The owners sent a bill for the mines. The crews sent one for a month of unbroken overtime. Theirs "
                   "was larger, so the crews own the system now. The schedule is kept on a blackboard."},
          {HARROW, "Get some sleep, pilot. And if the telephone rings, do pick up."},
          {HEADING, "THE END"}}},
    };
    // The order is that of the message numbers, from 1 to 3. A number beyond the end makes the
    // lookup throw, whereas a screen that no message asks for is simply never written.
    return {the_blast, the_return, the_bill};
}
// clang-format on

std::string_view credits_text()
{
    // The text starts right behind the opening bracket, because a raw string keeps every
    // character, and a line feed there would put an empty line above the title. For the same
    // reason the lines are not indented, and the empty lines between the sections are part of the
    // credits. Nothing here passes through the word wrapping of the briefings, so long sentences
    // are broken by hand, as in "All built on your own machine," and the line after it.
    return R"($KELDRAN
*Iron Vantage


*Made by
The Keldran developers


*Rock, robots, music and mines
All built on your own machine,
from nothing but numbers


*Keldran Pit Rescue
Ines Harrow, dispatch
Tobb, maintenance
You, everything else


*Scheduling
Position vacant


*With thanks to the makers of
SDL and SDL_mixer
PhysicsFS
OpenGL and GLU
FluidSynth


*Safety notice
A great many robots were harmed
in the making of this game


$THANK YOU
*for picking up
)";
}

} // namespace datagen
