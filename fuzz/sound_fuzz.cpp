// Recognises and decodes arbitrary bytes as a whole sound: the sniffing, both decoders and the growing load.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "al/sound.h"
#include "io/memory.h"

/* libvorbisfile 1.3.7 leaks on some corrupt files whose open fails: the
serial number list it allocates while reading headers, and the libvorbis
header state of a link it gave up on (a plain ov_fopen and ov_clear leak the
same). Nothing outside the library can free them. Our own vorbisfile state is
checked for leaks by the tests, which run without these suppressions. */
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libvorbisfile.so\nleak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	Vyn::IO::Memory stream(reinterpret_cast<const char*>(data), size);
	Vyn::AL::Sound sound;
	try
	{
		sound.load_io(stream);
	}
	// Bad data: unsupported_sound, ogg_error, mp3_error, "no mp3 data", and
	// "create_format" for a Vorbis stream of more than two channels.
	catch(const std::runtime_error&)
	{
	}
	catch(const std::invalid_argument&)
	{
	}
	return 0;
}
