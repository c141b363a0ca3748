// The base of full-screen image operations chained after a pipeline's passes.
#pragma once

#include "datafile/object_loader.h"

namespace Vyn::GL {

class Mesh;
class Renderer;
class Texture2D;
class VertexShader;

/* Draws the processed image of the colour and depth textures into the bound
framebuffer, normally as one full-screen quad. */
class PostProcessor
{
public:
	class Template;

	virtual ~PostProcessor() = default;

	// Does nothing unless overridden.
	virtual void render(const Texture2D& color, const Texture2D& depth);
	// The form a pipeline calls; forwards to the form without a renderer unless overridden.
	virtual void render(Renderer& renderer, const Texture2D& color, const Texture2D& depth);

	/* The quad covering clip space, a triangle strip of four VERTEX2 vertices,
	made on first use and shared until the program exits. */
	static const Mesh& get_fullscreen_quad();
	/* A vertex shader passing the quad through with texture coordinates 0..1
	in "texcoord", compiled on first use and shared until the program exits.
	Throws compile_error when the GL refuses it. */
	static const VertexShader& get_fullscreen_vertex_shader();
};

// The data-file side of a post-processor: makes one for a pipeline's size.
class PostProcessor::Template
{
public:
	class Loader;

	// A template with images of its own works at the pipeline's size divided by this.
	unsigned size_divisor = 1;

	virtual ~Template() = default;

	// A new post-processor for the size, owned by the caller.
	virtual PostProcessor* create(unsigned width, unsigned height) const = 0;
};

// "size_divisor", accepted in every post-processor block.
class PostProcessor::Template::Loader: public DataFile::ObjectLoader<PostProcessor::Template>
{
public:
	explicit Loader(Template& tmpl);

private:
	// Throws std::invalid_argument "PostProcessor::Template::Loader::size_divisor" below 1.
	void size_divisor(int divisor);
};

} // namespace Vyn::GL
