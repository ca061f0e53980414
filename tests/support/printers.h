// Teaches GoogleTest to print the engine's small records in a failure message.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const vms_vector& v)
{
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline std::ostream& operator<<(std::ostream& out, const vms_matrix& m)
{
    return out << '{' << m.rvec << ", " << m.uvec << ", " << m.fvec << '}';
}

inline std::ostream& operator<<(std::ostream& out, const vms_angvec& a)
{
    return out << "(p " << a.p << ", b " << a.b << ", h " << a.h << ')';
}
