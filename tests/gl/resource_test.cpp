/*
 * Checks that a resource handed from one manager to another leaves the first, whose observer hears
 * of the removal and which no longer finds it; the second manager loads it on first use, and
 * detaching it from every manager leaves it loaded with no data counted in the second.
 */
#include "gl/resource.h"

#include <gtest/gtest.h>

#include "core/key_error.h"
#include "fake_resource.h"

namespace Vyn::GL {
namespace {

using namespace Testing;

TEST(ResourceTest, BindingMovesBetweenManagers)
{
	FakeFiles files;
	files.add("a");
	ResourceManager first, second;
	// Loads run on the calling thread, so the note_use below has loaded the resource by the time
	// it returns.
	second.set_async_loads(false);
	RecordingObserver observer;
	FakeResource resource("a", "m");
	EXPECT_TRUE(resource.is_loaded());

	resource.set_manager(&first);
	first.watch_resource(&resource, &observer);
	EXPECT_EQ(resource.get_manager(), &first);
	EXPECT_FALSE(resource.is_loaded());

	resource.set_manager(&second);
	EXPECT_EQ(observer.events, std::vector<std::string>{"removed a"});
	EXPECT_THROW(first.find_entry(&resource), key_error);
	second.set_location(&resource, files.collection, "a");
	second.note_use(&resource);
	EXPECT_TRUE(resource.is_loaded());
	EXPECT_FALSE(first.is_resource_loaded(&resource));

	resource.set_manager(nullptr);
	EXPECT_EQ(resource.get_manager(), nullptr);
	EXPECT_TRUE(resource.is_loaded());
	EXPECT_EQ(second.get_total_data_size(), 0u);
}

} // namespace
} // namespace Vyn::GL
