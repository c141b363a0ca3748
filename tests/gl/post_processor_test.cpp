/*
 * Checks that PostProcessor::Template starts with size divisor 1, and that its Loader accepts a
 * positive value but rejects 0 and -2 with an error naming the loader keyword, leaving the
 * previous value.
 */
#include <gtest/gtest.h>

#include "animation/load_text.h"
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

} // namespace
