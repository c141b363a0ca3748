// A voxel model read from ".vox" data: size, voxels and palette, ready to become a point mesh.
#include "production/vox_model.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "strings/format.h"

using namespace Vyn;

namespace {

// A chunk header: identifier, then the sizes of its content and its children.
struct ChunkHeader
{
	char id[4];
	std::uint32_t content_size;
	std::uint32_t children_size;

	bool is(const char* name) const { return !std::memcmp(id, name, 4); }
	// In 64 bits, so that no pair of sizes wraps.
	std::uint64_t total_size() const { return std::uint64_t(content_size)+children_size; }
};

std::uint32_t little_endian_u32(const char* bytes)
{
	const auto* b = reinterpret_cast<const unsigned char*>(bytes);
	return b[0] | b[1]<<8 | b[2]<<16 | std::uint32_t(b[3])<<24;
}

/* The stream with the number of bytes left in it, so that no read or skip
goes past the end and no count is trusted before the bytes are there. */
class VoxInput
{
private:
	IO::Seekable& in;
	IO::FileOffset start;
	IO::FileOffset end;

public:
	explicit VoxInput(IO::Seekable& stream): in(stream)
	{
		start = in.tell();
		end = in.seek(0, IO::FROM_END);
		in.seek(start, IO::FROM_BEGIN);
	}

	std::uint64_t left() const { return end-in.tell(); }

	// Throws std::runtime_error naming the offset the data would need to reach.
	void require(std::uint64_t size) const
	{
		if(size>left())
			ended_before(size);
	}

	void read(char* data, std::uint64_t size)
	{
		require(size);
		while(size)
		{
			unsigned got = in.read(data, std::min<std::uint64_t>(size, 1<<30));
			if(!got)
				ended_before(size);
			data += got;
			size -= got;
		}
	}

	ChunkHeader read_header()
	{
		char bytes[12];
		read(bytes, sizeof(bytes));
		return parse_header(bytes);
	}

	static ChunkHeader parse_header(const char* bytes)
	{
		ChunkHeader header;
		std::memcpy(header.id, bytes, 4);
		header.content_size = little_endian_u32(bytes+4);
		header.children_size = little_endian_u32(bytes+8);
		return header;
	}

	// Throws std::runtime_error when the data ends first.
	void skip(std::uint64_t size)
	{
		if(size>left())
			throw std::runtime_error(format("Error: chunk at offset %d runs past the end of the data", in.tell()-start));
		in.seek(size, IO::FROM_CURRENT);
	}

private:
	[[noreturn]] void ended_before(std::uint64_t size) const
	{
		throw std::runtime_error(format("Error: VOX data ends before offset %d", in.tell()-start+size));
	}
};

void read_size(VoxInput& input, int (&size)[3])
{
	char bytes[24];
	input.read(bytes, sizeof(bytes));
	ChunkHeader header = VoxInput::parse_header(bytes);
	if(header.is("PACK"))
		throw std::runtime_error("Error: PACK chunk format not supported");
	if(!header.is("SIZE"))
		throw std::runtime_error("Error: SIZE chunk not found");

	for(unsigned i=0; i<3; ++i)
		size[i] = static_cast<std::int32_t>(little_endian_u32(bytes+12+4*i));
	for(int s: size)
		if(s<1 || s>VoxModel::max_size)
			throw std::runtime_error(format("Error: model size %d x %d x %d out of range", size[0], size[1], size[2]));
}

/* Every count is checked against the chunk and the bytes left before the
voxels are allocated; afterwards reading goes on at the end of the chunk,
whatever padding it holds. */
std::vector<VoxModel::Voxel> read_voxels(VoxInput& input)
{
	char bytes[16];
	input.read(bytes, sizeof(bytes));
	ChunkHeader header = VoxInput::parse_header(bytes);
	if(!header.is("XYZI"))
		throw std::runtime_error("Error: XYZI chunk not found");

	std::uint32_t count = little_endian_u32(bytes+12);
	std::uint64_t voxel_bytes = std::uint64_t(count)*sizeof(VoxModel::Voxel);
	if(4+voxel_bytes>header.content_size)
		throw std::runtime_error(format("Error: XYZI chunk too small for %d voxels", count));
	if(count>VoxModel::max_count)
		throw std::bad_array_new_length();
	if(count>VoxModel::max_voxels)
		throw std::runtime_error(format("Error: %d voxels exceed the limit of %d", count, VoxModel::max_voxels));
	input.require(voxel_bytes);

	std::vector<VoxModel::Voxel> voxels(count);
	input.read(reinterpret_cast<char*>(voxels.data()), voxel_bytes);
	input.skip(header.total_size()-4-voxel_bytes);

	std::erase_if(voxels, [](const VoxModel::Voxel& v){ return v.color_index==0; });
	return voxels;
}

// Chunks before "RGBA" are skipped with their children; no "RGBA" before the end means the default palette.
void read_palette(VoxInput& input, std::array<VoxModel::Color, 256>& palette)
{
	while(input.left())
	{
		ChunkHeader header = input.read_header();
		if(header.is("RGBA"))
		{
			VoxModel::Color entries[256];
			input.read(reinterpret_cast<char*>(entries), sizeof(entries));
			palette[0] = VoxModel::Color{ 0, 0, 0, 0 };
			std::copy(entries, entries+255, palette.begin()+1);
			return;
		}
		input.skip(header.total_size());
	}
	palette = VoxModel::default_palette();
}

std::array<VoxModel::Color, 256> make_default_palette()
{
	std::array<VoxModel::Color, 256> palette = { };
	unsigned i = 1;
	const std::uint8_t steps[] = { 255, 204, 153, 102, 51, 0 };
	for(std::uint8_t r: steps)
		for(std::uint8_t g: steps)
			for(std::uint8_t b: steps)
				if(r || g || b)
					palette[i++] = VoxModel::Color{ r, g, b, 255 };

	const std::uint8_t ramp[] = { 238, 221, 187, 170, 136, 119, 85, 68, 34, 17 };
	for(std::uint8_t v: ramp)
		palette[i++] = VoxModel::Color{ v, 0, 0, 255 };
	for(std::uint8_t v: ramp)
		palette[i++] = VoxModel::Color{ 0, v, 0, 255 };
	for(std::uint8_t v: ramp)
		palette[i++] = VoxModel::Color{ 0, 0, v, 255 };
	for(std::uint8_t v: ramp)
		palette[i++] = VoxModel::Color{ v, v, v, 255 };
	return palette;
}

} // namespace

VoxModel VoxModel::read(IO::Seekable& in)
{
	static_assert(sizeof(Voxel)==4 && sizeof(Color)==4);

	VoxInput input(in);
	VoxModel model;

	char magic[8];
	input.read(magic, sizeof(magic));
	if(std::memcmp(magic, "VOX", 3))
		throw std::runtime_error("Error: VOX header not found");
	if(!input.read_header().is("MAIN"))
		throw std::runtime_error("Error: MAIN chunk not found");

	read_size(input, model.size);
	model.voxels = read_voxels(input);
	read_palette(input, model.palette);
	return model;
}

const std::array<VoxModel::Color, 256>& VoxModel::default_palette()
{
	static const std::array<Color, 256> palette = make_default_palette();
	return palette;
}
