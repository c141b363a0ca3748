// A scratch directory that lives as long as a test.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <gtest/gtest.h>

namespace Vyn::IO::Test {

// Makes a fresh directory under the system temp directory, named after the running gtest test plus
// a random number, and removes it and everything in it on destruction. It must be constructed
// while a test runs, because the name comes from current_test_info().
class TempDir
{
public:
	TempDir()
	{
		const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
		path = std::filesystem::temp_directory_path()/("vyn_"+std::string(test->test_suite_name())+"_"+test->name()+"_"+std::to_string(std::random_device()()));
		std::filesystem::create_directories(path);
	}

	~TempDir() { std::filesystem::remove_all(path); }

	std::string file(const std::string& name) const { return (path/name).string(); }

	std::string make(const std::string& name, const std::string& content) const
	{
		// The temporary ofstream closes at the end of this statement, so the content is on disk
		// before the path is returned.
		std::ofstream(file(name), std::ios::binary) << content;
		return file(name);
	}

	std::string contents(const std::string& name) const
	{
		std::ifstream in(file(name), std::ios::binary);
		// Reads the whole file byte for byte; a file that cannot be opened gives an empty string.
		return std::string(std::istreambuf_iterator<char>(in), { });
	}

	std::filesystem::path path;
};

} // namespace Vyn::IO::Test
