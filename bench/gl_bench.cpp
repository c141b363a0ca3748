// On a context of Mesa's software renderer behind a private Xvfb: a tracked
// bind of the bound buffer against the glBindBuffer it saves, and the
// extension-name test against a hash-set lookup of the same names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "gl/bindable.h"
#include "gl/detail/extension_table.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "tests/support/gl_session.h"
#include "bench/gl_bench_main.h"

namespace {

namespace GL = Vyn::GL;

class TrackedBuffer: public GL::Bindable<TrackedBuffer>
{
public:
	explicit TrackedBuffer(unsigned id_): id(id_) { }

	void bind() const
	{
		if(set_current(this))
			GL::glBindBuffer(GL_ARRAY_BUFFER, id);
	}

	static void unbind()
	{
		if(set_current(nullptr))
			GL::glBindBuffer(GL_ARRAY_BUFFER, 0);
	}

private:
	unsigned id;
};

unsigned make_buffer()
{
	GL::ExtensionRequirement buffers(GL::ARB_vertex_buffer_object);
	unsigned id = 0;
	GL::glGenBuffers(1, &id);
	return id;
}

void tracked_redundant_bind(benchmark::State& state)
{
	const TrackedBuffer buffer(make_buffer());
	buffer.bind();
	for(auto _: state)
	{
		buffer.bind();
		benchmark::ClobberMemory();
	}
	TrackedBuffer::unbind();
}
BENCHMARK(tracked_redundant_bind);

void gl_bind_buffer(benchmark::State& state)
{
	const unsigned id = make_buffer();
	for(auto _: state)
	{
		GL::glBindBuffer(GL_ARRAY_BUFFER, id);
		benchmark::ClobberMemory();
	}
	GL::glBindBuffer(GL_ARRAY_BUFFER, 0);
}
BENCHMARK(gl_bind_buffer);

// What the extension table asks for: every row's name and every name its
// clauses test, present or not.
std::vector<std::string> asked_names()
{
	std::vector<std::string> names;
	for(const GL::Detail::ExtensionRow& row: GL::Detail::extension_rows())
	{
		names.push_back(row.extension->get_name());
		for(unsigned i = 0; i<row.clause_count; ++i)
			for(unsigned j = 0; j<row.clauses[i].test_count; ++j)
				if(const char* name = row.clauses[i].tests[j].extension)
					names.push_back(name);
	}
	return names;
}

void is_supported(benchmark::State& state)
{
	const std::vector<std::string> names = asked_names();
	std::size_t i = 0;
	for(auto _: state)
	{
		benchmark::DoNotOptimize(GL::is_supported(names[i]));
		i = (i+1==names.size() ? 0 : i+1);
	}
}
BENCHMARK(is_supported);

void unordered_set_lookup(benchmark::State& state)
{
	const std::vector<std::string> names = asked_names();
	std::unordered_set<std::string> listed;
	for(const std::string& name: names)
		if(GL::is_supported(name))
			listed.insert(name);
	std::size_t i = 0;
	for(auto _: state)
	{
		benchmark::DoNotOptimize(listed.count(names[i]));
		i = (i+1==names.size() ? 0 : i+1);
	}
}
BENCHMARK(unordered_set_lookup);

} // namespace

int main(int argc, char** argv)
{
	if(!Vyn::Bench::start_gl_benchmarks(argc, argv))
		return 1;
	return Vyn::Bench::run_benchmarks();
}
