/*
 * Builds the exception's message by passing the status through the TextConverter operator of
 * framebuffer_status.
 */
#include "gl/framebuffer_incomplete.h"

namespace Vyn::GL {

namespace {

std::string status_message(FramebufferStatus status)
{
	TextConverter conv;
	conv << status;
	return conv.get();
}

} // namespace

framebuffer_incomplete::framebuffer_incomplete(FramebufferStatus status):
	std::runtime_error(status_message(status))
{ }

} // namespace Vyn::GL
