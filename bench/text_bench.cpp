// Text::set_text of 1,000 characters against a plain loop that writes the
// same quads (texture coordinate and position per vertex, four per glyph) into
// a vector; on the GL test harness's private Xvfb, since the text's mesh and
// object need a context.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "gl/font.h"
#include "gl/text.h"
#include "strings/codec/utf8.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;

constexpr unsigned char_count = 1000;

// Glyphs for the 95 printable ASCII characters, no kerning.
void fill_font(GL::Font& font)
{
	for(unsigned code=32; code<127; ++code)
	{
		GL::Font::Glyph glyph;
		glyph.code = code;
		glyph.x1 = (code%16)/16.0f;
		glyph.y1 = (code/16)/8.0f;
		glyph.x2 = glyph.x1+1/16.0f;
		glyph.y2 = glyph.y1+1/8.0f;
		glyph.w = 0.5f;
		glyph.h = 1.0f;
		glyph.off_x = 0.05f;
		glyph.advance = 0.6f;
		font.add_glyph(glyph);
	}
}

std::string sample_text()
{
	const std::string words = "The quick brown fox jumps over the lazy dog. ";
	std::string text;
	while(text.size()<char_count)
		text += words;
	text.resize(char_count);
	return text;
}

void text_set_text(benchmark::State& state)
{
	GL::Font font;
	fill_font(font);
	GL::Text text(font);
	text.set_alignment(GL::Text::ALIGN_CENTER, GL::Text::ALIGN_BASELINE);
	const std::string str = sample_text();
	Vyn::StringCodec::Utf8::Decoder decoder;
	for(auto _: state)
	{
		text.set_text(str, decoder);
		benchmark::DoNotOptimize(text.get_width());
	}
	state.SetItemsProcessed(state.iterations()*char_count);
}
BENCHMARK(text_set_text)->Unit(benchmark::kMicrosecond);

// The same glyphs in a table by byte, the same vertices, triangle strips joined by restart indices.
void plain_quad_loop(benchmark::State& state)
{
	struct Glyph { float x1, y1, x2, y2, w, h, off_x, off_y, advance; };
	std::array<Glyph, 128> glyphs { };
	for(unsigned code=32; code<127; ++code)
		glyphs[code] = { (code%16)/16.0f, (code/16)/8.0f, (code%16)/16.0f+1/16.0f, (code/16)/8.0f+1/8.0f,
			0.5f, 1.0f, 0.05f, 0.0f, 0.6f };
	const std::string str = sample_text();
	std::vector<float> vertices;
	std::vector<unsigned short> indices;
	for(auto _: state)
	{
		vertices.clear();
		indices.clear();
		float width = 0.0f;
		for(unsigned char c: str)
			width += glyphs[c].advance;
		float pen = -0.5f*width;
		unsigned short next = 0;
		for(unsigned char c: str)
		{
			const Glyph& g = glyphs[c];
			const float quad[16] = {
				g.x1, g.y2, pen+g.off_x, g.off_y+g.h,
				g.x1, g.y1, pen+g.off_x, g.off_y,
				g.x2, g.y2, pen+g.off_x+g.w, g.off_y+g.h,
				g.x2, g.y1, pen+g.off_x+g.w, g.off_y };
			vertices.insert(vertices.end(), quad, quad+16);
			if(next)
				indices.push_back(0xFFFF);
			for(unsigned i=0; i<4; ++i)
				indices.push_back(next++);
			pen += g.advance;
		}
		benchmark::DoNotOptimize(vertices.data());
		benchmark::DoNotOptimize(indices.data());
	}
	state.SetItemsProcessed(state.iterations()*char_count);
}
BENCHMARK(plain_quad_loop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	return Vyn::Bench::run_benchmarks();
}
