// The completeness of a framebuffer as glCheckFramebufferStatus reports it,
// with a readable text for each value.
#pragma once

#include "strings/text_converter.h"

namespace Vyn::GL {

// Values are the GL enums; any other value a driver returns passes too.
enum FramebufferStatus: unsigned
{
	FRAMEBUFFER_COMPLETE = 0x8CD5,
	FRAMEBUFFER_INCOMPLETE_ATTACHMENT = 0x8CD6,
	FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT = 0x8CD7,
	FRAMEBUFFER_INCOMPLETE_DIMENSIONS = 0x8CD9,
	FRAMEBUFFER_INCOMPLETE_FORMATS = 0x8CDA,
	FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER = 0x8CDB,
	FRAMEBUFFER_INCOMPLETE_READ_BUFFER = 0x8CDC,
	FRAMEBUFFER_UNSUPPORTED = 0x8CDD,
	FRAMEBUFFER_INCOMPLETE_MULTISAMPLE = 0x8D56,
	FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS = 0x8DA8,
	FRAMEBUFFER_INCOMPLETE_LAYER_COUNT = 0x8DA9
};

// The text of an incomplete status ("missing attachment"); another value as
// lower-case hexadecimal with a 0x prefix.
void operator<<(TextConverter& conv, FramebufferStatus status);

} // namespace Vyn::GL
