/*
 * Turns a tree of limbs into a finished polygon model. A placement gives the origin and the scale;
 * Finisher then walks the tree depth first, numbers each limb as a submodel, and writes its poses,
 * guns, points and polygons. The nested code is assembled at the end, when the start of each
 * submodel is known. Sheets are gathered before the walk, because polygons refer to them by index,
 * and one count of point slots runs through the whole model.
 */
#include "datagen/models/limb.h"

#include "datagen/formats/model_code_writer.h"
#include "datagen/models/mapping.h"

#include <set>
#include <stdexcept>

namespace datagen::models {
namespace {

// Every corner of the limb and of those on it, where its parent's pivot lies at `base`.
void gather_points(const Limb& limb, const vms_vector& base, std::vector<vms_vector>& points)
{
    // Pivots add up from the root down, without any bending, so sizes are measured on the model as
    // drawn and not in one of its poses.
    const vms_vector pivot = vm_vec_add(base, to_vector(limb.pivot));
    for (const Facet& facet : limb.solid.facets)
        for (const vms_vector& corner : facet.corners)
            points.push_back(vm_vec_add(pivot, corner));
    for (const Limb& child : limb.limbs)
        gather_points(child, pivot, points);
}

std::vector<vms_vector> points_of(const Limb& body)
{
    std::vector<vms_vector> points;
    gather_points(body, {}, points);
    return points;
}

void gather_sheets(const Limb& limb, std::set<Sheet>& sheets)
{
    for (const Facet& facet : limb.solid.facets)
        sheets.insert(facet.skin.sheet);
    for (const Limb& child : limb.limbs)
        gather_sheets(child, sheets);
}

struct Bounds {
    vms_vector low;
    vms_vector high;

    vms_vector middle() const { return vm_vec_avg(low, high); }
};

Bounds bounds_of(const std::vector<vms_vector>& points)
{
    // The box starts from a real point, so the list must not be empty; every limb therefore needs
    // at least one facet.
    Bounds box{points.front(), points.front()};
    for (const auto [x, y, z] : points) {
        box.low = {std::min(box.low.x, x), std::min(box.low.y, y), std::min(box.low.z, z)};
        box.high = {std::max(box.high.x, x), std::max(box.high.y, y), std::max(box.high.z, z)};
    }
    return box;
}

fix reach(const std::vector<vms_vector>& points, const vms_vector& centre)
{
    // No points give a reach of zero, by which the fitting functions below could not divide.
    fix farthest = 0;
    for (const vms_vector& point : points)
        farthest = std::max(farthest, vm_vec_dist(point, centre));
    return farthest;
}

vms_angvec angles_of(Bend bend)
{
    // The engine's angles come in another order than a Bend's pitch, turn and bank, so each is
    // assigned by name.
    return {.p = degrees(bend.pitch), .b = degrees(bend.bank), .h = degrees(bend.turn)};
}

class Finisher {
public:
    Finisher(const Limb& body, const Placement& placement) : scale_(placement.scale)
    {
        std::set<Sheet> sheets;
        gather_sheets(body, sheets);
        // Facets without a sheet are drawn in a flat colour and must not take up a texture index.
        sheets.erase(Sheet::NONE);
        result_.sheets.assign(sheets.begin(), sheets.end());
        result_.model.n_textures = static_cast<std::uint8_t>(sheets.size());

        store_code(add_limb(body, NO_PARENT_SUBMODEL, placement.origin).assemble());

        std::vector<vms_vector> points = points_of(body);
        for (vms_vector& point : points)
            point = scaled(point, placement.origin);
        const Bounds box = bounds_of(points);
        result_.model.mins = box.low;
        result_.model.maxs = box.high;
        // The points are already relative to the placement's origin, so the model's radius is
        // measured from zero.
        result_.model.rad = reach(points, {});
    }

    const FinishedModel& result() const { return result_; }

private:
    vms_vector scaled(const vms_vector& point, const vms_vector& origin) const
    {
        // Only the root is given an origin other than zero. Its corners, muzzles and children's
        // pivots are shifted once; everything deeper is relative to a pivot and is only scaled.
        return vm_vec_copy_scale(vm_vec_sub(point, origin), scale_);
    }

    // Debris and materialising robots are drawn a submodel at a time, so a limb's own shape is a list by itself,
    // which a sort node joins to the list of its children.
    ModelCode add_limb(const Limb& limb, std::uint8_t parent, const vms_vector& origin)
    {
        polymodel& model = result_.model;
        // Checked before the number is used, since the number indexes the fixed arrays below.
        if (model.n_models == MAX_SUBMODELS)
            throw std::length_error("a model has too many limbs");
        const auto number = static_cast<std::uint8_t>(model.n_models++);
        model.submodel_parents[number] = parent;
        result_.poses[AS_REST][number] = angles_of(limb.motion.rest);
        result_.poses[AS_FIRE][number] = angles_of(limb.motion.fire);
        result_.poses[AS_RECOIL][number] = angles_of(limb.motion.recoil);
        result_.poses[AS_FLINCH][number] = angles_of(limb.motion.flinch);
        for (const Spot muzzle : limb.muzzles)
            result_.guns.push_back({number, scaled(to_vector(muzzle), origin)});

        const ModelCode shape = add_shape(limb.solid, number, origin);
        ModelCode children;
        for (const Limb& child : limb.limbs) {
            // Read before the call, which takes this very number for the child and may take more
            // for the child's own limbs.
            const int child_number = model.n_models;
            const ModelCode code = add_limb(child, number, {});
            const vms_vector offset = scaled(to_vector(child.pivot), origin);
            model.submodel_offsets[child_number] = model.submodel_pnts[child_number] = offset;
            model.submodel_norms[child_number] = vm_vec_normalized(offset);
            children.submodel(child_number, offset, code);
        }
        // The sorting plane goes through the limb's pivot and faces forward. The shape must be the
        // front list, since store_code looks for it there.
        return limb.limbs.empty()
                   ? shape
                   : ModelCode().sort({.point = {}, .normal = vmd_identity_matrix.fvec}, shape, children);
    }

    // Writes one limb's points and polygons. It works on a copy of the facets, which it sorts by
    // sheet and scales; the stable sort keeps facets of one sheet in their drawn order.
    ModelCode add_shape(const Solid& solid, int number, const vms_vector& origin)
    {
        std::vector<Facet> facets = solid.facets;
        // Exhausts come last: the glow of one that faces away passes to the next polygon.
        std::ranges::stable_sort(facets, {},
                                 [](const Facet& facet) { return std::pair(facet.skin == EXHAUST, facet.skin.sheet); });
        std::vector<vms_vector> points;
        for (Facet& facet : facets) {
            for (vms_vector& corner : facet.corners) {
                corner = scaled(corner, origin);
                // Equal corners share a slot, so a box with 6 facets of 4 corners needs 8 points
                // and not 24. Comparing after scaling also joins corners that become equal by
                // rounding.
                if (std::ranges::find(points, corner) == points.end())
                    points.push_back(corner);
            }
        }
        // The limit is for the whole model, as each limb's slots follow those of the limbs before
        // it.
        if (used_slots_ + points.size() > MAX_MODEL_POINTS)
            throw std::length_error("a model has too many points");

        const Bounds box = bounds_of(points);
        result_.model.submodel_mins[number] = box.low;
        result_.model.submodel_maxs[number] = box.high;
        result_.model.submodel_rads[number] = reach(points, box.middle());

        ModelCode code;
        code.points_at(used_slots_, points);
        for (const Facet& facet : facets)
            add_polygon(code, facet, points);
        // Advanced only after the polygons are written, because add_polygon counts from the limb's
        // first slot. If the first limb has 30 points, it uses slots 0 to 29 and the next begins
        // at 30.
        used_slots_ += static_cast<int>(points.size());
        return code;
    }

    void add_polygon(ModelCode& code, const Facet& facet, const std::vector<vms_vector>& points) const
    {
        const g3_plane plane{.point = facet.corners[0], .normal = normal_of(facet)};
        std::vector<int> slots;
        // The search always succeeds, as the points were collected from these same scaled corners.
        for (const vms_vector& corner : facet.corners)
            slots.push_back(used_slots_ + static_cast<int>(std::ranges::find(points, corner) - points.begin()));
        if (facet.skin.sheet == Sheet::NONE) {
            code.flat_polygon(plane, facet.skin.cell, slots);
            return;
        }

        std::vector<TexturedCorner> corners;
        // The number of corners stored so far is the index of the next slot, which pairs each
        // texture position with its corner in order.
        for (const auto [u, v] : map_skin(facet))
            corners.push_back({slots[corners.size()], u, v});
        if (facet.skin == EXHAUST)
            code.glow(0);
        const auto texture = std::ranges::find(result_.sheets, facet.skin.sheet) - result_.sheets.begin();
        code.textured_polygon(plane, static_cast<int>(texture), corners);
    }

    // Keeps the code and finds where each submodel's own shape starts. If a submodel begins with a
    // sort node, the pointer skips to the node's front list, so that drawing this piece alone
    // leaves out its children.
    void store_code(AssembledModel assembled)
    {
        polymodel& model = result_.model;
        model.model_data = std::move(assembled.code);
        for (int number = 0; number < model.n_models; ++number) {
            const std::size_t start = number == 0 ? 0 : assembled.submodel_offsets.at(number);
            const ModelInstruction first({model.model_data, start});
            const int to_shape = first.opcode() == PMOP_SORTNORM ? first.front_offset() : 0;
            model.submodel_ptrs[number] = static_cast<int>(start) + to_shape;
        }
    }

    fix scale_;
    int used_slots_ = 0;
    FinishedModel result_;
};

} // namespace

// Reflects in x. Pitch stays while turn and bank change sign: a rest of 16, 6, 0 becomes 16, -6,
// 0. Pivots of nested limbs are relative to their parent, so the same rule works at every depth.
Limb Limb::mirrored() const
{
    Limb image = *this;
    image.solid = solid.mirrored();
    image.pivot.x = -pivot.x;
    for (Bend* bend : {&image.motion.rest, &image.motion.fire, &image.motion.recoil, &image.motion.flinch})
        *bend = {bend->pitch, -bend->turn, -bend->bank};
    for (Spot& muzzle : image.muzzles)
        muzzle.x = -muzzle.x;
    for (Limb& limb : image.limbs)
        limb = limb.mirrored();
    return image;
}

Limb& Limb::with(const Limb& limb)
{
    limbs.push_back(limb);
    return *this;
}

Limb& Limb::with_pair(const Limb& limb)
{
    // The limb as given comes first and its image second, which also fixes the order of their
    // submodels and guns.
    return with(limb).with(limb.mirrored());
}

// Scales about the body's own origin: with the farthest corner 80 away, a radius of 5 gives a
// scale of 1/16.
Placement fitted(const Limb& body, fix radius)
{
    return {{}, fixdiv(radius, reach(points_of(body), {}))};
}

Placement centred_and_fitted(const Limb& body, fix radius)
{
    const std::vector<vms_vector> points = points_of(body);
    // The reach is taken from the middle of the box, which becomes the model's origin, so lopsided
    // bodies also fill the radius.
    const vms_vector middle = bounds_of(points).middle();
    return {middle, fixdiv(radius, reach(points, middle))};
}

FinishedModel finish(const Limb& body, const Placement& placement)
{
    return Finisher(body, placement).result();
}

} // namespace datagen::models
