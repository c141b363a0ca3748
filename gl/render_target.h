// An off-screen framebuffer with one texture or multisampled render buffer per output.
#pragma once

#include <memory>
#include <vector>

#include "core/non_copyable.h"
#include "gl/framebuffer.h"
#include "gl/render_target_format.h"
#include "gl/texture_filter.h"

namespace Vyn::GL {

class Renderbuffer;
class Texture2D;

/* Texture targets hold one single-level texture per output, NEAREST and
CLAMP_TO_EDGE; multisampled targets hold render buffers, which only a blit
reads.  The buffers are made whole at construction and never change. */
class RenderTarget: private NonCopyable
{
private:
	unsigned width;
	unsigned height;
	unsigned samples;
	RenderTargetFormat format;
	std::vector<std::unique_ptr<Texture2D>> textures;
	std::vector<std::unique_ptr<Renderbuffer>> renderbuffers;
	Framebuffer framebuffer;

public:
	/* A size of 0 counts as 1, so that a target divided down from a small
	image still has a texel.  Throws what the GL object layer throws for the
	storage (unsupported_extension, std::out_of_range for too many samples)
	and framebuffer_incomplete when the GL refuses the combination. */
	RenderTarget(unsigned width, unsigned height, const RenderTargetFormat& format);
	// 0 samples makes a texture target.
	RenderTarget(unsigned width, unsigned height, unsigned samples, const RenderTargetFormat& format);
	// Deletes the buffers, then the framebuffer (the system one is bound if it was current).
	~RenderTarget();

	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	unsigned get_samples() const { return samples; }
	const RenderTargetFormat& get_format() const { return format; }

	/* The texture of the first output of the code's kind.  Throws key_error
	for a kind the format lacks and invalid_operation
	"RenderTarget::get_target_texture" on a multisampled target. */
	const Texture2D& get_target_texture(RenderOutput output) const;
	// By position; std::out_of_range "RenderTarget::get_target_texture" past the last output.
	const Texture2D& get_target_texture(unsigned index) const;

	// Every texture's filter; nothing on a multisampled target.
	void set_texture_filter(TextureFilter filter);

	// Colour and depth of the other target's whole size, nearest; resolves a multisampled one.
	void blit_from(const RenderTarget& other);

	Framebuffer& get_framebuffer() { return framebuffer; }
	const Framebuffer& get_framebuffer() const { return framebuffer; }

private:
	void add_texture(RenderOutput output);
	void add_renderbuffer(RenderOutput output);
};

} // namespace Vyn::GL
