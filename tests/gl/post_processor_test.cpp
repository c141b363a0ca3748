#include <gtest/gtest.h>

#include <vector>

#include "animation/load_text.h"
#include "gl/mesh.h"
#include "gl/post_processor.h"

namespace {

namespace GL = Vyn::GL;
using GL::Testing::load_error;
using GL::Testing::load_text;

struct PlainTemplate: GL::PostProcessor::Template
{
	GL::PostProcessor* create(unsigned, unsigned) const override { return new GL::PostProcessor; }
};

TEST(PostProcessor, TemplatesReadTheirSizeDivisor)
{
	PlainTemplate tmpl;
	EXPECT_EQ(tmpl.size_divisor, 1u);
	GL::PostProcessor::Template::Loader loader(tmpl);
	load_text(loader, "size_divisor 2;");
	EXPECT_EQ(tmpl.size_divisor, 2u);
	for(const char* text: { "size_divisor 0;", "size_divisor -2;" })
	{
		EXPECT_NE(load_error(loader, text).find("PostProcessor::Template::Loader::size_divisor"), std::string::npos) << text;
		EXPECT_EQ(tmpl.size_divisor, 2u);
	}
}

TEST(PostProcessor, TheFullscreenQuadIsOneSharedStripOverClipSpace)
{
	const GL::Mesh& quad = GL::PostProcessor::get_fullscreen_quad();
	EXPECT_EQ(&quad, &GL::PostProcessor::get_fullscreen_quad());
	const GL::VertexArray& vertices = quad.get_vertices();
	ASSERT_EQ(vertices.get_stride(), 2u);
	EXPECT_EQ(vertices.get_data(), (std::vector<float>{ -1, 1, -1, -1, 1, 1, 1, -1 }));
	ASSERT_EQ(quad.get_batches().size(), 1u);
	const GL::Batch& strip = quad.get_batches()[0];
	EXPECT_EQ(strip.get_type(), GL::TRIANGLE_STRIP);
	ASSERT_EQ(strip.size(), 4u);
	for(unsigned i = 0; i < 4; ++i)
		EXPECT_EQ(strip.get_index(i), i);
}

} // namespace
