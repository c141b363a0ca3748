// The layout texts that program linking hashes, and the choice of binding points.
#pragma once

#include <string>
#include <vector>

#include "gl/program.h"

namespace Vyn::GL::Detail {

// One line "offset:name:type:size\n" per member in list order, the offset (or
// location) as unsigned decimal and the type in lower-case hexadecimal.
std::string block_layout_text(const std::vector<const Program::UniformInfo*>& members);

// One line "bind_point:layout_hash\n" per block in name order, the binding
// point as signed decimal and the hash in lower-case hexadecimal.
std::string program_layout_text(const Program::UniformBlockMap& blocks);

std::uint32_t layout_hash(const std::string& text);

/* The binding point of a block: layout_hash modulo the number of points, or
the next point after it (wrapping) that is not taken, which it then takes.
taken holds one flag per point.  std::logic_error "Program::link" when every
point is taken. */
unsigned take_bind_point(std::uint32_t layout_hash, std::vector<bool>& taken);

} // namespace Vyn::GL::Detail
