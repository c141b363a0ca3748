// What an OpenGL context is asked to offer.
#pragma once

namespace Vyn::Graphics {

struct GLOptions
{
	struct Version
	{
		unsigned major = 0;
		unsigned minor = 0;
	};

	bool alpha = false;
	bool stencil = false;
	bool doublebuffer = true;
	// Named in the failure text only; not used for creation.
	unsigned multisample = 0;
	bool forward_compatible = false;
	// Major 0: any version.
	Version gl_version;
};

} // namespace Vyn::Graphics
