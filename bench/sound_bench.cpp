// Decoding a 3-minute stereo track: the Ogg and MP3 decoders against plain vorbisfile and libmad loops.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <mad.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "al/detail/mad_state.h"
#include "al/mp3_decoder.h"
#include "al/ogg_decoder.h"
#include "io/buffered_file.h"
#include "io/memory.h"

namespace {

// The track is 44100 × 180 = 7,938,000 frames per channel.
constexpr unsigned rate = 44100;
constexpr unsigned seconds = 180;
constexpr unsigned block_size = 4096;

// A few drifting tones, so that the encoder has something to work on.
float signal(unsigned channel, unsigned frame)
{
	// The amplitudes add up to at most 0.35, so every sample stays well within [-1, 1].
	const double t = static_cast<double>(frame)/rate;
	return 0.2*std::sin(2*M_PI*(220+channel*110)*t)+0.1*std::sin(2*M_PI*(330+20*std::sin(t))*t)
		+0.05*std::sin(2*M_PI*1760*t*(1+0.01*channel));
}

// With flush set, partly filled pages are written too. Otherwise only full pages are written.
void write_pages(ogg_stream_state& stream, std::ofstream& out, bool flush)
{
	ogg_page page;
	while(flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
	{
		out.write(reinterpret_cast<const char*>(page.header), page.header_len);
		out.write(reinterpret_cast<const char*>(page.body), page.body_len);
	}
}

// The track encoded once with libvorbisenc into a scratch file.
const std::string& ogg_file()
{
	// The track is encoded once, on the first call, into a file in the temporary directory.
	static const std::string name = [] {
		std::string path = (std::filesystem::temp_directory_path()/"vyn_sound_bench.ogg").string();
		std::ofstream out(path, std::ios::binary);
		vorbis_info info;
		vorbis_info_init(&info);
		vorbis_encode_init_vbr(&info, 2, rate, 0.4f);
		vorbis_comment comment;
		vorbis_comment_init(&comment);
		vorbis_dsp_state dsp;
		vorbis_analysis_init(&dsp, &info);
		vorbis_block block;
		vorbis_block_init(&dsp, &block);
		ogg_stream_state stream;
		ogg_stream_init(&stream, 1);
		ogg_packet identification, comments, codebooks;
		vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
		ogg_stream_packetin(&stream, &identification);
		ogg_stream_packetin(&stream, &comments);
		ogg_stream_packetin(&stream, &codebooks);
		// The three header packets are flushed here, so the audio starts on a fresh page.
		write_pages(stream, out, true);

		for(unsigned frame = 0; ; )
		{
			// count is the smaller of 1024 and the frames left. The last chunk holds 976 frames
			// (7,938,000 − 7751 × 1024), then a pass with 0 frames tells the encoder the stream
			// has ended and breaks out.
			const unsigned count = std::min(1024u, rate*seconds-frame);
			float** buffer = vorbis_analysis_buffer(&dsp, 1024);
			for(unsigned i = 0; i<count; ++i)
				for(unsigned c = 0; c<2; ++c)
					buffer[c][i] = signal(c, frame+i);
			vorbis_analysis_wrote(&dsp, count);
			frame += count;
			// After each write, every block that is ready goes through analysis and bitrate
			// management, and every packet out of that is paged.
			while(vorbis_analysis_blockout(&dsp, &block)==1)
			{
				vorbis_analysis(&block, nullptr);
				vorbis_bitrate_addblock(&block);
				ogg_packet packet;
				while(vorbis_bitrate_flushpacket(&dsp, &packet))
				{
					ogg_stream_packetin(&stream, &packet);
					write_pages(stream, out, false);
				}
			}
			if(!count)
				break;
		}
		// The final flush writes whatever is left in a partial page.
		write_pages(stream, out, true);

		ogg_stream_clear(&stream);
		vorbis_block_clear(&block);
		vorbis_dsp_clear(&dsp);
		vorbis_comment_clear(&comment);
		vorbis_info_clear(&info);
		return path;
	}();
	return name;
}

// One second of 128 kbps stereo layer III from the test fixtures, repeated: its first frame uses no earlier data.
const std::string& mp3_track()
{
	static const std::string track = [] {
		std::ifstream in(std::string(VYN_SOUND_FIXTURES)+"/stereo.mp3", std::ios::binary);
		const std::string second(std::istreambuf_iterator<char>(in), { });
		std::string whole;
		// The one-second fixture is repeated 180 times to match the Ogg track's length.
		for(unsigned i = 0; i<seconds; ++i)
			whole += second;
		return whole;
	}();
	return track;
}

void BM_OggDecoder(benchmark::State& state)
{
	char block[block_size];
	for(auto _: state)
	{
		// The file is opened again each iteration, and reading runs until read returns 0.
		Vyn::IO::BufferedFile file(ogg_file());
		Vyn::AL::OggDecoder decoder(file);
		std::size_t total = 0;
		while(unsigned count = decoder.read(block, sizeof(block)))
			total += count;
		benchmark::DoNotOptimize(total);
	}
}

void BM_OggPlainVorbisfile(benchmark::State& state)
{
	char block[block_size];
	for(auto _: state)
	{
		OggVorbis_File file;
		ov_fopen(ogg_file().c_str(), &file);
		std::size_t total = 0;
		int link = 0;
		// The arguments 0, 2 and 1 ask for little-endian, 2-byte, signed samples.
		while(long count = ov_read(&file, block, sizeof(block), 0, 2, 1, &link))
			total += count;
		ov_clear(&file);
		benchmark::DoNotOptimize(total);
	}
}

void BM_Mp3Decoder(benchmark::State& state)
{
	char block[block_size];
	for(auto _: state)
	{
		Vyn::IO::Memory memory(mp3_track().data(), mp3_track().size());
		Vyn::AL::Mp3Decoder decoder(memory);
		std::size_t total = 0;
		while(unsigned count = decoder.read(block, sizeof(block)))
			total += count;
		benchmark::DoNotOptimize(total);
	}
}

// libmad over the whole track in memory, guard bytes behind it, the same sample conversion.
void BM_Mp3PlainLibmad(benchmark::State& state)
{
	// The copy is made outside the loop. MAD_BUFFER_GUARD zero bytes are appended behind the data,
	// as libmad needs in order to decode the last frame.
	std::string input = mp3_track();
	input.append(MAD_BUFFER_GUARD, '\0');
	// This holds 2 channels × 2 bytes × 1152 samples.
	char block[2*2*1152];
	for(auto _: state)
	{
		Vyn::AL::Detail::MadState mad;
		mad_stream_buffer(&mad.stream, reinterpret_cast<const unsigned char*>(input.data()), input.size());
		std::size_t total = 0;
		while(true)
		{
			// A recoverable error skips to the next frame. Any other error, including running out
			// of buffer at the end, stops the loop.
			if(mad_frame_decode(&mad.frame, &mad.stream))
			{
				if(MAD_RECOVERABLE(mad.stream.error))
					continue;
				break;
			}
			mad_synth_frame(&mad.synth, &mad.frame);
			char* out = block;
			for(unsigned i = 0; i<mad.synth.pcm.length; ++i)
				for(unsigned c = 0; c<2; ++c)
				{
					// Each scaled sample is written low byte first, as 16-bit little-endian.
					const int sample = Vyn::AL::Detail::scale_mad_sample(mad.synth.pcm.samples[c][i]);
					*out++ = sample&0xFF;
					*out++ = (sample>>8)&0xFF;
				}
			total += out-block;
			benchmark::DoNotOptimize(block);
		}
		benchmark::DoNotOptimize(total);
	}
}

void BM_Mp3SeekTo150s(benchmark::State& state)
{
	Vyn::IO::Memory memory(mp3_track().data(), mp3_track().size());
	Vyn::AL::Mp3Decoder decoder(memory);
	// 150 s × 44100 × 4 bytes per stereo frame gives 26,460,000. The same decoder seeks there on
	// every iteration.
	for(auto _: state)
		decoder.seek(150*rate*4);
}

} // namespace

BENCHMARK(BM_OggDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OggPlainVorbisfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mp3Decoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mp3PlainLibmad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mp3SeekTo150s)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// Made before any timing starts.
	ogg_file();
	// Both files are built here so that neither is made inside a timed benchmark.
	mp3_track();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
}
