// A linked GPU program with the records of its uniforms and uniform blocks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/non_copyable.h"
#include "datafile/object_loader.h"
#include "gl/bindable.h"
#include "gl/program_builder.h"
#include "gl/vertex_component.h"

namespace Vyn::GL {

class Shader;

/* Linking records every active uniform and uniform block, gives each block a
binding point derived from the hash of its layout and hashes the whole
interface, so that programs declaring the same blocks the same way get the
same binding points and the same uniform layout hash. */
class Program: public Bindable<Program>, private NonCopyable
{
public:
	/* Fills a program from a data-file block: shaders from source text, a
	"standard" feature block, attribute bindings; links when the block ends. */
	class Loader: public DataFile::ObjectLoader<Program>
	{
	public:
		explicit Loader(Program& program);

	private:
		void attribute(unsigned index, const std::string& name);
		void fragment_shader(const std::string& source);
		void geometry_shader(const std::string& source);
		void standard();
		void vertex_shader(const std::string& source);
		void finish() override;
	};

	struct UniformBlockInfo;

	struct UniformInfo
	{
		// As GL reports it, with a trailing "[0]" removed.
		std::string name;
		const UniformBlockInfo* block = nullptr;
		// Default block: the uniform location; buffer block: the byte offset.
		int location = 0;
		// Array size, 1 for a non-array.
		unsigned size = 0;
		// Buffer blocks only; 0 otherwise.
		unsigned array_stride = 0;
		unsigned matrix_stride = 0;
		// The GL type (GL_FLOAT_VEC3, ...).
		unsigned type = 0;
	};

	struct UniformBlockInfo
	{
		// Empty for the default block of plain uniforms.
		std::string name;
		unsigned data_size = 0;
		// -1 for the default block.
		int bind_point = -1;
		// Buffer blocks by ascending offset, the default block by name.
		std::vector<const UniformInfo*> uniforms;
		std::uint32_t layout_hash = 0;
	};

	using UniformMap = std::map<std::string, UniformInfo>;
	using UniformBlockMap = std::map<std::string, UniformBlockInfo>;

private:
	unsigned id = 0;
	std::vector<Shader*> shaders;
	std::vector<Shader*> owned_shaders;
	bool linked = false;
	UniformBlockMap uniform_blocks;
	UniformMap uniforms;
	std::uint32_t uniform_layout_hash = 0;
	bool legacy_vars = false;

public:
	// glCreateProgram; requires GL_ARB_shader_objects.
	Program();
	/* A vertex and a fragment shader from the texts, owned, then link.  Throws
	what the shaders and link throw; nothing is left behind. */
	Program(const std::string& vertex_source, const std::string& fragment_source);
	/* The standard program of the features (ProgramBuilder), linked.  Throws
	what the generator, the shaders and link throw. */
	explicit Program(const ProgramBuilder::StandardFeatures& features);
	// Deletes the owned shaders and the program; a current program is unbound.
	virtual ~Program();

	// glAttachShader unless attached already; the shader must outlive the program.
	void attach_shader(Shader& shader);
	// The same; the program deletes the shader when it is destroyed.
	void attach_shader_owned(Shader* shader);
	// glDetachShader when attached; ownership is kept.
	void detach_shader(Shader& shader);

	// glBindAttribLocation, effective at the next link; requires GL_ARB_vertex_shader.
	void bind_attribute(unsigned index, const std::string& name);
	// The same at the index of the component's kind.
	void bind_attribute(VertexComponent component, const std::string& name);
	// glBindFragDataLocation, effective at the next link; requires GL_EXT_gpu_shader4.
	void bind_fragment_data(unsigned index, const std::string& name);

	/* Compiles shaders not yet compiled, links and rebuilds every record (the
	old ones are gone whether it succeeds or not).  Throws compile_error with
	the info log when a shader or the link fails, std::logic_error
	"Program::link" when a block member has no uniform record or the blocks
	outnumber the binding points; the program is then not linked. */
	void link();
	std::string get_info_log() const;

	/* The location of a plain uniform; -1 for a name without a record and for
	a member of a buffer block.  std::invalid_argument
	"Program::get_uniform_location" for a name ending in ']'. */
	int get_uniform_location(const std::string& name) const;
	// key_error with the name when it has no record.
	const UniformInfo& get_uniform_info(const std::string& name) const;
	const UniformBlockInfo& get_uniform_block_info(const std::string& name) const;
	const UniformBlockMap& get_uniform_blocks() const { return uniform_blocks; }

	std::uint32_t get_uniform_layout_hash() const { return uniform_layout_hash; }
	// Whether a built-in "gl_" uniform or attribute, or an unnamed uniform, is active.
	bool uses_legacy_variables() const { return legacy_vars; }
	bool is_linked() const { return linked; }
	unsigned get_id() const { return id; }

	// glUseProgram unless current; invalid_operation "Program::bind" when not linked.
	void bind() const;
	// glUseProgram(0) when a program is current.
	static void unbind();

private:
	void clear_records();
	void record_uniforms(std::vector<UniformInfo*>& by_index);
	void check_attributes();
	void record_uniform_blocks(const std::vector<UniformInfo*>& by_index);
	void record_block_members(unsigned index, UniformBlockInfo& block, const std::vector<UniformInfo*>& by_index);
	void record_default_block();
};

} // namespace Vyn::GL
