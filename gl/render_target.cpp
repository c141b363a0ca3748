/*
 * Builds an off-screen target from a format. Each output gets a texture, or with samples a
 * multisampled render buffer, sized to the target and attached at the output's attachment point;
 * the framebuffer must then be complete. Buffers are stored in the format's order, so a position
 * in the format indexes them.
 */
#include "gl/render_target.h"

#include <algorithm>
#include <stdexcept>

#include <GL/gl.h>

#include "core/key_error.h"
#include "gl/invalid_operation.h"
#include "gl/renderbuffer.h"
#include "gl/texture_2d.h"

namespace Vyn::GL {

RenderTarget::RenderTarget(unsigned w, unsigned h, const RenderTargetFormat& f):
	RenderTarget(w, h, 0, f)
{ }

RenderTarget::RenderTarget(unsigned w, unsigned h, unsigned s, const RenderTargetFormat& f):
	width(std::max(w, 1u)),
	height(std::max(h, 1u)),
	samples(s),
	format(f)
{
	for(RenderOutput output: format)
	{
		if(samples)
			add_renderbuffer(output);
		else
			add_texture(output);
	}
	framebuffer.require_complete();
}

RenderTarget::~RenderTarget()
{
	// Members are destroyed in reverse order of declaration, which would delete the framebuffer
	// first; clearing here deletes the buffers before it.
	textures.clear();
	renderbuffers.clear();
}

void RenderTarget::add_texture(RenderOutput output)
{
	textures.push_back(std::make_unique<Texture2D>());
	Texture2D& texture = *textures.back();
	texture.storage(get_output_pixelformat(output), width, height, 1);
	// Only level 0 is allocated, matching the single-level storage.
	texture.allocate(0);
	texture.set_filter(NEAREST);
	texture.set_wrap(CLAMP_TO_EDGE);
	framebuffer.attach(static_cast<FramebufferAttachment>(get_output_attachment(output)), texture, 0);
}

void RenderTarget::add_renderbuffer(RenderOutput output)
{
	renderbuffers.push_back(std::make_unique<Renderbuffer>());
	Renderbuffer& renderbuffer = *renderbuffers.back();
	renderbuffer.storage_multisample(samples, get_output_pixelformat(output), width, height);
	framebuffer.attach(static_cast<FramebufferAttachment>(get_output_attachment(output)), renderbuffer);
}

const Texture2D& RenderTarget::get_target_texture(RenderOutput output) const
{
	// The lookup is by kind alone, so RENDER_COLOR finds an output stored as (RENDER_COLOR,
	// RGB16F).
	const int index = format.index(output);
	if(index < 0)
		throw key_error(output);
	return get_target_texture(static_cast<unsigned>(index));
}

const Texture2D& RenderTarget::get_target_texture(unsigned index) const
{
	if(index >= format.size())
		throw std::out_of_range("RenderTarget::get_target_texture");
	// A multisampled target has no textures, so this check comes before any indexing.
	if(samples)
		throw invalid_operation("RenderTarget::get_target_texture");
	return *textures[index];
}

void RenderTarget::set_texture_filter(TextureFilter filter)
{
	for(const std::unique_ptr<Texture2D>& texture: textures)
		texture->set_filter(filter);
}

void RenderTarget::blit_from(const RenderTarget& other)
{
	framebuffer.blit_from(other.framebuffer, GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT, false);
}

} // namespace Vyn::GL
