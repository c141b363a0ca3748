// Ogg Vorbis decoding through vorbisfile.
#include "al/ogg_decoder.h"

#include <algorithm>
#include <limits>

#include "al/detail/ogg_file.h"
#include "al/format.h"
#include "al/sound_errors.h"
#include "strings/format.h"

namespace Vyn::AL {

namespace {

/* Throws ogg_error for a link of the chain whose channels or rate are not
those of the info: the data is delivered in one format throughout. */
void check_links(OggVorbis_File& file, const vorbis_info& format_info)
{
	for(int link = 0; link<ov_streams(&file); ++link)
	{
		const vorbis_info* info = ov_info(&file, link);
		if(info->channels!=format_info.channels || info->rate!=format_info.rate)
			throw ogg_error("ov_info", format("Link %d differs in channels or rate", link));
	}
}

} // namespace

OggDecoder::OggDecoder(IO::Seekable& stream):
	ogg(std::make_unique<Detail::OggFile>(stream))
{
	int result = ov_open_callbacks(ogg.get(), &ogg->file, nullptr, 0, Detail::ogg_callbacks);
	ogg->rethrow_stream_error();
	if(result<0)
		throw ogg_error("ov_open_callbacks", result);

	const vorbis_info* info = ov_info(&ogg->file, -1);
	freq = info->rate;
	format = create_format(2, info->channels);
	check_links(ogg->file, *info);
	size = static_cast<unsigned>(ov_pcm_total(&ogg->file, -1)*get_frame_size(format));
	/* vorbisfile leaves a chain whose first link's audio is all on one page
	ready to read from the second link on. */
	if(ov_streams(&ogg->file)>1)
		ov_pcm_seek(&ogg->file, 0);
	ogg->rethrow_stream_error();
}

OggDecoder::~OggDecoder() = default;

void OggDecoder::seek(unsigned position)
{
	ov_pcm_seek(&ogg->file, position/get_frame_size(format));
	ogg->rethrow_stream_error();
}

unsigned OggDecoder::read(char* buffer, unsigned length)
{
	// ov_read takes an int; whole frames of up to 4 bytes stay whole.
	int room = std::min<unsigned>(length, std::numeric_limits<int>::max()&~3);
	int link = 0;
	long result = ov_read(&ogg->file, buffer, room, 0, 2, 1, &link);
	ogg->rethrow_stream_error();
	if(result<0)
		throw ogg_error("ov_read", result);
	if(result==0)
		eof_flag = true;
	return result;
}

bool OggDecoder::detect(const std::string& prefix)
{
	return prefix.size()>=4 && prefix.compare(0, 4, "OggS")==0;
}

} // namespace Vyn::AL
