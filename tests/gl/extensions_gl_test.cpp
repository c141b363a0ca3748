// The extension table on the harness's context in each matrix entry.
#include "gl/extensions.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gl/detail/extension_table.h"
#include "gl/extension_requirement.h"
#include "gl/state.h"
#include "tests/support/gl_test.h"

namespace {

namespace GL = Vyn::GL;
using ExtensionsGLTest = Vyn::Test::GLTest;

struct Expected
{
	const GL::Extension& extension;
	// U unsupported, E extension, C core; for the entries default, nodsa,
	// gl21, forced21, core, norestart.
	const char* levels;
};

const char* const entries = "default nodsa gl21 forced21 core norestart";

const Expected expected[] = {
	{ GL::ARB_direct_state_access, "CUUCCC" },
	{ GL::ARB_shader_objects, "CCCCCC" },
	{ GL::ARB_vertex_buffer_object, "CCCCCC" },
	{ GL::ARB_uniform_buffer_object, "CCCCCC" },
	{ GL::VYN_primitive_restart, "CCUUCU" },
	{ GL::VYN_legacy_features, "CCCCUC" },
	{ GL::VYN_clipping, "CCCCUC" },
	{ GL::SGIS_generate_mipmap, "CCCCUC" },
	{ GL::EXT_texture_filter_anisotropic, "EEEEEE" } };

// The column of the entry; entries not listed here read as default.
unsigned column_of(const std::string& entry)
{
	const std::vector<std::string> names = { "default", "nodsa", "gl21", "forced21", "core", "norestart" };
	for(unsigned i = 0; i<names.size(); ++i)
		if(names[i]==entry)
			return i;
	return 0;
}

TEST_F(ExtensionsGLTest, LevelsOfTheMatrixEntry)
{
	SCOPED_TRACE(entries);
	const unsigned column = column_of(Vyn::Test::gl_matrix_entry());
	for(const Expected& row: expected)
	{
		SCOPED_TRACE(row.extension.get_name());
		const bool offered = static_cast<bool>(row.extension);
		const int level = GL::Detail::ExtensionState::level(row.extension);
		EXPECT_EQ("UEC"[level], row.levels[column]);
		EXPECT_EQ(offered, level>0);
	}
	EXPECT_EQ(GL::glCreateBuffers!=nullptr, static_cast<bool>(GL::ARB_direct_state_access));
}

TEST_F(ExtensionsGLTest, LoadedEntryPointsWork)
{
	GL::ExtensionRequirement buffers(GL::ARB_vertex_buffer_object);
	const char data[16] = { };
	unsigned buffer = 0;
	int size = 0;
	GL::glGenBuffers(1, &buffer);
	GL::glBindBuffer(GL_ARRAY_BUFFER, buffer);
	GL::glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STATIC_DRAW);
	GL::glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
	GL::glBindBuffer(GL_ARRAY_BUFFER, 0);
	EXPECT_EQ(size, 16);
	if(GL::ARB_direct_state_access)
	{
		size = 0;
		GL::glNamedBufferData(buffer, 8, data, GL_STATIC_DRAW);
		GL::glGetNamedBufferParameteriv(buffer, GL_BUFFER_SIZE, &size);
		EXPECT_EQ(size, 8);
	}
	GL::glDeleteBuffers(1, &buffer);

	// Functions of GL 1.0 come through the same lookup.
	GL::ExtensionRequirement buffer_control(GL::VYN_buffer_control);
	GL::glDrawBuffer(GL_BACK);
	GL::glReadBuffer(GL_BACK);
	EXPECT_EQ(GL::get_i(GL_DRAW_BUFFER), GL_BACK);
}

// The forced version is read once per process, so a child process runs it.
TEST_F(ExtensionsGLTest, ForcedVersionLoadsShaderObjectsUnderTheirArbNames)
{
	const std::string command = "env -u VYN_TEST_GL_REQUEST VYNGL_FORCE_VERSION=1.5 "
		VYN_TEST_BINARY_DIR "/forced_version_child 2>&1";
	FILE* child = popen(command.c_str(), "r");
	ASSERT_NE(child, nullptr);
	std::string output;
	char buffer[256];
	while(std::fgets(buffer, sizeof buffer, child))
		output += buffer;
	EXPECT_EQ(pclose(child), 0) << output;
	EXPECT_EQ(output, "GL_ARB_shader_objects 1, glCreateProgram from glCreateProgramObjectARB\n");
}

} // namespace
