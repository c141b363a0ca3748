#include "gl/detail/mipmap_chain.h"

#include <bit>

namespace Vyn {
namespace GL {
namespace Detail {

unsigned chain_length(unsigned size)
{
	return std::bit_width(size);
}

} // namespace Detail
} // namespace GL
} // namespace Vyn
