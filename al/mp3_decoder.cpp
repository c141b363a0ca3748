// MPEG audio decoding through libmad's low-level interface.
#include "al/mp3_decoder.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "al/detail/mad_state.h"
#include "al/format.h"
#include "al/sound_errors.h"
#include "io/read_fully.h"
#include "io/seekable.h"

namespace Vyn::AL {

namespace {

unsigned samples_per_frame(const mad_header& header)
{
	if(header.layer==MAD_LAYER_I)
		return 384;
	if(header.layer==MAD_LAYER_III && (header.flags&MAD_FLAG_LSF_EXT))
		return 576;
	return 1152;
}

/* The layer III frames in front of a seek target that hold the data its bit
reservoir may reach back to: up to 511 bytes of main data. */
class ReservoirFrames
{
private:
	static constexpr unsigned reach = 511;
	// Header, checksum and the largest side information: surely no main data.
	static constexpr unsigned overhead = 4+2+32;

	struct Frame
	{
		IO::FileOffset offset;
		unsigned data_bytes;
	};

	std::deque<Frame> frames;
	unsigned data_bytes = 0;

public:
	void add(IO::FileOffset offset, unsigned frame_bytes)
	{
		unsigned bytes = frame_bytes>overhead ? frame_bytes-overhead : 0;
		frames.push_back({ offset, bytes });
		data_bytes += bytes;
		while(data_bytes-frames.front().data_bytes>=reach)
		{
			data_bytes -= frames.front().data_bytes;
			frames.pop_front();
		}
	}

	bool empty() const { return frames.empty(); }
	IO::FileOffset first_offset() const { return frames.front().offset; }
};

/* Whether the bytes at next start a frame header of the same stream as the
header: its sync, version, layer and sample rate, and a bitrate that is
free format exactly when the header's is. */
bool same_stream_header(const unsigned char* header, const unsigned char* next)
{
	const unsigned bitrate = next[2]>>4;
	return next[0]==0xFF && (next[1]&0xFE)==(header[1]&0xFE) && (next[2]&0x0C)==(header[2]&0x0C)
		&& bitrate!=15 && (bitrate==0)==((header[2]>>4)==0);
}

constexpr unsigned id3v2_header_size = 10;

/* The bytes of the ID3v2 tag of the header, header and footer included; 0
for bytes that are no tag header. The size is syncsafe: 7 bits a byte. */
IO::FileOffset id3v2_tag_size(const unsigned char* header)
{
	if(std::memcmp(header, "ID3", 3) || header[3]==0xFF || header[4]==0xFF)
		return 0;
	IO::FileOffset size = 0;
	for(unsigned i = 6; i<id3v2_header_size; ++i)
	{
		if(header[i]&0x80)
			return 0;
		size = size<<7|header[i];
	}
	const bool footer = header[5]&0x10;
	return id3v2_header_size+size+(footer ? id3v2_header_size : 0);
}

// As id3v2_tag_size, for the bytes of the stream at the offset.
IO::FileOffset id3v2_tag_size_at(IO::Seekable& in, IO::FileOffset offset)
{
	in.seek(offset, IO::FROM_BEGIN);
	unsigned char header[id3v2_header_size];
	if(IO::read_fully(in, header, id3v2_header_size)<id3v2_header_size)
		return 0;
	return id3v2_tag_size(header);
}

} // namespace

Mp3Decoder::Mp3Decoder(IO::Seekable& stream):
	mad(std::make_unique<Detail::MadState>()),
	in(stream),
	input(new unsigned char[input_size+MAD_BUFFER_GUARD])
{
	audio_start = find_audio_start();
	restart_input(audio_start);
	if(!decode_frame(false))
		throw std::runtime_error("no mp3 data");

	// The header stays decoded: the first read decodes this frame's data.
	const mad_header& header = mad->frame.header;
	format = create_format(2, header.mode==MAD_MODE_SINGLE_CHANNEL ? 1 : 2);
	freq = header.samplerate;
}

Mp3Decoder::~Mp3Decoder() = default;

IO::FileOffset Mp3Decoder::find_audio_start()
{
	IO::FileOffset offset = 0;
	// Re-tagging tools leave tags stacked one directly behind the other.
	while(IO::FileOffset tag_size = id3v2_tag_size_at(in, offset))
		// Not every stream seeks past its end: a tag that claims more leaves no audio.
		offset = std::min(offset+tag_size, in.seek(0, IO::FROM_END));
	return offset;
}

bool Mp3Decoder::fill_input()
{
	mad_stream& stream = mad->stream;
	unsigned kept = 0;
	if(stream.buffer)
	{
		const unsigned char* keep_from = stream.next_frame && stream.next_frame<stream.bufend ? stream.next_frame : stream.bufend;
		kept = stream.bufend-keep_from;
		input_offset += keep_from-input.get();
		std::memmove(input.get(), keep_from, kept);
	}

	unsigned count = in.read(reinterpret_cast<char*>(input.get()+kept), kept<input_size ? input_size-kept : 0);
	bool added = count>0;
	if(!count && !guard_appended)
	{
		// libmad decodes a frame only with MAD_BUFFER_GUARD bytes behind it.
		std::memset(input.get()+kept, 0, MAD_BUFFER_GUARD);
		count = MAD_BUFFER_GUARD;
		guard_appended = true;
		added = true;
	}

	mad_stream_buffer(&stream, input.get(), kept+count);
	stream.error = MAD_ERROR_NONE;
	return added;
}

void Mp3Decoder::restart_input(IO::FileOffset offset)
{
	in.seek(offset, IO::FROM_BEGIN);
	mad_stream_buffer(&mad->stream, nullptr, 0);
	// A header decoded before belongs to another place in the stream, and
	// what the filters carry over from the frames before would sound in the
	// first frame decoded here.
	mad->frame.header.flags &= ~MAD_FLAG_INCOMPLETE;
	mad_frame_mute(&mad->frame);
	mad_synth_mute(&mad->synth);
	mad->synth.pcm.length = 0;
	sample_pos = 0;
	input_offset = offset;
	guard_appended = false;
	in_sync = false;
	fill_input();
}

bool Mp3Decoder::decode_frame(bool full)
{
	mad_stream& stream = mad->stream;
	mad_frame& frame = mad->frame;
	for(;;)
	{
		// A full decode takes the data of a header decoded on its own.
		if(!(full && (frame.header.flags&MAD_FLAG_INCOMPLETE)) && !decode_header())
			return false;
		if(!full)
			return true;
		if(!mad_frame_decode(&frame, &stream))
			break;
		if(!MAD_RECOVERABLE(stream.error))
			throw mp3_error("mad_frame_decode", stream.error);
	}

	sample_pos = 0;
	mad_synth_frame(&mad->synth, &frame);
	return true;
}

bool Mp3Decoder::decode_header()
{
	mad_stream& stream = mad->stream;
	mad_header& header = mad->frame.header;
	for(;;)
	{
		if(!mad_header_decode(&header, &stream))
		{
			const Confirmation confirmation = in_sync ? Confirmation::confirmed : confirm_frame();
			if(confirmation==Confirmation::confirmed)
			{
				in_sync = true;
				return true;
			}
			header.flags &= ~MAD_FLAG_INCOMPLETE;
			if(confirmation==Confirmation::refuted)
			{
				/* Not a frame after all. libmad takes a header at the start of
				a refilled buffer as it stands, so the search goes on here,
				from the byte behind the false sync. */
				stream.next_frame = stream.this_frame+1;
				stream.sync = 0;
			}
			else
			{
				// The header is decoded again with more data behind it.
				stream.next_frame = stream.this_frame;
				if(!fill_input())
					return false;
			}
		}
		else if(stream.error==MAD_ERROR_BUFLEN)
		{
			if(!fill_input())
				return false;
		}
		else if(MAD_RECOVERABLE(stream.error))
			in_sync = false;
		else
			throw mp3_error("mad_frame_decode", stream.error);
	}
}

Mp3Decoder::Confirmation Mp3Decoder::confirm_frame() const
{
	/* libmad measures a free-format frame up to the next header of its layer
	and rate that it finds, so it takes one frame more to confirm one. The
	copy lets libmad decode the headers behind without moving the stream. */
	mad_stream peek = mad->stream;
	const unsigned char* first = peek.this_frame;
	const unsigned frames = mad->frame.header.flags&MAD_FLAG_FREEFORMAT ? 2 : 1;
	// libmad decodes a header only with MAD_BUFFER_GUARD bytes behind its
	// frame, so the next header lies in the buffer or in the zeros behind the data.
	const unsigned char* data_end = peek.bufend-(guard_appended ? MAD_BUFFER_GUARD : 0);
	const bool more_to_read = !guard_appended && peek.bufend-first<input_size;
	for(unsigned i = 0;; ++i)
	{
		const unsigned char* next = peek.next_frame;
		if(next+4>data_end)
			return next==data_end ? Confirmation::confirmed : Confirmation::refuted;
		if(!same_stream_header(first, next))
			return Confirmation::refuted;
		if(i+1==frames)
			return Confirmation::confirmed;
		mad_header next_header { };
		if(mad_header_decode(&next_header, &peek))
			return peek.error==MAD_ERROR_BUFLEN && more_to_read ? Confirmation::undecided : Confirmation::refuted;
	}
}

void Mp3Decoder::decode_leading_frames(IO::FileOffset offset, IO::FileOffset target_offset)
{
	restart_input(offset);
	mad_stream& stream = mad->stream;
	while(decode_frame(false) && stream_offset(stream.this_frame)<target_offset)
		// Only the bit reservoir that the data leaves behind matters here, so
		// errors libmad can skip past are of no concern.
		if(mad_frame_decode(&mad->frame, &stream) && !MAD_RECOVERABLE(stream.error))
			throw mp3_error("mad_frame_decode", stream.error);
}

IO::FileOffset Mp3Decoder::stream_offset(const unsigned char* position) const
{
	return input_offset+(position-input.get());
}

void Mp3Decoder::seek(unsigned position)
{
	unsigned frame_size = get_frame_size(format);
	restart_input(audio_start);
	if(position<frame_size)
		return;

	unsigned target = position/frame_size;
	ReservoirFrames reservoir;
	while(decode_frame(false))
	{
		const mad_header& header = mad->frame.header;
		const mad_stream& stream = mad->stream;
		unsigned count = samples_per_frame(header);
		if(target<count)
		{
			if(header.layer==MAD_LAYER_III && !reservoir.empty())
				decode_leading_frames(reservoir.first_offset(), stream_offset(stream.this_frame));
			if(decode_frame(true))
				sample_pos = target;
			return;
		}
		target -= count;
		if(header.layer==MAD_LAYER_III)
			reservoir.add(stream_offset(stream.this_frame), stream.next_frame-stream.this_frame);
	}
}

unsigned Mp3Decoder::read(char* buffer, unsigned length)
{
	unsigned channels = get_n_channels(format);
	unsigned step = 2*channels;
	const mad_pcm& pcm = mad->synth.pcm;
	unsigned written = 0;
	while(length-written>=step)
	{
		if(sample_pos>=pcm.length)
		{
			if(!decode_frame(true))
			{
				eof_flag = true;
				break;
			}
			continue;
		}

		unsigned count = std::min<unsigned>(pcm.length-sample_pos, (length-written)/step);
		// A mono frame in a stereo stream fills both channels.
		const mad_fixed_t* samples[2] = { pcm.samples[0], pcm.samples[pcm.channels>1 ? 1 : 0] };
		char* out = buffer+written;
		for(unsigned i = sample_pos; i<sample_pos+count; ++i)
			for(unsigned c = 0; c<channels; ++c)
			{
				int sample = Detail::scale_mad_sample(samples[c][i]);
				*out++ = sample&0xFF;
				*out++ = (sample>>8)&0xFF;
			}
		sample_pos += count;
		written += count*step;
	}
	return written;
}

bool Mp3Decoder::detect(const std::string& prefix)
{
	auto byte = [&prefix](unsigned i) { return static_cast<unsigned char>(prefix[i]); };
	if(prefix.size()>=2 && byte(0)==0xFF && (byte(1)&0xE0)==0xE0)
		return true;
	return prefix.size()>=3 && prefix.compare(0, 3, "ID3")==0;
}

} // namespace Vyn::AL
