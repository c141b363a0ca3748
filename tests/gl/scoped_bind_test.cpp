/*
 * Checks that ScopedBind binds an object for the length of a scope and unbinds on leaving it,
 * including when an exception leaves the scope. The checks read the call log that the fake
 * bindables record, along with each fake's notion of what is current. take_calls returns and
 * empties the log, so each expectation sees only the calls made since the previous take.
 */
#include "gl/scoped_bind.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/gl/fake_bindables.h"

namespace GLTest {
namespace {

using Vyn::GL::ScopedBind;
using ScopedBindTest = BindingTest;

TEST_F(ScopedBindTest, UnbindsAtScopeEnd)
{
	const FakeProgram first(1), second(2);
	first.bind();
	{
		// Leaving the scope binds 0 rather than restoring the program that was bound before.
		ScopedBind<FakeProgram> scope(&second);
	}
	EXPECT_EQ(FakeProgram::current(), nullptr);
	EXPECT_EQ(take_calls(), (Calls{ "use 1", "use 2", "use 0" }));
}

TEST_F(ScopedBindTest, NullUnbindsAtOnce)
{
	const FakeBuffer vertices(1);
	vertices.bind_to(ARRAY);
	{
		// A null target unbinds immediately, and leaving the scope issues no further call, so a
		// binding made inside the scope survives it.
		ScopedBind<FakeBuffer> scope(nullptr, ARRAY);
		EXPECT_EQ(take_calls(), (Calls{ "buffer 1 1", "buffer 1 0" }));
		vertices.bind_to(ARRAY);
	}
	EXPECT_EQ(FakeBuffer::current(ARRAY), &vertices);
	EXPECT_EQ(take_calls(), Calls{ "buffer 1 1" });
}

TEST_F(ScopedBindTest, UnbindsWhenLeftByAnException)
{
	const FakeProgram first(1);
	try
	{
		ScopedBind<FakeProgram> scope(&first);
		throw std::runtime_error("step");
	}
	catch(const std::runtime_error&)
	{ }
	EXPECT_EQ(FakeProgram::current(), nullptr);
	EXPECT_EQ(take_calls(), (Calls{ "use 1", "use 0" }));
}

} // namespace
} // namespace GLTest
