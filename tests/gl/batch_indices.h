// Test helper: the indices of a batch, in order.
#pragma once

#include <vector>

#include "gl/batch.h"

namespace Vyn::Test {

inline std::vector<unsigned> indices_of(const GL::Batch& batch)
{
	std::vector<unsigned> indices;
	for(unsigned i = 0; i < batch.size(); ++i)
		indices.push_back(batch.get_index(i));
	return indices;
}

} // namespace Vyn::Test
