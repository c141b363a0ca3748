// The points of a framebuffer that images attach to.
#pragma once

namespace Vyn::GL {

// Values are the GL enums; colour point n is COLOR_ATTACHMENT0 + n. Only the
// first four colour points take part in the draw buffers.
enum FramebufferAttachment: unsigned
{
	COLOR_ATTACHMENT0 = 0x8CE0,
	COLOR_ATTACHMENT1 = 0x8CE1,
	COLOR_ATTACHMENT2 = 0x8CE2,
	COLOR_ATTACHMENT3 = 0x8CE3,
	DEPTH_ATTACHMENT = 0x8D00
};

} // namespace Vyn::GL
