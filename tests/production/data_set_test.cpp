/*
 * Opens every relevant file of both data sets with the reader that loads it. Data files, picked by
 * suffix, go through DataFile::Parser, shader modules through the GLSL program parser, voxel
 * models through VoxModel, and each set's music through the sound decoder. File paths come from
 * listing each directory and keeping the names whose suffix is in the wanted set. Each directory
 * must contain at least one data file and one shader module, and each data file must hold at least
 * one statement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "al/sound_decoder.h"
#include "datafile/parser.h"
#include "fs/dir.h"
#include "gl/glsl/program_parser.h"
#include "io/file.h"
#include "production/vox_model.h"

namespace {

// The production's data set and the end-to-end tests' minimal one.
const std::string data_dirs[] = {
	std::string(VYN_TEST_DATA_DIR)+"/../../../data",
	std::string(VYN_TEST_DATA_DIR),
};

// Files the demo reads as data files, by suffix.
const std::set<std::string> data_file_suffixes = {
	".anim", ".arma", ".camera", ".font", ".kframe", ".lightn", ".mat", ".mesh", ".object",
	".pipe", ".pose", ".qzr", ".seq", ".tech", ".tex1d", ".tex2d",
};

// The suffix runs from the last dot and includes it: "a.tar.gz" gives ".gz", and a name without a
// dot gives an empty string, which matches none of the sets.
std::string suffix(const std::string& name)
{
	std::string::size_type dot = name.rfind('.');
	return dot==std::string::npos ? std::string() : name.substr(dot);
}

std::vector<std::string> files_with(const std::string& dir, const std::set<std::string>& suffixes)
{
	std::vector<std::string> paths;
	for(const std::string& name: Vyn::FS::list_files(dir))
		if(suffixes.count(suffix(name)))
			paths.push_back(dir+"/"+name);
	return paths;
}

unsigned count_statements(Vyn::DataFile::Parser& parser)
{
	unsigned count = 0;
	// Counts statements until parse returns an invalid one, which marks the end of the file.
	while(parser.parse().valid)
		++count;
	return count;
}

TEST(DataSetTest, every_data_file_parses)
{
	for(const std::string& dir: data_dirs)
	{
		std::vector<std::string> paths = files_with(dir, data_file_suffixes);
		EXPECT_FALSE(paths.empty()) << dir;
		for(const std::string& path: paths)
		{
			SCOPED_TRACE(path);
			Vyn::IO::File file(path);
			Vyn::DataFile::Parser parser(file, path);
			EXPECT_GT(count_statements(parser), 0u);
		}
	}
}

TEST(DataSetTest, every_shader_module_parses)
{
	for(const std::string& dir: data_dirs)
	{
		std::vector<std::string> paths = files_with(dir, { ".glsl" });
		EXPECT_FALSE(paths.empty()) << dir;
		for(const std::string& path: paths)
		{
			SCOPED_TRACE(path);
			Vyn::IO::File file(path);
			Vyn::GL::ProgramParser parser;
			// A null result means the module did not parse.
			EXPECT_NE(parser.parse(file, path), nullptr);
		}
	}
}

TEST(DataSetTest, voxel_models_read_within_their_box)
{
	for(const std::string& dir: data_dirs)
		for(const std::string& path: files_with(dir, { ".vox" }))
		{
			// The reader's own fixtures live beside the minimal data set.
			if(dir==data_dirs[1] && path!=dir+"/cairn.vox")
				continue;
			SCOPED_TRACE(path);
			Vyn::IO::File file(path);
			VoxModel model = VoxModel::read(file);
			EXPECT_FALSE(model.voxels.empty());
			for(const VoxModel::Voxel& voxel: model.voxels)
			{
				// ASSERT leaves the whole test at the first voxel outside the box, so later files
				// and voxels go unchecked after a failure.
				ASSERT_LT(voxel.x, model.size[0]);
				ASSERT_LT(voxel.y, model.size[1]);
				ASSERT_LT(voxel.z, model.size[2]);
			}
		}
}

// The sequence ends at its last beat; at 90 beats per minute a beat lasts 0.666666 s.
TEST(DataSetTest, music_lasts_until_the_last_beat)
{
	struct Case { std::string dir; float last_beat; };
	for(const Case& c: { Case{ data_dirs[0], 96 }, Case{ data_dirs[1], 24 } })
	{
		SCOPED_TRACE(c.dir);
		std::unique_ptr<Vyn::AL::SoundDecoder> decoder(Vyn::AL::SoundDecoder::open_file(c.dir+"/Quilby.mp3"));
		ASSERT_EQ(decoder->get_format(), AL_FORMAT_MONO16);
		unsigned long long bytes = 0;
		char buffer[16384];
		while(unsigned n = decoder->read(buffer, sizeof(buffer)))
			bytes += n;
		// Mono 16-bit audio has two bytes per sample, so bytes/2 divided by the sample rate gives
		// seconds; 24 beats are expected to last 15.999984 s.
		double seconds = bytes/2.0/decoder->get_frequency();
		double expected = c.last_beat*0.666666;
		// The encoder adds its delay and pads the last frame: at most two frames.
		EXPECT_GE(seconds, expected);
		// An MP3 frame holds 1152 samples; at 44100 Hz, for example, two frames allow about 0.052
		// s of excess.
		EXPECT_LT(seconds, expected+2*1152.0/decoder->get_frequency());
	}
}

} // namespace
