/*
 * Gives each known incomplete status a short phrase for TextConverter and prints any other value,
 * complete included, in hexadecimal through format; status_text returns null to choose the
 * fallback.
 */
#include "gl/framebuffer_status.h"

#include "strings/format.h"

namespace Vyn::GL {

namespace {

const char* status_text(FramebufferStatus status)
{
	switch(status)
	{
	case FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "incomplete attachment";
	case FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "missing attachment";
	case FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "mismatched attachment dimensions";
	case FRAMEBUFFER_INCOMPLETE_FORMATS: return "mismatched attachment formats";
	case FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "missing draw buffer attachment";
	case FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "missing read buffer attachment";
	case FRAMEBUFFER_UNSUPPORTED: return "unsupported";
	case FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "mismatched attachment sample counts";
	case FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS: return "mismatched attachment layering";
	case FRAMEBUFFER_INCOMPLETE_LAYER_COUNT: return "mismatched attachment layer counts";
	// Also reached by FRAMEBUFFER_COMPLETE and by values a driver returns outside the enum.
	default: return nullptr;
	}
}

} // namespace

void operator<<(TextConverter& conv, FramebufferStatus status)
{
	if(const char* text = status_text(status))
		conv.result(text);
	else
		conv.result(format("%#x", static_cast<unsigned>(status)));
}

} // namespace Vyn::GL
