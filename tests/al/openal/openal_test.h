// Test fixtures that open OpenAL Soft on its null output, or on its wave writer into a scratch file.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

#include "al/context.h"
#include "al/device.h"
#include "tests/io/temp_dir.h"
#include "tests/support/device.h"

namespace Vyn::AL::Test {

// Polls until the condition holds or the time is up; the sound plays in real time.
template<typename F>
bool wait_until(F condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
	const auto end = std::chrono::steady_clock::now()+limit;
	while(!condition())
	{
		if(std::chrono::steady_clock::now()>end)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return true;
}

// A device and a current context on the backend that ALSOFT_DRIVERS names.
class OpenAlTest: public testing::Test
{
protected:
	std::unique_ptr<Device> device;
	std::unique_ptr<Context> context;

	// Call from SetUp, which then skips or fails (CI) when no device opens.
	void open_device(const char* drivers)
	{
		::setenv("ALSOFT_DRIVERS", drivers, 1);
		std::string failure;
		try
		{
			device = std::make_unique<Device>();
			context = std::make_unique<Context>(*device);
		}
		catch(const std::runtime_error& error)
		{
			failure = error.what();
		}
		VYN_REQUIRE_DEVICE(failure.empty(), std::string("OpenAL Soft ")+drivers+" output: "+failure);
	}

	void close_device()
	{
		context.reset();
		device.reset();
	}

	void TearDown() override { close_device(); }
};

class NullOutputTest: public OpenAlTest
{
protected:
	void SetUp() override { open_device("null"); }
};

/* The wave writer puts what the device plays into out.wav in the test's
scratch directory: 16-bit stereo at 44100 Hz, complete once the device closes. */
class WaveOutputTest: public OpenAlTest
{
protected:
	IO::Test::TempDir scratch;

	void SetUp() override
	{
		const std::string conf = scratch.make("alsoft.conf",
			"[general]\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
			"output-limiter = false\ndither = false\n\n[wave]\nfile = "+scratch.file("out.wav")+"\n");
		::setenv("ALSOFT_CONF", conf.c_str(), 1);
		open_device("wave");
		// OpenAL Soft reads its configuration once a process: ctest runs each test alone.
		VYN_REQUIRE_DEVICE(std::filesystem::exists(scratch.file("out.wav")),
			"the wave writer is not the output of this process (run the test on its own)");
	}

	// Where the samples start: behind the header of the "data" chunk.
	static std::size_t data_offset(const std::string& wav)
	{
		auto word = [&wav](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(wav.at(at))|static_cast<unsigned char>(wav.at(at+1))<<8|static_cast<unsigned char>(wav.at(at+2))<<16|static_cast<unsigned char>(wav.at(at+3))<<24); };
		std::size_t at = 12;
		while(wav.compare(at, 4, "data"))
			at += 8+word(at+4);
		return at+8;
	}

	// The samples of one channel of the finished file, as 16-bit values.
	std::vector<short> recorded_channel(unsigned channel)
	{
		close_device();
		const std::string wav = scratch.contents("out.wav");
		std::vector<short> samples;
		for(std::size_t at = data_offset(wav)+channel*2; at+2<=wav.size(); at += 4)
			samples.push_back(static_cast<short>(static_cast<unsigned char>(wav[at])|(static_cast<unsigned char>(wav[at+1])<<8)));
		return samples;
	}
};

} // namespace Vyn::AL::Test
