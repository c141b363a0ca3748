// Decoding whole sounds into a growing block.
#include "al/sound.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "al/sound_decoder.h"
#include "core/ref_ptr.h"

namespace Vyn::AL {

namespace {

/* A decoder's size may be wrong (a corrupt Ogg length) or 0 (MP3): it is
trusted only up to this much for the first allocation. */
constexpr std::size_t first_allocation_limit = 1<<22;
/* Every read offers at least this much room: vorbisfile refuses a read
smaller than what it has decoded and pending (at most 4096 sample frames of
up to 4 bytes). */
constexpr std::size_t min_read_room = 4096*4;
constexpr std::size_t max_size = std::numeric_limits<unsigned>::max();

} // namespace

void Sound::load_data(SoundDecoder& decoder)
{
	data.reset();
	size = 0;
	format = decoder.get_format();
	freq = decoder.get_frequency();

	std::size_t capacity = std::min<std::size_t>(decoder.get_size(), first_allocation_limit)+min_read_room;
	std::unique_ptr<char[]> block(new char[capacity]);
	std::size_t filled = 0;
	while(unsigned count = decoder.read(block.get()+filled, capacity-filled))
	{
		filled += count;
		if(capacity-filled<min_read_room)
		{
			if(capacity>=max_size)
				throw std::length_error("Sound::load_data");
			std::size_t grown = std::min(capacity*2, max_size);
			std::unique_ptr<char[]> larger(new char[grown]);
			std::memcpy(larger.get(), block.get(), filled);
			block = std::move(larger);
			capacity = grown;
		}
	}

	data = std::move(block);
	size = filled;
}

void Sound::load_file(const std::string& file_name)
{
	RefPtr<SoundDecoder> decoder = SoundDecoder::open_file(file_name);
	load_data(*decoder);
}

void Sound::load_io(IO::Seekable& stream)
{
	RefPtr<SoundDecoder> decoder = SoundDecoder::open_io(stream);
	load_data(*decoder);
}

} // namespace Vyn::AL
