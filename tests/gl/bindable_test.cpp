/*
 * Checks the binding record through FakeProgram. A bind of the object already current, and an
 * unbind with nothing bound, add no call. Destroying the current object unbinds it, while
 * destroying an idle one records nothing.
 */
#include "gl/bindable.h"

#include <gtest/gtest.h>

#include "tests/gl/fake_bindables.h"

namespace GLTest {
namespace {

using BindableTest = BindingTest;

TEST_F(BindableTest, BindingTheBoundObjectCostsNothing)
{
	const FakeProgram first(1), second(2);
	first.bind();
	first.bind();
	EXPECT_EQ(FakeProgram::current(), &first);
	second.bind();
	FakeProgram::unbind();
	FakeProgram::unbind();
	EXPECT_EQ(FakeProgram::current(), nullptr);
	EXPECT_EQ(take_calls(), (Calls{ "use 1", "use 2", "use 0" }));
}

TEST_F(BindableTest, DestroyingTheBoundObjectUnbinds)
{
	{
		const FakeProgram bound(1);
		bound.bind();
		{
			const FakeProgram other(2);
		}
		EXPECT_EQ(take_calls(), Calls{ "use 1" });
	}
	EXPECT_EQ(take_calls(), Calls{ "use 0" });
	EXPECT_EQ(FakeProgram::current(), nullptr);
}

} // namespace
} // namespace GLTest
