/*
 * Supplies the base post-processor's defaults, a shared full-screen quad and pass-through vertex
 * shader, and the data-file reading of size_divisor. The renderer form of render forwards to the
 * two-texture form, which draws nothing, so a subclass overrides one of the two forms. The quad
 * and the shader are built by their first caller.
 */
#include "gl/post_processor.h"

#include <memory>
#include <stdexcept>

#include "gl/mesh.h"
#include "gl/mesh_builder.h"
#include "gl/vertex_shader.h"

namespace Vyn::GL {

namespace {

// The strip order top-left, bottom-left, top-right, bottom-right makes two triangles covering clip
// space from -1 to 1. The caller owns the returned mesh.
Mesh* make_fullscreen_quad()
{
	Mesh* quad = new Mesh(VERTEX2);
	MeshBuilder builder(*quad);
	builder.begin(TRIANGLE_STRIP);
	builder.vertex(-1.0f, 1.0f);
	builder.vertex(-1.0f, -1.0f);
	builder.vertex(1.0f, 1.0f);
	builder.vertex(1.0f, -1.0f);
	builder.end();
	return quad;
}

// texcoord = xy*0.5+0.5 maps a corner at -1 to 0 and one at 1 to 1.
const char fullscreen_vertex_source[] =
	"attribute vec4 vertex;\n"
	"varying vec2 texcoord;\n"
	"void main()\n"
	"{\n"
	"\tgl_Position = vertex;\n"
	"\ttexcoord = vertex.xy*0.5+0.5;\n"
	"}\n";

} // namespace

void PostProcessor::render(const Texture2D&, const Texture2D&)
{ }

void PostProcessor::render(Renderer&, const Texture2D& color, const Texture2D& depth)
{
	render(color, depth);
}

const Mesh& PostProcessor::get_fullscreen_quad()
{
	static const std::unique_ptr<Mesh> quad(make_fullscreen_quad());
	return *quad;
}

const VertexShader& PostProcessor::get_fullscreen_vertex_shader()
{
	static const VertexShader shader(fullscreen_vertex_source);
	return shader;
}

PostProcessor::Template::Loader::Loader(Template& tmpl):
	DataFile::ObjectLoader<Template>(tmpl)
{
	add("size_divisor", &Loader::size_divisor);
}

void PostProcessor::Template::Loader::size_divisor(int divisor)
{
	// The parameter is an int so that a negative value reaches this check. A rejected value leaves
	// the template's divisor as it was.
	if(divisor < 1)
		throw std::invalid_argument("PostProcessor::Template::Loader::size_divisor");
	obj.size_divisor = divisor;
}

} // namespace Vyn::GL
