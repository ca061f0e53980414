/*
 * Turns the lines for robots, weapons, powerups, hostages, objects and the player ship into
 * entries of the global tables. read_object_definition picks a reader by keyword; most readers
 * walk through the line with Property, which matches "key=value" words, and pass bare words to
 * ModelFiles as texture names. Models are loaded only after the whole line is read, because the
 * number of their textures is not known earlier. The ObjectTextures passed along carries its
 * counters from line to line and is shared with the effects, so the order of the lines decides
 * which entries and slots a model gets.
 */
#include "game/assets/definitions/objects.h"

#include "engine/util/error.h"
#include "engine/util/strutil.h"
#include "game/assets/definitions/definitions.h"
#include "game/assets/definitions/pictures.h"
#include "game/assets/model_file.h"
#include "game/assets/sound_ids.h"
#include "game/assets/table_checks.h"

#include <limits>
#include <optional>
#include <utility>

namespace {

// One word of a definition. Each of the readers stores the value if the key is the one that it is given.
class Property {
public:
    explicit Property(DefinitionLine& line) : line_(line) {}

    // False at the end of the line.
    bool next()
    {
        // value_ starts as the whole word and splitword cuts the key off it: "mass=4.0" leaves the
        // key "mass" and the value "4.0".
        word_ = line_.next_word();
        value_ = word_;
        key_ = splitword(value_, '=');
        return !word_.empty();
    }

    // Without a "=" the key is the whole word, so the lengths are equal. "mass=" is not bare, as
    // its key is one character shorter, and value() then rejects it.
    bool is_bare() const { return key_.size() == word_.size(); }
    bool is(std::string_view key) const { return !is_bare() && is_keyword(key_, key); }
    std::string_view word() const { return word_; }

    std::string_view value() const
    {
        if (value_.empty())
            line_.fail("\"%s\" has no value", std::string(key_).c_str());
        return value_;
    }

    // A byte may be written with or without a sign, so -1 and 255 both mean "none".
    template <typename Integer>
    void integer(std::string_view key, Integer& field) const
    {
        if (!is(key))
            return;
        const int number = parse_int(value());
        // For an 8-bit field the range is -128 to 255: 200 is accepted and keeps its bits, while
        // 256 is refused. cmp_greater compares by value, whatever the signs of the two types.
        if (number < std::numeric_limits<std::make_signed_t<Integer>>::min() ||
            std::cmp_greater(number, std::numeric_limits<std::make_unsigned_t<Integer>>::max()))
            line_.fail("\"%s\" is out of range", std::string(key_).c_str());
        field = static_cast<Integer>(number);
    }

    void fixed(std::string_view key, fix& field) const
    {
        if (is(key))
            field = line_.to_fix(value());
    }

    // The value and the four words after it, in whole units.
    void per_difficulty(std::string_view key, PerDifficulty<fix>& field) const
    {
        if (!is(key))
            return;
        // The first number is attached to the key and the others are words of their own, as in
        // "speed=10 20 30 40 50". Taking them here keeps next() from returning them as texture
        // names.
        for (std::size_t level = 0; level < field.size(); ++level)
            field[level] = int_to_fix(level == 0 ? parse_int(value()) : line_.get_int());
    }

    void lighting(fix& field) const
    {
        fixed("lighting", field);
        // The test runs on every call, not only for the key "lighting", so the field must already
        // hold a value from 0 to 1 when the first word is read.
        if (field < 0 || field > FIX_ONE)
            Error("In bitmaps.tbl, lighting value of %.2f is out of range 0..1.\n", fix_to_float(field));
    }

    void quoted_name(DefinitionName& field) const
    {
        // Cuts off the first and the last character, which are the quotes: of 7 characters, the 5
        // from position 1 on are kept. The max keeps the length from wrapping around when the
        // value is a single character.
        if (is("name"))
            line_.store_name(field, value().substr(1, std::max<std::size_t>(value().size(), 2) - 2));
    }

private:
    DefinitionLine& line_;
    std::string_view word_;
    std::string_view key_;
    std::string_view value_;
};

// The models that a line names. Each owns the textures listed between its name and the next model's.
class ModelFiles {
public:
    ModelFiles(const DefinitionLine& line, ObjectTextures& textures) : line_(line), textures_(textures) {}

    bool empty() const { return files_.empty(); }

    void add_main(std::string_view filename)
    {
        if (!empty())
            line_.fail("there are two main models");
        add(filename);
    }

    void add_another(std::string_view filename)
    {
        if (empty())
            line_.fail("the main model must come first");
        add(filename);
    }

    // "%3" stands for the texture that effect 3 animates. Any other name gives its bitmap.
    std::optional<bitmap_index> load_polymodel_bitmap(std::string_view name)
    {
        // A model reaches its textures in two steps: it owns a run of consecutive slots in
        // ObjBitmapPtrs, and each slot holds the number of an entry in ObjBitmaps. So each name
        // needs a slot of its own, even when the entry is shared.
        std::optional<bitmap_index> bitmap;
        int entry = 0;
        if (name.starts_with('%')) {
            const int effect = line_.check_index(parse_int(name.substr(1)), MAX_EFFECTS, "effect");
            // The effect may not have been read yet. entry_of reserves the entry in that case, and
            // the effect's own definition can fill it later, so there is no bitmap to return here.
            entry = textures_.entry_of(line_, Effects[effect]);
        } else {
            entry = textures_.take_entry(line_);
            bitmap = ObjBitmaps[entry] = bm_load_sub(line_, name);
        }
        textures_.append_slot(line_, entry);
        if (collecting_)
            ++files_.back().n_textures;
        return bitmap;
    }

    // The textures that follow belong to no model.
    void end_textures() { collecting_ = false; }

    int load_main(robot_info* robot = nullptr) const { return load(main_file(), robot); }

    // -1 when the line names no second model.
    int load_second() const { return files_.size() > 1 ? load(files_[1], nullptr) : -1; }

    // Loads all the models, each as the simpler form of the one before, and returns the first.
    int load_chain(robot_info* robot = nullptr) const
    {
        // load_main also stops on an empty list, for which subspan(1) would not be valid. If the
        // models get the numbers 10, 11 and 12, model 10 stores 12 as its simpler model and model
        // 11 stores 13, one more than the real number each time. exchange returns the previous
        // model and moves on to the new one.
        const int main = load_main(robot);
        for (int previous = main; const File& file : std::span(files_).subspan(1)) {
            const int simpler = load(file, nullptr);
            Polygon_models[std::exchange(previous, simpler)].simpler_model = static_cast<std::uint8_t>(simpler + 1);
        }
        return main;
    }

    // The extra model takes no slots of its own but shares those of the main model, so the line
    // must name a main model.
    int load_with_main_textures(std::string_view filename) const
    {
        return load({filename, main_file().first_texture, main_file().n_textures}, nullptr);
    }

private:
    struct File {
        std::string_view name;
        int first_texture = 0;
        int n_textures = 0;
    };

    void add(std::string_view filename)
    {
        // N_ObjBitmapPtrs is the slot that the next texture will take, and so the first one of
        // this model. The name is only a view and is needed again at loading, so the text behind
        // it must stay in place until then.
        files_.push_back({filename, textures_.N_ObjBitmapPtrs});
        collecting_ = true;
    }

    const File& main_file() const
    {
        if (empty())
            line_.fail("the model is missing");
        return files_.front();
    }

    int load(const File& file, robot_info* robot) const
    {
        line_.check_index(N_polygon_models, MAX_POLYGON_MODELS, "model");
        return load_polygon_model(file.name, file.n_textures, file.first_texture, robot);
    }

    const DefinitionLine& line_;
    ObjectTextures& textures_;
    std::vector<File> files_;
    bool collecting_ = false;
};

// A row is spread over three parallel tables that share its number. The index is checked first, so
// a full table stops the reading before anything is written.
void add_row(const DefinitionLine& line, ObjectRowKind kind, int id, fix strength = 0)
{
    const int row = line.check_index(Num_total_object_types, MAX_OBJECT_TYPE_ROWS, "object type");
    ObjType[row] = kind;
    ObjId[row] = static_cast<std::uint8_t>(id);
    ObjStrength[row] = strength;
    ++Num_total_object_types;
}

// Robots

PerDifficulty<fix> get_fixes(DefinitionLine& line)
{
    PerDifficulty<fix> values{};
    for (fix& value : values)
        value = line.get_fix();
    return values;
}

PerDifficulty<std::int8_t> get_bytes(DefinitionLine& line)
{
    PerDifficulty<std::int8_t> values{};
    for (std::int8_t& value : values)
        value = static_cast<std::int8_t>(line.get_int());
    return values;
}

// From degrees to the cosine that the robots compare with.
void adjust_field_of_view(PerDifficulty<fix>& field_of_view)
{
    // Degrees divided by 360 give a part of a whole turn, which is what a fixang measures. The
    // minus sign does not matter to a cosine: 60 degrees is a sixth of a turn and gives 0.5.
    for (fix& value : field_of_view)
        value = fix_sincos(static_cast<fixang>(std::min(-value, 179_fix) / 360)).cos;
}

void bm_read_robot_ai(DefinitionLine& line)
{
    // The number is written on this line, while bm_read_robot counts its robots. The two lines
    // fill different fields of one record and may come in either order, so neither reader may
    // clear the whole record.
    robot_info& robot = Robot_info[line.check_index(line.get_int(), MAX_ROBOT_TYPES, "robot")];
    if (line.skip())
        return;
    robot.field_of_view = get_fixes(line);
    robot.firing_wait = get_fixes(line);
    robot.rapidfire_count = get_bytes(line);
    robot.turn_time = get_fixes(line);
    // The language has two more groups here, which the game does not use.
    get_fixes(line);
    get_fixes(line);
    robot.max_speed = get_fixes(line);
    robot.circle_distance = get_fixes(line);
    robot.evade_speed = get_bytes(line);
    robot.always_0xabcd = ROBOT_INFO_MARKER;
    adjust_field_of_view(robot.field_of_view);
}

// Only where they differ from an empty record, since a $ROBOT_AI line may have filled the rest.
void set_robot_defaults(robot_info& robot)
{
    robot.lighting = 0.5_fix;
    robot.strength = 10_fix;
    robot.mass = 4_fix;
    robot.drag = 0.5_fix;
    robot.score_value = 1000;
    robot.see_sound = SOUND_DEFAULT_ROBOT_SEE;
    robot.attack_sound = SOUND_DEFAULT_ROBOT_ATTACK;
    robot.claw_sound = SOUND_DEFAULT_ROBOT_CLAW;
}

// Each call tests the key itself and stores nothing when it does not match, so the order of the
// calls is free. An unknown key is passed over without an error.
void read_robot_property(const Property& property, robot_info& robot)
{
    property.integer("exp1_vclip", robot.exp1_vclip_num);
    property.integer("exp2_vclip", robot.exp2_vclip_num);
    property.integer("exp1_sound", robot.exp1_sound_num);
    property.integer("exp2_sound", robot.exp2_sound_num);
    property.integer("weapon_type", robot.weapon_type);
    property.integer("contains_id", robot.contains_id);
    property.integer("contains_type", robot.contains_type);
    property.integer("contains_count", robot.contains_count);
    property.integer("contains_prob", robot.contains_prob);
    property.integer("cloak_type", robot.cloak_type);
    property.integer("attack_type", robot.attack_type);
    property.integer("boss", robot.boss_flag);
    property.integer("score_value", robot.score_value);
    property.integer("see_sound", robot.see_sound);
    property.integer("attack_sound", robot.attack_sound);
    property.integer("claw_sound", robot.claw_sound);
    property.lighting(robot.lighting);
    property.fixed("mass", robot.mass);
    property.fixed("drag", robot.drag);
    // Strength is written in whole units, unlike mass and drag, so "strength=20" is stored as
    // 20.0.
    if (property.is("strength"))
        robot.strength = int_to_fix(parse_int(property.value()));
}

void bm_read_robot(DefinitionLine& line, ObjectTextures& textures)
{
    const int number = line.check_index(N_robot_types, MAX_ROBOT_TYPES, "robot");
    ++N_robot_types;
    if (line.skip()) {
        // An unused robot still takes a robot number and a row, so the numbers of those after it
        // do not shift.
        add_row(line, ROW_UNUSED, 0);
        return;
    }

    robot_info& robot = Robot_info[number];
    set_robot_defaults(robot);
    ModelFiles models(line, textures);
    models.add_main(line.get_word());
    for (Property property(line); property.next();) {
        read_robot_property(property, robot);
        property.quoted_name(Robot_names[number]);
        if (property.is("simple_model"))
            models.add_another(property.value());
        else if (property.is_bare())
            models.load_polymodel_bitmap(property.word());
    }
    // Until here the field holds the number from the line. It is translated once, after the loop:
    // 0 means powerups and any other number means robots.
    robot.contains_type = robot.contains_type == 0 ? CONTAINS_POWERUPS : CONTAINS_ROBOTS;
    robot.model_num = models.load_chain(&robot);
    line.fail_on(robot_fault(robot));
    add_row(line, ROW_ROBOT, number);
}

// Weapons

weapon_info default_weapon()
{
    weapon_info weapon;
    weapon.blob_size = FIX_ONE / 16;
    weapon.flash_sound = SOUND_DEFAULT_WEAPON_FIRE;
    weapon.strength.fill(1_fix);
    weapon.speed.fill(10_fix);
    weapon.mass = 1_fix;
    weapon.fire_wait = 0.25_fix;
    weapon.fire_count = 1;
    weapon.destroyable = 1;
    weapon.lifetime = 12_fix;
    weapon.po_len_to_width_ratio = 10_fix;
    return weapon;
}

void read_weapon_property(const Property& property, weapon_info& weapon)
{
    property.per_difficulty("strength", weapon.strength);
    property.per_difficulty("speed", weapon.speed);
    property.fixed("mass", weapon.mass);
    property.fixed("drag", weapon.drag);
    property.fixed("thrust", weapon.thrust);
    property.fixed("flash_size", weapon.flash_size);
    property.fixed("blob_size", weapon.blob_size);
    property.fixed("impact_size", weapon.impact_size);
    property.fixed("energy_usage", weapon.energy_usage);
    property.fixed("fire_wait", weapon.fire_wait);
    property.fixed("damage_radius", weapon.damage_radius);
    property.fixed("lifetime", weapon.lifetime);
    property.fixed("lw_ratio", weapon.po_len_to_width_ratio);
    property.fixed("lightcast", weapon.light);
    property.integer("matter", weapon.matter);
    property.integer("bounce", weapon.bounce);
    property.integer("flash_vclip", weapon.flash_vclip);
    property.integer("flash_sound", weapon.flash_sound);
    property.integer("robot_hit_vclip", weapon.robot_hit_vclip);
    property.integer("robot_hit_sound", weapon.robot_hit_sound);
    property.integer("wall_hit_vclip", weapon.wall_hit_vclip);
    property.integer("wall_hit_sound", weapon.wall_hit_sound);
    property.integer("persistent", weapon.persistent);
    property.integer("ammo_usage", weapon.ammo_usage);
    property.integer("fire_count", weapon.fire_count);
    property.integer("destroyable", weapon.destroyable);
    if (property.is("homing"))
        weapon.homing_flag = parse_int(property.value()) != 0;
}

void read_weapon_looks(const DefinitionLine& line, const Property& property, weapon_info& weapon)
{
    constexpr std::pair<const char*, weapon_render_type> BITMAP_KEYS[] = {
        {"laser_bmp", WEAPON_RENDER_LASER}, {"blob_bmp", WEAPON_RENDER_BLOB}, {"none_bmp", WEAPON_RENDER_NONE}};
    for (const auto& [key, render_type] : BITMAP_KEYS) {
        // The key decides how the weapon is drawn as well as which picture it uses. If a line has
        // several such keys the last one wins, and a model on the line overrides them all in
        // bm_read_weapon.
        if (property.is(key)) {
            weapon.bitmap = bm_load_sub(line, property.value());
            weapon.render_type = render_type;
        }
    }
    if (property.is("weapon_vclip")) {
        property.integer("weapon_vclip", weapon.weapon_vclip);
        weapon.bitmap = PLACEHOLDER_BITMAP;
        weapon.render_type = WEAPON_RENDER_VCLIP;
    }
    if (property.is("picture"))
        weapon.picture = bm_load_sub(line, property.value());
}

void bm_read_weapon(DefinitionLine& line, ObjectTextures& textures, bool placeholder)
{
    weapon_info& weapon = Weapon_info[line.check_index(N_weapon_types, MAX_WEAPON_TYPES, "weapon")];
    ++N_weapon_types;
    // N_weapon_types has gone up already, so a placeholder keeps its number while its record stays
    // as it was.
    if (placeholder || line.skip())
        return;

    // Replaces the whole record, which is possible because no other kind of line here fills part
    // of it, as $ROBOT_AI does for robots.
    weapon = default_weapon();
    ModelFiles models(line, textures);
    std::string_view inner_model;
    int lighted = 1;
    for (Property property(line); property.next();) {
        read_weapon_property(property, weapon);
        read_weapon_looks(line, property, weapon);
        property.integer("lighted", lighted);
        if (property.is("weapon_qof")) {
            models.add_main(property.value());
        } else if (property.is("simple_model")) {
            models.add_another(property.value());
        } else if (property.is("weapon_qof_inner")) {
            inner_model = property.value();
        } else if (property.is_bare()) {
            const std::optional<bitmap_index> bitmap = models.load_polymodel_bitmap(property.word());
            // "lighted=0" holds for the next texture only, since exchange puts the 1 back. In
            // "lighted=0 a.bbm b.bbm" just a.bbm gets full brightness. A "%" name uses up the
            // setting too, but has no bitmap to change.
            if (std::exchange(lighted, 1) == 0 && bitmap)
                set_full_brightness(*bitmap, true);
        }
    }
    if (!models.empty()) {
        weapon.render_type = WEAPON_RENDER_POLYMODEL;
        weapon.model_num = static_cast<std::int8_t>(models.load_chain());
    }
    // The inner model borrows the slots of the main one, so it has to wait until the loop has
    // counted all the textures.
    if (!inner_model.empty())
        weapon.model_num_inner = static_cast<std::int8_t>(models.load_with_main_textures(inner_model));
    line.fail_on(weapon_fault(weapon));
}

// The rest

void bm_read_powerup(DefinitionLine& line, bool placeholder)
{
    const int number = line.check_index(N_powerup_types, MAX_POWERUP_TYPES, "powerup");
    ++N_powerup_types;
    // A placeholder takes a powerup number but, unlike an unused robot, no row in the object
    // tables.
    if (placeholder)
        return;

    powerup_type_info& powerup = Powerup_info[number];
    powerup.size = 3_fix;
    powerup.light = FIX_ONE / 3;
    for (Property property(line); property.next();) {
        property.integer("vclip_num", powerup.vclip_num);
        property.integer("hit_sound", powerup.hit_sound);
        property.fixed("light", powerup.light);
        property.fixed("size", powerup.size);
        property.quoted_name(Powerup_names[number]);
    }
    line.fail_on(powerup_fault(powerup));
    add_row(line, ROW_POWERUP, number);
}

void bm_read_hostage(DefinitionLine& line)
{
    // The size before the push_back below is the index that the new clip will get, so the row's id
    // leads to the right clip. A line without "vclip_num" gets clip 0.
    add_row(line, ROW_HOSTAGE, static_cast<int>(Hostage_vclip_num.size()));
    int clip = 0;
    for (Property property(line); property.next();)
        property.integer("vclip_num", clip);
    Hostage_vclip_num.push_back(line.check_index(clip, MAX_VCLIPS, "clip"));
}

ObjectRowKind object_kind(std::string_view type)
{
    if (is_keyword(type, "controlcen"))
        return ROW_REACTOR;
    if (is_keyword(type, "clutter"))
        return ROW_CLUTTER;
    // An unknown type also becomes ROW_UNUSED, so bm_read_object stops on it just as on a missing
    // type.
    return is_keyword(type, "exit") ? ROW_EXIT : ROW_UNUSED;
}

void bm_read_object(DefinitionLine& line, ObjectTextures& textures)
{
    const std::string_view model_file = line.get_word();
    ModelFiles models(line, textures);
    // The main model is added before the loop, because add_another refuses a "dead_qof" without
    // one.
    models.add_main(model_file);
    ObjectRowKind kind = ROW_UNUSED;
    fix strength = 0;
    fix unused_lighting = 0;
    for (Property property(line); property.next();) {
        property.fixed("strength", strength);
        property.lighting(unused_lighting);
        if (property.is("type"))
            kind = object_kind(property.value());
        else if (property.is("dead_qof"))
            models.add_another(property.value());
        else if (property.is_bare())
            models.load_polymodel_bitmap(property.word());
    }

    const int model = models.load_main();
    if (kind == ROW_REACTOR)
        Reactors[0] = read_model_guns(model_file);
    Dead_modelnums[model] = models.load_second();
    if (kind == ROW_UNUSED)
        Error("No object type specfied for object in BITMAPS.TBL on line %d\n", line.number());
    // For these kinds the id in the row is the model number, not a count of their own.
    add_row(line, kind, model, strength);
    if (kind == ROW_EXIT) {
        exit_modelnum = model;
        destroyed_exit_modelnum = Dead_modelnums[model];
    }
}

void read_ship_property(const Property& property, player_ship& ship)
{
    property.fixed("mass", ship.mass);
    property.fixed("drag", ship.drag);
    property.fixed("max_thrust", ship.max_thrust);
    property.fixed("reverse_thrust", ship.reverse_thrust);
    property.fixed("brakes", ship.brakes);
    property.fixed("wiggle", ship.wiggle);
    property.fixed("max_rotthrust", ship.max_rotthrust);
    property.integer("expl_vclip_num", ship.expl_vclip_num);
}

// The ship does not move its joints, so its guns are kept in the frame of the whole model.
void place_ship_guns(player_ship& ship, const robot_info& guns)
{
    const polymodel& model = Polygon_models[ship.model_num];
    for (int gun = 0; gun < guns.n_guns; ++gun) {
        vms_vector point = guns.gun_points[gun];
        // Adds the offset of each submodel on the way up to the root, number 0. A gun on submodel
        // 3, whose parent is 1, whose parent is 0, gets the offsets of 3 and 1. The chain of
        // parents has to end at 0 for the loop to stop.
        for (int submodel = guns.gun_submodels[gun]; submodel != 0; submodel = model.submodel_parents[submodel])
            vm_vec_add2(point, model.submodel_offsets[submodel]);
        ship.gun_points[gun] = point;
    }
}

void bm_read_player_ship(DefinitionLine& line, ObjectTextures& textures)
{
    player_ship& ship = *Player_ship;
    // Only the mass, the drag and the explosion clip are reset. Other properties that the line
    // leaves out keep the values they had.
    ship.mass = ship.drag = 0;
    ship.expl_vclip_num = -1;
    ModelFiles models(line, textures);
    std::string_view dying_model;
    for (Property property(line); property.next();) {
        read_ship_property(property, ship);
        if (property.is("model")) {
            models.add_main(property.value());
        } else if (property.is("simple_model")) {
            models.add_another(property.value());
        } else if (property.is("dying_qof")) {
            dying_model = property.value();
        } else if (is_keyword(property.word(), "multi_textures")) {
            // The keyword has no "=", so it is compared as a whole word, and before the is_bare
            // test, which would load it as a picture. The textures after it still take slots, from
            // this number on, but no longer count toward the model.
            First_multi_bitmap_num = textures.N_ObjBitmapPtrs;
            models.end_textures();
        } else if (property.is_bare()) {
            models.load_polymodel_bitmap(property.word());
        }
    }
    if (ship.expl_vclip_num != -1)
        line.check_index(ship.expl_vclip_num, MAX_VCLIPS, "clip");

    robot_info guns;
    // guns only receives what loading the main model finds out about its guns. model_num must be
    // set before the lines below, which use it as an index.
    ship.model_num = models.load_chain(&guns);
    if (!dying_model.empty())
        Dying_modelnums[ship.model_num] = models.load_with_main_textures(dying_model);
    place_ship_guns(ship, guns);
}

} // namespace

bool read_object_definition(DefinitionLine& line, std::string_view keyword, ObjectTextures& textures)
{
    if (is_keyword(keyword, "$ROBOT_AI"))
        bm_read_robot_ai(line);
    else if (is_keyword(keyword, "$ROBOT"))
        bm_read_robot(line, textures);
    else if (is_keyword(keyword, "$WEAPON") || is_keyword(keyword, "$WEAPON_UNUSED"))
        bm_read_weapon(line, textures, is_keyword(keyword, "$WEAPON_UNUSED"));
    else if (is_keyword(keyword, "$POWERUP") || is_keyword(keyword, "$POWERUP_UNUSED"))
        bm_read_powerup(line, is_keyword(keyword, "$POWERUP_UNUSED"));
    else if (is_keyword(keyword, "$HOSTAGE"))
        bm_read_hostage(line);
    else if (is_keyword(keyword, "$OBJECT"))
        bm_read_object(line, textures);
    else if (is_keyword(keyword, "$PLAYER_SHIP"))
        bm_read_player_ship(line, textures);
    else
        return false;
    // Readers return early on skipped lines and placeholders, so whatever they left of the line is
    // dropped here in one place.
    line.clear_to_end_of_line();
    return true;
}
