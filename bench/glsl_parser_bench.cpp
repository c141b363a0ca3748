// Parsing 1 MiB of plain GLSL: ProgramParser beside glslang's front end (which also type-checks).
#include <algorithm>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include "gl/glsl/program_parser.h"
#include "strings/format.h"

using namespace Vyn;

namespace {

// Groups are appended until the text reaches this size, so the final text ends up slightly over 1
// MiB.
constexpr std::size_t target_size = 1<<20;

// One group of declarations; %d is replaced by the group's number.
const char* const group_text =
	"uniform mat4 model_matrix%d;\n"
	"uniform vec4 tint%d;\n"
	"in vec3 position%d;\n"
	"out vec4 color%d;\n"
	"const float scale%d = 0.75;\n"
	"\n"
	"float weigh%d(float x, vec3 v)\n"
	"{\n"
	"\tfloat s = 0.0;\n"
	"\tfor(int i = 0; i < 4; ++i)\n"
	"\t{\n"
	"\t\ts += x * float(i) + dot(v, vec3(0.5, 0.25, 0.125));\n"
	"\t\tif(s > 10.0 && x != 0.0)\n"
	"\t\t\ts = s - 10.0;\n"
	"\t\telse\n"
	"\t\t\ts *= scale%d;\n"
	"\t}\n"
	"\tvec4 p = model_matrix%d * vec4(v, 1.0);\n"
	"\treturn s + p.x * p.w - length(v.xy) / (1.0 + abs(x));\n"
	"}\n"
	"\n"
	"vec4 shade%d(vec3 n, vec3 l)\n"
	"{\n"
	"\tfloat d = max(dot(normalize(n), normalize(l)), 0.0);\n"
	"\tvec3 c = tint%d.rgb * d + vec3(0.1);\n"
	"\tint k = 3;\n"
	"\twhile(k > 0)\n"
	"\t{\n"
	"\t\tc = c * 0.5 + clamp(c, 0.0, 1.0) * 0.5;\n"
	"\t\tk--;\n"
	"\t}\n"
	"\treturn vec4(c, tint%d.a) * weigh%d(d, position%d);\n"
	"}\n"
	"\n";

const std::string& module_text()
{
	static const std::string text = [] {
		std::string t;
		// Each group gets its own number, so its declarations do not clash with those of earlier
		// groups.
		for(int group = 0; t.size()<target_size; ++group)
		{
			std::string chunk = group_text;
			const std::string number = format("%d", group);
			// Every "%d" is replaced with the number, which contains no '%', so the loop ends; in
			// group 12, "tint%d" becomes "tint12".
			for(std::string::size_type pos; (pos = chunk.find("%d"))!=std::string::npos; )
				chunk.replace(pos, 2, number);
			t += chunk;
		}
		// main is appended after all the groups and uses the declarations of group 0.
		return t+"void main()\n{\n\tgl_Position = vec4(position0, 1.0);\n\tcolor0 = shade0(position0, position0);\n}\n";
	}();
	return text;
}

bool is_word(char c)
{
	// '.' counts as a word character so that a number such as 0.125 is counted as one token.
	return (c>='a' && c<='z') || (c>='A' && c<='Z') || (c>='0' && c<='9') || c=='_' || c=='.';
}

// The text uses no comments, and only these operators of two characters.
std::size_t count_tokens(const std::string& text)
{
	static const std::string pairs[] = { "+=", "*=", "++", "--", "&&", "!=" };
	std::size_t count = 0;
	for(std::size_t i = 0; i<text.size(); )
	{
		const char c = text[i];
		// Whitespace separates tokens but is not counted.
		if(c==' ' || c=='\t' || c=='\n')
			++i;
		else if(is_word(c) && c!='.')
			for(++count; i<text.size() && is_word(text[i]) && !(text[i]=='.' && !(c>='0' && c<='9')); ++i) ;
		else
		{
			++count;
			// If the next two characters form a listed operator, they count as one token; near the
			// end of the text, substr returns a shorter string that matches nothing.
			i += (std::find(std::begin(pairs), std::end(pairs), text.substr(i, 2))!=std::end(pairs) ? 2 : 1);
		}
	}
	return count;
}

void set_counters(benchmark::State& state)
{
	// Tokens are counted once, outside any timing, and reused by both benchmarks.
	static const std::size_t tokens = count_tokens(module_text());
	// Bytes processed is the iteration count times the text size; the tokens counter is a rate per
	// second over the same iterations.
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()*module_text().size()));
	state.counters["tokens"] = benchmark::Counter(static_cast<double>(state.iterations()*tokens), benchmark::Counter::kIsRate);
}

void BM_ProgramParser(benchmark::State& state)
{
	const std::string& text = module_text();
	for(auto _: state)
	{
		GL::ProgramParser parser;
		// A new parser is made for each iteration; using the size of the parsed body keeps the
		// parse from being dropped.
		benchmark::DoNotOptimize(parser.parse(text, "bench.glsl")->shared.content.body.size());
	}
	set_counters(state);
}
BENCHMARK(BM_ProgramParser)->Unit(benchmark::kMillisecond);

void BM_Glslang(benchmark::State& state)
{
	const std::string& text = module_text();
	// Process setup and teardown sit outside the timed loop.
	glslang::InitializeProcess();
	for(auto _: state)
	{
		glslang::TShader shader(EShLangVertex);
		const char* strings[] = { text.c_str() };
		const int lengths[] = { static_cast<int>(text.size()) };
		shader.setStringsWithLengths(strings, lengths, 1);
		// This parses as version 330 without forward compatibility; on the first failure the info
		// log is reported and the loop stops.
		if(!shader.parse(GetDefaultResources(), 330, false, EShMsgDefault))
		{
			state.SkipWithError(shader.getInfoLog());
			break;
		}
	}
	glslang::FinalizeProcess();
	set_counters(state);
}
BENCHMARK(BM_Glslang)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
