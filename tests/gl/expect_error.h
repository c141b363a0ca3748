// Test helper: an operation must throw E with exactly the message.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace Vyn::Test {

template<typename E, typename F>
void expect_error(F operation, const std::string& message)
{
	try
	{
		operation();
		ADD_FAILURE() << "no exception, expected " << message;
	}
	catch(const E& error)
	{
		EXPECT_EQ(error.what(), message);
	}
}

} // namespace Vyn::Test
