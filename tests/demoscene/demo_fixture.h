// Test helper: a demo on the GL harness's window, over resources held in memory.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>

#include "al/context.h"
#include "al/device.h"
#include "datafile/builtin_source.h"
#include "datafile/collection.h"
#include "demoscene/demo.h"
#include "tests/support/gl_test.h"

namespace DemoSceneTest {

// Opens what the tests look at.
class TestDemo: public Vyn::DemoScene::Demo
{
public:
	using Demo::Demo;
	using Demo::music_decoder;
	using Demo::music_io;
	using Demo::music_position;
	using Demo::music_source;
	using Demo::music_streamer;
};

class DemoTest: public Vyn::Test::GLTest
{
protected:
	Vyn::DataFile::Collection resources;
	Vyn::DataFile::BuiltinSource files;
	// The texts the source serves stay here.
	std::list<std::string> contents;
	std::unique_ptr<Vyn::AL::Device> al_device;
	std::unique_ptr<Vyn::AL::Context> al_context;
	std::unique_ptr<TestDemo> demo;

	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		resources.add_source(files);
		demo = std::make_unique<TestDemo>(session->get_window(), session->get_context(), resources);
	}

	void TearDown() override
	{
		demo.reset();
		al_context.reset();
		al_device.reset();
		GLTest::TearDown();
	}

	void add_file(const std::string& name, const std::string& content)
	{
		contents.push_back(content);
		files.add_object(name, contents.back().data(), contents.back().size());
	}

	// A file of tests/demoscene/data or tests/al/data under another name.
	void add_fixture(const std::string& name, const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		if(!in)
			throw std::runtime_error("missing fixture "+path);
		add_file(name, std::string(std::istreambuf_iterator<char>(in), { }));
	}

	// OpenAL Soft's null output; fails in CI and skips elsewhere without it.
	void open_audio()
	{
		::setenv("ALSOFT_DRIVERS", "null", 0);
		std::string failure;
		try
		{
			al_device = std::make_unique<Vyn::AL::Device>();
			al_context = std::make_unique<Vyn::AL::Context>(*al_device);
		}
		catch(const std::runtime_error& error)
		{
			failure = error.what();
		}
		VYN_REQUIRE_DEVICE(failure.empty(), "OpenAL Soft null output: "+failure);
	}
};

} // namespace DemoSceneTest
