// The main of the GL test binaries: a run that found no GL environment outside
// CI ends with 77, which CTest reports as skipped; a case that skips for a
// missing extension leaves the run passed.
#include <gtest/gtest.h>

#include "tests/support/gl_test.h"

int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	const int result = RUN_ALL_TESTS();
	const bool no_environment = !Vyn::Test::gl_session_failure().empty();
	if(result==0 && no_environment && !Vyn::Test::running_in_ci())
		return 77;
	return result;
}
