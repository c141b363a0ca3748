// Test helper: demo resources over a copy of data/resources as the "data"
// directory of a scratch working directory.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "demoscene/resources.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/technique.h"
#include "gl/texturing.h"
#include "tests/support/gl_test.h"

namespace DemoSceneTest {

class ResourcesTest: public Vyn::Test::GLTest
{
protected:
	std::filesystem::path root;
	std::filesystem::path previous_cwd;
	std::unique_ptr<Vyn::DemoScene::Resources> resources;

	void SetUp() override
	{
		GLTest::SetUp();
		if(IsSkipped() || HasFatalFailure())
			return;
		const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
		root = std::filesystem::temp_directory_path()
			/(std::string("vyn-")+test->test_suite_name()+"-"+test->name()+"-"+std::to_string(std::random_device()()));
		std::filesystem::create_directories(root);
		previous_cwd = std::filesystem::current_path();
		std::filesystem::current_path(root);
	}

	void TearDown() override
	{
		resources.reset();
		Vyn::GL::Program::unbind();
		Vyn::GL::Mesh::unbind();
		Vyn::GL::Texturing::unbind();
		if(!root.empty())
		{
			std::filesystem::current_path(previous_cwd);
			std::filesystem::remove_all(root);
		}
		GLTest::TearDown();
	}

	// The fixture files as "data"; the pack named is never there.
	void copy_data()
	{
		std::filesystem::copy(std::string(VYN_TEST_DATA_DIR)+"/resources", root/"data");
	}

	void make_resources()
	{
		resources = std::make_unique<Vyn::DemoScene::Resources>("missing.pack");
		// The GL collection does not know techniques yet.
		resources->add_type<Vyn::GL::Technique>().add_suffix(".tech");
	}

	// Resources with "ui.font" and "ui.tech" as the UI items.
	void make_ui_resources()
	{
		copy_data();
		make_resources();
		resources->set_ui_resources("ui.font", "ui.tech");
	}
};

} // namespace DemoSceneTest
