// The geometry under the sweep: a point, a sphere or a moving sphere against one face or one other sphere.
// Nothing here knows about doors or kinds of objects.
#pragma once

#include "game/world/mine/segment.h"

#include <array>
#include <optional>

// One flat piece of a side: the whole of a quad, or one of two triangles.
struct Face {
    vms_vector normal{};
    vms_vector origin{}; // a point of its plane
    std::array<vms_vector, VERTICES_PER_SIDE> corners{};
    int num_corners = 0;

    const vms_vector& corner_after(int corner) const { return corners[corner + 1 == num_corners ? 0 : corner + 1]; }
};

Face get_face(int segnum, int sidenum, int facenum);

enum FaceContact { IT_NONE, IT_FACE, IT_EDGE };

// Bit e is set when the point, seen along the normal's main axis, lies outside the edge from corner e to the next.
unsigned check_point_to_face(const vms_vector& point, const Face& face);

// A sphere that touches only a corner has no contact.
FaceContact check_sphere_to_face(const vms_vector& center, const Face& face, fix radius);

// Where a sphere moving from p0 to p1 has its centre when it meets the face. That lies behind p0 when the
// sphere reaches through the face's plane already.
std::optional<vms_vector> check_line_to_face(const vms_vector& p0, const vms_vector& p1, const Face& face, fix radius);

// The same for a sphere that starts in the face's plane but beside the face, and may run into an edge of it.
// `edge_mask` is check_point_to_face() of p0, and not zero.
std::optional<vms_vector> check_line_to_edge(const vms_vector& p0, const vms_vector& p1, const Face& face,
                                             unsigned edge_mask, fix radius);

// A straight stretch, with what every test against it needs.
struct Ray {
    Ray(const vms_vector& from, const vms_vector& to);

    vms_vector at(fix distance) const { return vm_vec_scale_add(start, direction, distance); }

    vms_vector start;
    vms_vector direction; // of length one, or zero
    fix length = 0;
};

struct RayContact {
    vms_vector point{};
    fix distance = 0; // above zero
};

// Where the ray enters the sphere. A ray that starts inside and runs towards the centre touches it at once.
std::optional<RayContact> check_ray_to_sphere(const Ray& ray, const vms_vector& center, fix radius);
