// Decodes arbitrary bytes with every codec in every error mode and encodes the result again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include "strings/codec/except.h"
#include "strings/codec/lookup.h"

using namespace Vyn::StringCodec;

namespace {

// Each name is tried with each suffix below, so every input runs 48 round trips.
const char* const codec_names[] = {
	"ascii", "utf8", "utf16", "utf16be", "utf16le", "iso88591", "iso885915",
	"iso646fi", "windows1252", "jisx0201", "jisx0208", "iso2022jp"
};

// The empty suffix leaves the codec in its default error mode.
const char* const mode_suffixes[] = { "", ":throw", ":ignore", ":trans" };

void round_trip(const std::string& name, const std::string& bytes)
{
	std::unique_ptr<Codec> codec(create_codec(name));
	CodePointString decoded;
	try
	{
		decoded = std::unique_ptr<Codec::Decoder>(codec->create_decoder())->decode(bytes);
	}
	catch(const codec_error&)
	{
		// Bytes the decoder rejects end the round trip, since there is nothing to encode.
		return;
	}
	try
	{
		// A codec_error from encoding the decoded text is accepted as well.
		std::unique_ptr<Codec::Encoder>(codec->create_encoder())->encode(decoded);
	}
	catch(const codec_error&)
	{
	}
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string bytes(reinterpret_cast<const char*>(data), size);
	for(const char* name: codec_names)
		for(const char* suffix: mode_suffixes)
			round_trip(std::string(name)+suffix, bytes);
	// Only detection is exercised; the codec it returns is deleted at once.
	std::unique_ptr<Codec>(detect_codec(bytes));
	return 0;
}
