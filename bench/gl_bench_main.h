// The start of a GL benchmark program: Google Benchmark and the test harness's context.
#pragma once

#include <cstdio>

#include <benchmark/benchmark.h>

#include "tests/support/gl_session.h"

namespace Vyn::Bench {

// Initializes Google Benchmark and opens the harness's GL context; false (with
// the reason on stderr) when there is none.
inline bool start_gl_benchmarks(int& argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if(Test::shared_gl_session())
		return true;
	std::fprintf(stderr, "no GL context: %s\n", Test::gl_session_failure().c_str());
	return false;
}

inline int run_benchmarks()
{
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}

} // namespace Vyn::Bench
