// One sample of an animation.
#pragma once

namespace Vyn::GL {

// So far only the animated uniform value that curves write.
class KeyFrame
{
public:
	// A float uniform of one to four components; those past size are 0.
	struct AnimatedUniform
	{
		unsigned size;
		float values[4];

		AnimatedUniform(unsigned s, float v0, float v1, float v2, float v3):
			size(s),
			values{ v0, v1, v2, v3 }
		{ }
	};
};

} // namespace Vyn::GL
