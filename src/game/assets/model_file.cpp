/*
 * Turns a QOF file into a polymodel, plus guns and poses when the caller wants them. The file is
 * read whole, and a ModelFileReader walks its chunks and gathers them in a ModelFileContents. For
 * a full load the model is then checked, recoloured and measured, the robot is fitted out, and
 * only at the end does the model join the global tables. Reactor guns take the same reading path
 * but leave those tables alone. Faults end in Error, which does not return, so callers get no
 * failure result.
 */
#include "game/assets/model_file.h"

#include "engine/graphics/interp.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "game/assets/table_checks.h"

#include <algorithm>

namespace {

constexpr std::size_t MAX_FILE_SIZE = 32768;
constexpr std::size_t ID_SIZE = 4;
constexpr int OLDEST_VERSION = 6;
constexpr int FIRST_VERSION_WITH_GUN_DIRECTIONS = 7;
constexpr int NEWEST_VERSION = 8; // the first in which a chunk may be longer than its fields

struct ModelGun {
    int submodel = 0;
    vms_vector point;
    vms_vector direction;
};

// What one file yields. An empty n_guns or poses means that no such chunk was read, which differs
// from a count of 0: equip_robot then leaves the robot's own values alone.
struct ModelFileContents {
    polymodel model;
    std::optional<int> n_guns;
    std::array<ModelGun, MAX_GUNS> guns;
    std::optional<ModelPoses> poses;
};

[[noreturn]] void refuse(const std::string& filename, std::string_view fault)
{
    Error("Bad model file <%s>: %.*s", filename.c_str(), static_cast<int>(fault.size()), fault.data());
}

class ModelFileReader {
public:
    // Guns and poses are passed over for a model that can have no guns.
    ModelFileReader(ByteView bytes, const std::string& filename, int max_guns)
        : in_(bytes), filename_(filename), max_guns_(max_guns)
    {
    }

    // Moves the contents out at the end, so a reader serves for one call.
    ModelFileContents read()
    {
        if (text_of(in_.bytes(ID_SIZE)) != "QSPO")
            Error("Bad ID in model file <%s>", filename_.c_str());
        version_ = in_.i16();
        if (version_ < OLDEST_VERSION || version_ > NEWEST_VERSION)
            Error("Bad version (%d) in model file <%s>", version_, filename_.c_str());

        // One to three stray bytes at the end are too few for another ID and are ignored.
        while (in_.remaining() >= ID_SIZE) {
            const std::string_view id = text_of(in_.bytes(ID_SIZE));
            const std::size_t length = in_.u32();
            const std::size_t end = in_.position() + length;
            read_chunk(id, length);
            // Older versions rely on each chunk's fields to end exactly where the next ID begins.
            // In the newest, the seek passes over whatever follows the known fields.
            if (version_ == NEWEST_VERSION)
                in_.seek(end);
            // Checked once per chunk, so the chunk readers need not test each field for the end of
            // the data.
            if (!in_.ok())
                refuse(filename_, "it is cut short");
        }
        return std::move(file_);
    }

private:
    void read_chunk(std::string_view id, std::size_t length)
    {
        if (id == "OHDR")
            read_header();
        else if (id == "SOBJ")
            read_submodel();
        else if (id == "GUNS" && max_guns_ > 0)
            read_guns();
        else if (id == "ANIM" && max_guns_ > 0)
            read_poses();
        else if (id == "TXTR")
            skip_texture_names();
        else if (id == "IDTA")
            read_code(length);
        else
            in_.skip(length);
    }

    // The limit itself is refused, so a caller checking a count passes the maximum plus one: with
    // MAX_SUBMODELS + 1, a model may have MAX_SUBMODELS submodels.
    int below(int limit, int value, const char* what) const
    {
        if (!in_range(value, limit))
            refuse(filename_, string_printf("%s %d is out of range", what, value));
        return value;
    }

    void read_header()
    {
        file_.model.n_models = below(MAX_SUBMODELS + 1, in_.i32(), "submodel count");
        file_.model.rad = in_.i32();
        // This box lasts only until polyobj_find_min_max replaces it with one taken from the
        // points.
        file_.model.mins = in_.vector();
        file_.model.maxs = in_.vector();
    }

    void read_submodel()
    {
        polymodel& model = file_.model;
        const int i = below(MAX_SUBMODELS, in_.i16(), "submodel");
        // Narrowed to a byte, so a stored -1 becomes 255.
        model.submodel_parents[i] = static_cast<std::uint8_t>(in_.i16());
        model.submodel_norms[i] = in_.vector();
        model.submodel_pnts[i] = in_.vector();
        model.submodel_offsets[i] = in_.vector();
        model.submodel_rads[i] = in_.i32();
        // An offset into the byte code, which comes in a chunk of its own.
        model.submodel_ptrs[i] = in_.i32();
    }

    void read_guns()
    {
        file_.n_guns = below(max_guns_ + 1, in_.i32(), "gun count");
        for (int i = 0; i < *file_.n_guns; ++i) {
            // Each gun names its slot, so guns may come in any order, and a repeated slot keeps
            // the last one. A slot never named keeps its default, submodel 0.
            ModelGun& gun = file_.guns[below(max_guns_, in_.i16(), "gun")];
            gun.submodel = below(MAX_SUBMODELS, in_.i16(), "a gun's submodel");
            gun.point = in_.vector();
            if (version_ >= FIRST_VERSION_WITH_GUN_DIRECTIONS)
                gun.direction = in_.vector();
        }
    }

    void read_poses()
    {
        // The number of angles depends on the submodel count, so the header has to have been read.
        if (file_.model.n_models == 0)
            refuse(filename_, "its animation comes before its header");
        const int frames = below(N_ANIM_STATES + 1, in_.i16(), "frame count");
        file_.poses = ModelPoses{};
        // The file groups the angles by submodel, the table by frame. With 2 frames, the third
        // entry read is frame 0 of submodel 1. Frames beyond the file's count keep their default
        // angles.
        for (int submodel = 0; submodel < file_.model.n_models; ++submodel)
            for (int frame = 0; frame < frames; ++frame)
                (*file_.poses)[frame][submodel] = in_.angles();
    }

    // The names are read only to get past them; the caller says which textures the model uses.
    void skip_texture_names()
    {
        for (int left = in_.i16(); left > 0; --left)
            in_.terminated_text();
    }

    void read_code(std::size_t length)
    {
        const ByteView code = in_.bytes(length);
        // Copied, because the reader only views a buffer that read_model_file drops on returning.
        file_.model.model_data.assign(code.begin(), code.end());
    }

    ByteReader in_;
    const std::string& filename_;
    int max_guns_;
    int version_ = 0;
    ModelFileContents file_;
};

ModelFileContents read_model_file(const std::string& filename, int max_guns)
{
    const std::optional<Bytes> bytes = read_whole_file(filename);
    if (!bytes)
        Error("Can't open file <%s>", filename.c_str());
    // A file of exactly MAX_FILE_SIZE bytes still passes.
    if (bytes->size() > MAX_FILE_SIZE)
        refuse(filename, "it is too large");
    return ModelFileReader(*bytes, filename, max_guns).read();
}

void check_model(const polymodel& model, const std::string& filename)
{
    if (const std::string_view fault = model_fault(model); !fault.empty())
        refuse(filename, fault);
}

// Turns the flat colours into palette indices, and gives the model its textures.
void prepare_model(polymodel& model, const std::string& filename, int n_textures, int first_texture)
{
    // A wrong texture count has a message of its own, so the first check allows any.
    model.n_textures = MAX_MODEL_TEXTURES;
    check_model(model, filename);
    // The call gives the highest texture number used, hence the 1: a result of 4 means five
    // textures, 0 to 4.
    const int textures_used = g3_init_polygon_model(model.model_data) + 1;
    if (textures_used != n_textures)
        Error("Model <%s> references %d textures but specifies %d.", filename.c_str(), textures_used, n_textures);
    model.n_textures = static_cast<std::uint8_t>(n_textures);
    model.first_texture = static_cast<std::uint16_t>(first_texture);
    // Repeated because the texture fields now hold their final values, which the first check did
    // not see.
    check_model(model, filename);
}

// Guns and poses are applied independently, each only if the file had them. The model must be
// complete, since both parts look at its submodels.
void equip_robot(robot_info& robot, const ModelFileContents& file, const std::string& filename)
{
    if (file.n_guns) {
        robot.n_guns = *file.n_guns;
        for (int i = 0; i < MAX_GUNS; ++i) {
            // Tested here and not while reading, because the guns chunk may come before the
            // header. The loop covers unused slots too, which sit on submodel 0.
            if (file.guns[i].submodel >= file.model.n_models)
                refuse(filename, "a gun sits on a submodel that it lacks");
            robot.gun_submodels[i] = static_cast<std::uint8_t>(file.guns[i].submodel);
            robot.gun_points[i] = file.guns[i].point;
        }
    }
    if (file.poses && !robot_set_angles(robot, file.model, *file.poses, Robot_joints, N_robot_joints))
        refuse(filename, "there is no room for its joints");
}

// Grows the box just enough to hold the point: an x range of 2 to 5 becomes 2 to 7 for a point at
// x 7.
void widen(vms_vector& mins, vms_vector& maxs, const vms_vector& point)
{
    mins = {std::min(mins.x, point.x), std::min(mins.y, point.y), std::min(mins.z, point.z)};
    maxs = {std::max(maxs.x, point.x), std::max(maxs.y, point.y), std::max(maxs.z, point.z)};
}

// Works out the boxes of the submodels and of the whole model from the points in the byte code.
void polyobj_find_min_max(polymodel& model)
{
    for (int submodel = 0; submodel < model.n_models; ++submodel) {
        // The submodel's offset leads to the instruction that lists its points, so the model has
        // to pass check_model before this runs.
        const ModelInstruction points({model.model_data, static_cast<std::size_t>(model.submodel_ptrs[submodel])});
        vms_vector& mins = model.submodel_mins[submodel];
        vms_vector& maxs = model.submodel_maxs[submodel];
        // Starting from a real point and not from zero keeps the origin out of a box that does not
        // reach it.
        mins = maxs = points.point(0);
        if (submodel == 0)
            model.mins = model.maxs = points.point(0);
        for (int i = 1; i < points.count(); ++i) {
            widen(mins, maxs, points.point(i));
            // A submodel's own box stays in its own coordinates, while the model's box needs the
            // offset added: x 3 in a submodel offset by 10 counts as 13.
            widen(model.mins, model.maxs, vm_vec_add(points.point(i), model.submodel_offsets[submodel]));
        }
    }
}

} // namespace

int load_polygon_model(std::string_view filename, int n_textures, int first_texture, robot_info* robot)
{
    const std::string name(filename);
    if (name.size() > Qof_names[0].capacity())
        refuse(name, "its name is too long");
    if (N_polygon_models == MAX_POLYGON_MODELS)
        refuse(name, "there is no room for another model");

    // A limit of 0 makes the reader skip guns and poses when there is no robot to take them.
    ModelFileContents file = read_model_file(name, robot != nullptr ? MAX_GUNS : 0);
    prepare_model(file.model, name, n_textures, first_texture);
    polyobj_find_min_max(file.model);
    if (robot != nullptr)
        equip_robot(*robot, file, name);

    // The new model's number is the old count: with 5 models loaded, it goes to slot 5, 5 is
    // returned and the count becomes 6.
    Qof_names[N_polygon_models] = filename;
    Polygon_models[N_polygon_models] = std::move(file.model);
    return N_polygon_models++;
}

reactor read_model_guns(std::string_view filename)
{
    const std::string name(filename);
    const ModelFileContents file = read_model_file(name, MAX_CONTROLCEN_GUNS);
    reactor guns;
    // A file without a guns chunk gives a reactor with no guns, not an error.
    guns.n_guns = file.n_guns.value_or(0);
    // Copies every slot, used or not; the unused ones pass the submodel test with their default of
    // 0.
    for (int i = 0; i < MAX_CONTROLCEN_GUNS; ++i) {
        if (file.guns[i].submodel != 0)
            Error("Invalid gun submodel in file <%s>", name.c_str());
        guns.gun_points[i] = file.guns[i].point;
        guns.gun_dirs[i] = file.guns[i].direction;
    }
    return guns;
}
