// Choosing a decoder from a stream's first bytes.
#include "al/sound_decoder.h"

#include "al/mp3_decoder.h"
#include "al/ogg_decoder.h"
#include "al/sound_errors.h"
#include "core/ref_ptr.h"
#include "io/buffered_file.h"
#include "strings/format.h"

namespace Vyn::AL {

namespace {

// Two uppercase hex digits per byte, separated by single spaces. Bytes 0x00 and 0xAB give "00 AB",
// and an empty prefix gives an empty string.
std::string hex_bytes(const std::string& bytes)
{
	std::string text;
	for(char byte: bytes)
	{
		if(!text.empty())
			text += ' ';
		// The cast keeps a byte above 0x7F at two digits instead of a sign-extended value.
		text += format("%02X", static_cast<unsigned char>(byte));
	}
	return text;
}

} // namespace

SoundDecoder::~SoundDecoder() = default;

SoundDecoder* SoundDecoder::open_io(IO::Seekable& stream)
{
	// The first bytes of the stream, wherever it stands on entry.
	stream.seek(0, IO::FROM_BEGIN);
	char prefix_bytes[8];
	// A stream shorter than 8 bytes gives a shorter prefix, and each detect checks its own minimum
	// length.
	unsigned length = stream.read(prefix_bytes, sizeof(prefix_bytes));
	// The stream goes back to its start so that the chosen decoder reads from the first byte.
	stream.seek(0, IO::FROM_BEGIN);
	std::string prefix(prefix_bytes, length);

	if(OggDecoder::detect(prefix))
		return new OggDecoder(stream);
	if(Mp3Decoder::detect(prefix))
		return new Mp3Decoder(stream);
	throw unsupported_sound(hex_bytes(prefix));
}

SoundDecoder* SoundDecoder::open_file(const std::string& file_name)
{
	RefPtr<IO::Seekable> file = new IO::BufferedFile(file_name, IO::MODE_READ);
	SoundDecoder* decoder = open_io(*file);
	// The decoder takes the file only after open_io has returned. Until then the RefPtr holds it.
	decoder->owned_stream.reset(file.release());
	return decoder;
}

void SoundDecoder::rewind()
{
	// This goes through the subclass's seek, so the end flag stays as that seek leaves it.
	seek(0);
}

} // namespace Vyn::AL
