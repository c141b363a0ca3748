// The texts of framebuffer statuses and of framebuffer_incomplete.
#include "gl/framebuffer_status.h"

#include <gtest/gtest.h>

#include "gl/framebuffer_incomplete.h"

namespace {

namespace GL = Vyn::GL;

struct StatusText
{
	unsigned status;
	const char* text;
};

// Each status paired with its expected text; values without a text of their own are expected as
// "0x" and lowercase hexadecimal digits, so the last three entries check that fallback.
const StatusText status_texts[] = {
	{ 0x8CD6, "incomplete attachment" },
	{ 0x8CD7, "missing attachment" },
	{ 0x8CD9, "mismatched attachment dimensions" },
	{ 0x8CDA, "mismatched attachment formats" },
	{ 0x8CDB, "missing draw buffer attachment" },
	{ 0x8CDC, "missing read buffer attachment" },
	{ 0x8CDD, "unsupported" },
	{ 0x8D56, "mismatched attachment sample counts" },
	{ 0x8DA8, "mismatched attachment layering" },
	{ 0x8DA9, "mismatched attachment layer counts" },
	// Values without a text of their own.
	{ 0x8219, "0x8219" },
	{ 0x8CD5, "0x8cd5" },
	{ 0x8CD8, "0x8cd8" } };

TEST(FramebufferStatusTest, TextsOfEveryStatus)
{
	for(const StatusText& entry: status_texts)
	{
		// The trace adds the status to any failure message, which the loop would not otherwise
		// show.
		SCOPED_TRACE(entry.status);
		Vyn::TextConverter conv;
		conv << GL::FramebufferStatus(entry.status);
		EXPECT_EQ(conv.get(), entry.text);
		// The exception built from the same status must carry the same text as the converter, so
		// one table checks both.
		EXPECT_STREQ(GL::framebuffer_incomplete(GL::FramebufferStatus(entry.status)).what(), entry.text);
	}
}

} // namespace
