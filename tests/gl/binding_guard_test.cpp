/*
 * Tests BindingGuard over the fake bindables. Each test sets a starting binding and opens a guard
 * in a scope, then checks what is current after the scope and which calls take_calls returns. The
 * cases cover guarding the bound object, another object or null, nesting, leaving by an exception,
 * a bind that throws, a type with a default object, and a buffer type whose targets are kept
 * apart.
 */
#include "gl/binding_guard.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/gl/fake_bindables.h"

namespace GLTest {
namespace {

using Vyn::GL::BindingGuard;
using BindingGuardTest = BindingTest;

TEST_F(BindingGuardTest, RestoresWhatWasBound)
{
	const FakeProgram first(1), second(2);
	// Each case lists only the calls the guard makes. Guarding the object already current, or null
	// when nothing is bound, records none.
	const struct { const char* label; const FakeProgram* before; const FakeProgram* guarded; Calls calls; } cases[] = {
		{ "the bound object", &first, &first, { } },
		{ "another object", &first, &second, { "use 2", "use 1" } },
		{ "nothing bound", nullptr, &second, { "use 2", "use 0" } },
		{ "null", &first, nullptr, { "use 0", "use 1" } },
		{ "null with nothing bound", nullptr, nullptr, { } } };
	for(const auto& c: cases)
	{
		SCOPED_TRACE(c.label);
		if(c.before)
			c.before->bind();
		else
			FakeProgram::unbind();
		// Drops the calls made to set up the case, so only the guard's own calls are compared.
		gl_calls.clear();
		{
			BindingGuard<FakeProgram> guard(c.guarded);
			EXPECT_EQ(FakeProgram::current(), c.guarded);
		}
		EXPECT_EQ(FakeProgram::current(), c.before);
		EXPECT_EQ(take_calls(), c.calls);
	}
}

TEST_F(BindingGuardTest, NestedGuardsRestoreInnermostFirst)
{
	const FakeProgram first(1), second(2), third(3);
	first.bind();
	{
		BindingGuard<FakeProgram> outer(&second);
		{
			BindingGuard<FakeProgram> inner(&third);
		}
		EXPECT_EQ(FakeProgram::current(), &second);
	}
	EXPECT_EQ(take_calls(), (Calls{ "use 1", "use 2", "use 3", "use 2", "use 1" }));
}

TEST_F(BindingGuardTest, GuardOfTheBoundObjectLeavesLaterChanges)
{
	const FakeProgram first(1), second(2);
	first.bind();
	{
		// The guard found its object already current, so on exit it leaves the later bind of
		// second in place rather than going back to first.
		BindingGuard<FakeProgram> guard(&first);
		second.bind();
	}
	EXPECT_EQ(FakeProgram::current(), &second);
}

TEST_F(BindingGuardTest, RestoresWhenLeftByAnException)
{
	const FakeProgram first(1), second(2);
	first.bind();
	try
	{
		BindingGuard<FakeProgram> guard(&second);
		throw std::runtime_error("step");
	}
	catch(const std::runtime_error&)
	{ }
	EXPECT_EQ(FakeProgram::current(), &first);
}

TEST_F(BindingGuardTest, FailedBindLeavesNothingToRestore)
{
	const FakeProgram first(1), failing(2, true);
	first.bind();
	// The bind throws inside the guard's constructor, so no destructor runs and the setup bind is
	// the only call recorded.
	EXPECT_THROW(BindingGuard<FakeProgram>{ &failing }, std::runtime_error);
	EXPECT_EQ(FakeProgram::current(), &first);
	EXPECT_EQ(take_calls(), Calls{ "use 1" });
}

TEST_F(BindingGuardTest, DefaultBindableRecordsAndRestoresTheDefault)
{
	const FakeStore packed(1);
	{
		BindingGuard<FakeStore> guard(&packed);
		EXPECT_EQ(take_calls(), Calls{ "alignment 1" });
	}
	EXPECT_EQ(FakeStore::current(), &FakeStore::default_object());
	EXPECT_EQ(take_calls(), Calls{ "alignment 4" });
}

TEST_F(BindingGuardTest, TargetsAreGuardedApart)
{
	const FakeBuffer vertices(1), indices(2), other(3);
	vertices.bind_to(ARRAY);
	indices.bind_to(ELEMENTS);
	{
		BindingGuard<FakeBuffer> guard(&other, ELEMENTS);
		EXPECT_EQ(FakeBuffer::current(ARRAY), &vertices);
	}
	EXPECT_EQ(FakeBuffer::current(ELEMENTS), &indices);
	EXPECT_EQ(take_calls(), (Calls{ "buffer 1 1", "buffer 2 2", "buffer 2 3", "buffer 2 2" }));
}

} // namespace
} // namespace GLTest
