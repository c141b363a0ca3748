// Blend states: an equation and two factors applied while the state is bound.
#pragma once

#include "gl/bindable.h"
#include "gl/blend_factor.h"

namespace Vyn {
namespace GL {

// The values are the GL enums; no text form.
enum BlendEquation
{
	ADD = 0x8006,
	MIN = 0x8007,
	MAX = 0x8008,
	SUBTRACT = 0x800A,
	REVERSE_SUBTRACT = 0x800B
};

// Immutable. Binding enables blending with the state's settings; unbinding,
// or destroying the current state, disables it.
class Blend: public Bindable<Blend>
{
private:
	BlendEquation eq = ADD;
	BlendFactor src_factor = ONE;
	BlendFactor dst_factor = ZERO;

public:
	// ADD, ONE, ZERO.
	Blend() = default;
	Blend(BlendFactor source, BlendFactor destination);
	// MIN and MAX need GL_EXT_blend_minmax, SUBTRACT and REVERSE_SUBTRACT
	// GL_EXT_blend_subtract; throws unsupported_extension without them.
	Blend(BlendEquation equation, BlendFactor source, BlendFactor destination);

	BlendEquation get_equation() const { return eq; }
	BlendFactor get_source_factor() const { return src_factor; }
	BlendFactor get_destination_factor() const { return dst_factor; }

	// Nothing when current; else glEnable(GL_BLEND), glBlendEquation (only
	// with GL_EXT_blend_minmax, which provides it) and glBlendFunc.
	void bind() const;
	// glDisable(GL_BLEND) when a blend state is current.
	static void unbind();

	// Shared states, made on first use: ADD with SRC_ALPHA, ONE_MINUS_SRC_ALPHA;
	// ONE, ONE; and SRC_ALPHA, ONE.
	static const Blend& alpha();
	static const Blend& additive();
	static const Blend& additive_alpha();
};

} // namespace GL
} // namespace Vyn
