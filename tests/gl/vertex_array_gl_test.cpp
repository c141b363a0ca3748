/*
 * Runs VertexArray::apply on a legacy context and checks the GL state and the logged entry points
 * it leaves: apply(true) uses the client-state arrays, apply(false) generic vertex attributes. The
 * array remembers what it last set, so a repeated apply with no change issues no calls, a change
 * to the data or its storage points the arrays again without switching any on or off, and a switch
 * of mode first turns off what the old mode enabled. Data either stays in client memory or is
 * uploaded to a Buffer given by use_buffer.
 */
#include "gl/vertex_array.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gl/buffer.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/mesh.h"
#include "gl/state.h"
#include "tests/gl/buffer_read_back.h"
#include "tests/gl/expect_error.h"
#include "tests/gl/gl_call_log.h"
#include "tests/gl/legacy_gl_test.h"

namespace {

namespace GL = Vyn::GL;
using Vyn::Test::expect_error;
using Vyn::Test::GLCallLog;
using Vyn::Test::read_back;
using Calls = std::vector<std::string>;

using VertexArrayGLTest = Vyn::Test::LegacyGLTest;

// Every entry point that applying an array may call.
void watch_array_calls(GLCallLog& log)
{
	// Every call applying may make is recorded, so an empty log shows that a reapply did nothing.
	VYN_WATCH_GL(log, glVertexPointer);
	VYN_WATCH_GL(log, glNormalPointer);
	VYN_WATCH_GL(log, glColorPointer);
	VYN_WATCH_GL(log, glTexCoordPointer);
	VYN_WATCH_GL(log, glEnableClientState);
	VYN_WATCH_GL(log, glDisableClientState);
	VYN_WATCH_GL(log, glClientActiveTexture);
	VYN_WATCH_GL(log, glVertexAttribPointer);
	VYN_WATCH_GL(log, glEnableVertexAttribArray);
	VYN_WATCH_GL(log, glDisableVertexAttribArray);
	VYN_WATCH_GL(log, glBindBuffer);
	VYN_WATCH_GL(log, glBufferData);
	VYN_WATCH_GL(log, glBufferSubData);
	VYN_WATCH_GL(log, glNamedBufferData);
	VYN_WATCH_GL(log, glNamedBufferSubData);
}

// Float i of vertex v becomes v*10+i, so rows differ and a wrong offset shows up; for a
// COLOR4_UBYTE slot the colour bytes are whatever that float's encoding holds.
void fill(GL::VertexArray& array, unsigned vertices)
{
	for(unsigned v = 0; v < vertices; ++v)
	{
		float* out = array.append();
		for(unsigned i = 0; i < array.get_stride(); ++i)
			out[i] = v * 10 + i;
	}
}

bool attribute_enabled(unsigned index)
{
	GLint enabled = 0;
	GL::glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
	return enabled;
}

int attribute_i(unsigned index, GLenum parameter)
{
	GLint value = 0;
	GL::glGetVertexAttribiv(index, parameter, &value);
	return value;
}

// For an array sourced from a buffer this pointer is the byte offset into it.
const void* pointer_of(GLenum array)
{
	void* pointer = nullptr;
	glGetPointerv(array, &pointer);
	return pointer;
}

TEST_F(VertexArrayGLTest, LegacyApplySwitchesTheArraysThatDiffer)
{
	GL::VertexArray normals((GL::VERTEX3, GL::NORMAL3));
	fill(normals, 3);
	// Leaves the vertex and normal arrays enabled, the state the next apply starts from.
	normals.apply(true);
	EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));

	GL::VertexArray colours((GL::VERTEX3, GL::COLOR4_UBYTE));
	fill(colours, 3);
	GLCallLog log;
	watch_array_calls(log);
	colours.apply(true);
	// The vertex array is already on, so only its pointer is set; the normal array goes off, and
	// the colour array is pointed and switched on.
	EXPECT_EQ(log.calls, (Calls{ "glVertexPointer", "glDisableClientState", "glColorPointer", "glEnableClientState" }));
	EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
	EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
	EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
	EXPECT_EQ(GL::get_i(GL_COLOR_ARRAY_SIZE), 4);
	EXPECT_EQ(GL::get_i(GL_COLOR_ARRAY_TYPE), GL_UNSIGNED_BYTE);
	// 16 bytes per row: three position floats and one float of colour bytes, which begin 3 floats
	// into the data.
	EXPECT_EQ(GL::get_i(GL_COLOR_ARRAY_STRIDE), 16);
	EXPECT_EQ(pointer_of(GL_VERTEX_ARRAY_POINTER), colours.get_data().data());
	EXPECT_EQ(pointer_of(GL_COLOR_ARRAY_POINTER), colours.get_data().data() + 3);

	// Client memory is pointed at again only when it changed or moved.
	log.calls.clear();
	// Nothing changed since the last apply, so no call is made.
	colours.apply(true);
	EXPECT_EQ(log.calls, Calls());
	// Appending a row changes the data and may move it, so both pointers are set again, but
	// nothing is switched.
	fill(colours, 1);
	colours.apply(true);
	EXPECT_EQ(log.calls, (Calls{ "glVertexPointer", "glColorPointer" }));
	log.calls.clear();
	// Reserving a hundred times the size moves the storage, and the pointers follow it.
	colours.reserve(colours.size() * 100);
	colours.apply(true);
	EXPECT_EQ(log.calls, (Calls{ "glVertexPointer", "glColorPointer" }));
	EXPECT_EQ(pointer_of(GL_VERTEX_ARRAY_POINTER), colours.get_data().data());

	log.calls.clear();
	GL::VertexArray::unbind();
	// unbind switches off only the two arrays still enabled.
	EXPECT_EQ(log.calls, (Calls{ "glDisableClientState", "glDisableClientState" }));
	EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
	EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(VertexArrayGLTest, LegacyReapplyFromABufferCostsNothingUntilAChange)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	GL::VertexArray colours((GL::VERTEX3, GL::COLOR4_UBYTE));
	colours.use_buffer(&buffer);
	fill(colours, 3);
	colours.apply(true);
	// From a buffer the colour pointer is the offset 12, after the three position floats, and that
	// buffer is recorded as the colour array's source.
	EXPECT_EQ(pointer_of(GL_COLOR_ARRAY_POINTER), reinterpret_cast<void*>(12));
	EXPECT_EQ(GL::get_i(GL_COLOR_ARRAY_BUFFER_BINDING), static_cast<int>(buffer.get_id()));

	GLCallLog log;
	watch_array_calls(log);
	colours.apply(true);
	EXPECT_EQ(log.calls, Calls());

	// modify marks row 1 as changed; the reapply points both arrays again without switching any
	// on.
	colours.modify(1)[0] = 5;
	colours.apply(true);
	EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "glVertexPointer"), 1);
	EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "glColorPointer"), 1);
	EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "glEnableClientState"), 0);
}

TEST_F(VertexArrayGLTest, TextureUnitsAreSelectedAndPutBack)
{
	GL::VertexArray array((GL::VERTEX2, GL::TEXCOORD2, GL::TEXCOORD2, 1));
	fill(array, 2);
	GLCallLog log;
	watch_array_calls(log);
	array.apply(true);
	// Unit 0's coordinates need no unit switch; unit 1 is selected with glClientActiveTexture and
	// unit 0 is restored afterwards.
	EXPECT_EQ(log.calls, (Calls{ "glVertexPointer", "glEnableClientState",
		"glTexCoordPointer", "glEnableClientState",
		"glClientActiveTexture", "glTexCoordPointer", "glEnableClientState",
		"glClientActiveTexture" }));
	EXPECT_EQ(GL::get_i(GL_CLIENT_ACTIVE_TEXTURE), GL_TEXTURE0);
	// The test selects unit 1 itself to query its array, then puts unit 0 back.
	GL::glClientActiveTexture(GL_TEXTURE1);
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
	// Rows are 6 floats, and unit 1's coordinates follow the position and unit 0's, at float 4.
	EXPECT_EQ(pointer_of(GL_TEXTURE_COORD_ARRAY_POINTER), array.get_data().data() + 4);
	GL::glClientActiveTexture(GL_TEXTURE0);
}

TEST_F(VertexArrayGLTest, AttributesFromABuffer)
{
	GL::Buffer buffer(GL::ARRAY_BUFFER);
	GL::VertexArray array((GL::VERTEX3, GL::COLOR4_UBYTE));
	array.use_buffer(&buffer);
	fill(array, 3);
	array.apply(false);

	// Uploaded, pointed into the buffer, and ARRAY_BUFFER unbound again.
	const std::vector<float>& data = array.get_data();
	const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
	EXPECT_EQ(read_back(buffer), std::vector<unsigned char>(bytes, bytes + data.size() * sizeof(float)));
	// The upload leaves nothing bound to ARRAY_BUFFER, both in the Buffer's own record and in GL.
	EXPECT_EQ(GL::Buffer::current(GL::ARRAY_BUFFER), nullptr);
	EXPECT_EQ(Vyn::Test::gl_binding(GL::ARRAY_BUFFER), 0u);
	EXPECT_TRUE(attribute_enabled(0));
	EXPECT_TRUE(attribute_enabled(3));
	EXPECT_EQ(attribute_i(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<int>(buffer.get_id()));
	// The colour bytes go to attribute 3 as four normalized unsigned bytes, with the 16-byte row
	// stride.
	EXPECT_EQ(attribute_i(3, GL_VERTEX_ATTRIB_ARRAY_SIZE), 4);
	EXPECT_EQ(attribute_i(3, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_UNSIGNED_BYTE);
	EXPECT_TRUE(attribute_i(3, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED));
	EXPECT_EQ(attribute_i(3, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 16);

	GLCallLog log;
	watch_array_calls(log);
	array.apply(false);
	EXPECT_EQ(log.calls, Calls());

	// A change uploads again and points again, with no attribute switched.
	array.modify(2)[1] = 99;
	// Row 2 begins at byte 32 and float 1 is 4 bytes further on, where the 99 must now be after
	// the reapply.
	array.apply(false);
	float stored = 0;
	std::memcpy(&stored, read_back(buffer, 2 * 16 + 4, 4).data(), sizeof stored);
	EXPECT_EQ(stored, 99);
	const auto calls_of = [&log](const char* name) { return std::count(log.calls.begin(), log.calls.end(), name); };
	// Both attributes are pointed again after one partial upload, and no attribute is switched on
	// or off.
	EXPECT_EQ(calls_of("glVertexAttribPointer"), 2);
	EXPECT_EQ(calls_of("glBufferSubData") + calls_of("glNamedBufferSubData"), 1);
	EXPECT_EQ(calls_of("glEnableVertexAttribArray") + calls_of("glDisableVertexAttribArray"), 0);

	// Another mode first switches everything off in the old one.
	log.calls.clear();
	// Going to the legacy mode, the first two calls switch off the attributes the generic mode
	// enabled.
	array.apply(true);
	EXPECT_EQ(Calls(log.calls.begin(), log.calls.begin() + 2),
		(Calls{ "glDisableVertexAttribArray", "glDisableVertexAttribArray" }));
	EXPECT_FALSE(attribute_enabled(0));
	EXPECT_FALSE(attribute_enabled(3));
	EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
	GL::VertexArray::unbind();
}

TEST_F(VertexArrayGLTest, ApplyRefusals)
{
	GL::VertexArray empty{ GL::VertexFormat() };
	// An array with an empty format is refused.
	expect_error<GL::invalid_operation>([&empty]{ empty.apply(true); }, "VertexArray::apply");

	VYN_REQUIRE_GL_EXTENSION(GL::ARB_vertex_array_object);
	GL::VertexArray array(GL::VERTEX2);
	fill(array, 1);
	GL::Mesh mesh(GL::VERTEX2);
	mesh.bind();
	// With a mesh bound, applying the array is refused as well, and the array does not become
	// current.
	expect_error<GL::invalid_operation>([&array]{ array.apply(true); }, "VertexArray::apply");
	GL::Mesh::unbind();
	EXPECT_EQ(GL::VertexArray::current(), nullptr);
}

} // namespace
