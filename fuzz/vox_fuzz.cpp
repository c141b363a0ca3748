// Reads arbitrary bytes as ".vox" data and walks what a point mesh would take from the model.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "io/memory.h"
#include "production/vox_model.h"
#include "production/voxel_random.h"

namespace {

// Aborts, so that the fuzzer records a finding, in these cases: a voxel with a non-finite
// position; a random value outside [-1, 1] (NaN included, since the comparison is negated); colour
// index 0; or a colour without four components.
void walk(const VoxModel& model)
{
	VoxelRandom random;
	for(const VoxModel::Voxel& voxel: model.voxels)
	{
		VoxModel::Vector3 position = model.position(voxel);
		VoxModel::Vector3 values = random.next_triple();
		for(unsigned i=0; i<3; ++i)
			if(!std::isfinite(position[i]) || !(std::fabs(values[i])<=1.0f))
				std::abort();
		if(voxel.color_index==0 || model.color(voxel).size()!=4)
			std::abort();
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	Vyn::IO::Memory stream(reinterpret_cast<const char*>(data), size);
	try
	{
		// A rejected file may throw runtime_error or bad_array_new_length, and both end the run
		// quietly.
		walk(VoxModel::read(stream));
	}
	catch(const std::runtime_error&)
	{
	}
	catch(const std::bad_array_new_length&)
	{
	}
	return 0;
}
