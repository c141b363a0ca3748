// A voxel model read from ".vox" data: size, voxels and palette, ready to become a point mesh.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/vector.h"
#include "io/seekable.h"

/* One model of the chunked ".vox" format: a "VOX " magic, then "MAIN" whose
first children are "SIZE" and "XYZI"; the palette comes from the first
"RGBA" chunk after them, or is the format's default palette when the data
ends without one. */
class VoxModel
{
public:
	using Vector3 = Vyn::LinAl::Vector<float, 3>;
	// r, g, b, a.
	using Color = std::array<std::uint8_t, 4>;

	struct Voxel
	{
		std::uint8_t x;
		std::uint8_t y;
		std::uint8_t z;
		std::uint8_t color_index;
	};

	static constexpr std::uint32_t max_count = 536870911;
	static constexpr int max_size = 256;
	static constexpr std::uint32_t max_voxels = 256*256*256;

	// The box the model sits in; each at most max_size.
	int size[3] = { };
	// In file order, without the voxels of colour index 0.
	std::vector<Voxel> voxels;
	/* By colour index: from an "RGBA" chunk index c is its entry c − 1 (and
	index 0 black); the default palette maps index c to its entry c. */
	std::array<Color, 256> palette = { };

	/* Reads one model from the current position of the stream.  Throws
	std::runtime_error with the format's "Error: ..." messages, and for data
	that ends early (naming the offset) or asks for more than it holds or
	the limits allow; std::bad_array_new_length for a voxel count above
	max_count that its chunk has room for.  Every count is checked against
	its chunk before anything is allocated for it.  Reads nothing after the
	palette. */
	static VoxModel read(Vyn::IO::Seekable& in);

	// The voxel's place with the model centred on its box.
	Vector3 position(const Voxel& voxel) const
	{
		return Vector3(voxel.x+size[0]*-0.5f, voxel.y+size[1]*-0.5f, voxel.z+size[2]*-0.5f);
	}

	const Color& color(const Voxel& voxel) const { return palette[voxel.color_index]; }

	// The palette the format defines for data without an "RGBA" chunk.
	static const std::array<Color, 256>& default_palette();
};
