/*
 * Checks DefaultBindable through FakeStore, whose binds are recorded as calls that take_calls
 * returns. When nothing is bound, current() reads as the shared default object. Unbinding or
 * destroying the bound object re-applies the default's state once. Destroying the default object
 * at program exit only forgets the recorded binding.
 */
#include "gl/default_bindable.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/gl/fake_bindables.h"

namespace GLTest {
namespace {

using DefaultBindableTest = BindingTest;

TEST_F(DefaultBindableTest, NothingBoundReadsAsTheDefaultObject)
{
	EXPECT_EQ(FakeStore::current(), &FakeStore::default_object());
	FakeStore::unbind();
	FakeStore::default_object().bind();
	// Unbinding or binding the default while it is current records no call.
	EXPECT_TRUE(take_calls().empty());
}

TEST_F(DefaultBindableTest, UnbindAppliesTheDefaultAgain)
{
	const FakeStore packed(1);
	packed.bind();
	FakeStore::unbind();
	// The second unbind records nothing because the default is already current.
	FakeStore::unbind();
	EXPECT_EQ(FakeStore::current(), &FakeStore::default_object());
	EXPECT_EQ(take_calls(), (Calls{ "alignment 1", "alignment 4" }));
}

TEST_F(DefaultBindableTest, DestroyingTheBoundObjectBindsTheDefault)
{
	{
		const FakeStore packed(1);
		packed.bind();
		{
			// Destroying an object that was never bound records nothing.
			const FakeStore other(2);
		}
	}
	EXPECT_EQ(take_calls(), (Calls{ "alignment 1", "alignment 4" }));
	EXPECT_EQ(FakeStore::current(), &FakeStore::default_object());
}

// Runs after the default object's destruction, which was registered later.
void report_at_exit()
{
	// set_current(nullptr) reports whether a binding was still recorded when the exit handlers
	// ran.
	const bool still_recorded = FakeStore::set_current(nullptr);
	std::fprintf(stderr, "calls %zu, %s\n", gl_calls.size(), still_recorded ? "still recorded" : "forgotten");
}

TEST(DefaultBindableExit, DefaultObjectDestroyedAtExitOnlyForgetsTheBinding)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child must print no calls, since gl_calls was cleared before exit, and a forgotten
	// binding.
	EXPECT_EXIT(
		{
			std::atexit(report_at_exit);
			const FakeStore packed(1);
			packed.bind();
			FakeStore::unbind();
			gl_calls.clear();
			std::exit(0);
		},
		testing::ExitedWithCode(0), "calls 0, forgotten");
}

} // namespace
} // namespace GLTest
