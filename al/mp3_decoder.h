// The decoder of MPEG audio (layers I, II and III) into 16-bit PCM, over libmad.
#pragma once

#include <memory>
#include <string>

#include "al/sound_decoder.h"

namespace Vyn::AL {

namespace Detail { struct MadState; }

/* Mono or stereo as the first frame says, signed 16-bit little-endian; the
size is 0 (unknown). ID3v2 tags at the start, each directly behind the one
before, are skipped by their sizes. Where the decoder searches for a frame (at
the start, after data that is no frame), a header counts only when the next
frame's header agrees with it or the data ends behind its frame, so that bytes
which merely look like one are passed over. */
class Mp3Decoder: public SoundDecoder
{
private:
	static constexpr unsigned input_size = 16384;

	std::unique_ptr<Detail::MadState> mad;
	IO::Seekable& in;
	// input_size bytes, and room for the zeros libmad needs behind the last frame.
	std::unique_ptr<unsigned char[]> input;
	unsigned sample_pos = 0;
	// Behind the ID3v2 tags: where decoding starts and restarts.
	IO::FileOffset audio_start = 0;
	// Stream position of input[0], for finding frames again.
	IO::FileOffset input_offset = 0;
	bool guard_appended = false;
	// Frames follow each other from a confirmed one on: their headers need no confirmation.
	bool in_sync = false;

public:
	/* Borrows the stream, which must outlive the decoder. Throws
	std::runtime_error "no mp3 data" when no frame header can be found (also
	when a tag claims more bytes than the stream has), mp3_error, or what the
	stream throws. */
	explicit Mp3Decoder(IO::Seekable& stream);
	~Mp3Decoder() override;

	/* Restarts from the first frame of the stream and walks frame headers up to
	the position. For layer III the frames whose data the target frame may
	use are decoded first, so that from the frame after the target on the
	samples are those of a straight decode. The end flag stays as it is. */
	void seek(unsigned position) override;
	// Whole sample frames only: 0 for a buffer smaller than one. Throws mp3_error.
	unsigned read(char* buffer, unsigned length) override;

	// At least 2 bytes: an MPEG audio frame sync, or "ID3" in the first 3.
	static bool detect(const std::string& prefix);

private:
	/* The offset behind the ID3v2 tags at the start of the stream, 0 without
	one, and the end of the stream for a tag that runs past it. */
	IO::FileOffset find_audio_start();
	// Keeps what libmad has not consumed and reads behind it; false when nothing was added.
	bool fill_input();
	// Restarts reading the stream at the offset with an empty input buffer.
	void restart_input(IO::FileOffset offset);
	/* The next frame: its header only, or in full with synthesis into PCM.
	False at the end of the stream. Throws mp3_error for errors libmad cannot
	skip past. */
	bool decode_frame(bool full);
	/* The next frame header, confirmed by the one behind it while out of sync.
	False at the end of the stream; throws as decode_frame. */
	bool decode_header();
	enum class Confirmation { confirmed, refuted, undecided };
	/* Whether the frame of the header just decoded ends the data or is
	followed by a header like its own: undecided while the data behind it
	has not been read. */
	Confirmation confirm_frame() const;
	// With the next frame's header decoded: decodes from the frame at the
	// offset up to the frame at target_offset, whose header is then decoded.
	void decode_leading_frames(IO::FileOffset offset, IO::FileOffset target_offset);
	IO::FileOffset stream_offset(const unsigned char* position) const;
};

} // namespace Vyn::AL
