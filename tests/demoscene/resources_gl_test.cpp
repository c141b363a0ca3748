/*
 * Tests demo resources over a copy of the fixture data in a scratch working directory. It covers
 * the order definition files load in, how a failing definition file is reported, the pack needed
 * when "data" is absent, and choosing the UI font and text technique. Each test calls copy_data
 * and make_resources itself, so a test can change the files between the two.
 */
#include "demoscene/resources.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/key_error.h"
#include "datafile/exceptions.h"
#include "gl/extensions.h"
#include "gl/font.h"
#include "gl/technique.h"
#include "gl/texture_2d.h"
#include "io/stream_errors.h"
#include "resources_fixture.h"
#include "tests/gl/expect_error.h"

using namespace Vyn;
using namespace DemoSceneTest;

namespace {

using DemoResourcesTest = ResourcesTest;

// b.qzr needs the texture a.qzr defines; x.qzr.bak would not parse.
TEST_F(DemoResourcesTest, LoadsTheDefinitionFilesOfTheDataDirectoryInNameOrder)
{
	copy_data();
	make_resources();
	GL::Font& font = resources->get<GL::Font>("ui.font");
	// The addresses must match: the font refers to the very texture object the collection holds
	// under that name.
	EXPECT_EQ(&font.get_texture(), &resources->get<GL::Texture2D>("white.tex2d"));
	EXPECT_NO_THROW(resources->get<GL::Font>("code.font"));
	// Files of the directory that are no definitions come by name.
	EXPECT_NO_THROW(resources->get<GL::Technique>("ui.tech"));
	EXPECT_TRUE(resources->get_images_srgb());
	// Anisotropy is 8 only when the anisotropic filtering extension is present, otherwise 1.
	EXPECT_EQ(resources->get_default_anisotropy(), GL::EXT_texture_filter_anisotropic ? 8.0f : 1.0f);
}

TEST_F(DemoResourcesTest, ABadDefinitionFileFailsWithItsNameAndLine)
{
	copy_data();
	// The file is written before loading. Its third line, "storage RGB;", is where the error must
	// be reported, and the source is given relative to the working directory.
	std::ofstream(root/"data"/"c.qzr") << "texture2d \"grey.tex2d\"\n{\n\tstorage RGB;\n};\n";
	try
	{
		make_resources();
		ADD_FAILURE() << "no error";
	}
	catch(const DataFile::data_error& error)
	{
		EXPECT_EQ(error.source, "data/c.qzr");
		EXPECT_EQ(error.line, 3u);
	}
}

// Without "data" the pack is the source, and here there is none.
TEST_F(DemoResourcesTest, WithoutADataDirectoryThePackMustOpen)
{
	// copy_data is not called, so the working directory has no "data".
	EXPECT_THROW(make_resources(), IO::file_not_found);
}

TEST_F(DemoResourcesTest, UiItems)
{
	copy_data();
	make_resources();
	// Until set_ui_resources is called, both getters throw.
	Vyn::Test::expect_error<std::runtime_error>([&] { resources->get_ui_font(); }, "no ui font");
	Vyn::Test::expect_error<std::runtime_error>([&] { resources->get_ui_text_technique(); }, "no ui text technique");

	resources->set_ui_resources("ui.font", "ui.tech");
	EXPECT_EQ(&resources->get_ui_font(), &resources->get<GL::Font>("ui.font"));
	resources->set_ui_resources("code.font", "other.tech");
	EXPECT_EQ(&resources->get_ui_font(), &resources->get<GL::Font>("code.font"));
	EXPECT_EQ(&resources->get_ui_text_technique(), &resources->get<GL::Technique>("other.tech"));

	// A name no source has changes neither.
	EXPECT_THROW(resources->set_ui_resources("ui.font", "none.tech"), key_error);
	EXPECT_THROW(resources->set_ui_resources("none.font", "ui.tech"), key_error);
	// Both still give the pair set before the two failed calls, so a failed call changed neither
	// item.
	EXPECT_EQ(&resources->get_ui_font(), &resources->get<GL::Font>("code.font"));
	EXPECT_EQ(&resources->get_ui_text_technique(), &resources->get<GL::Technique>("other.tech"));
}

} // namespace
