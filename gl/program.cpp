/*
 * Creates, links and binds a GL program object, and rebuilds its records of uniforms and blocks
 * from what GL reports after each link. In link, record_uniforms keys each active uniform by name
 * and fills a table from GL index to record. record_uniform_blocks and record_block_members use
 * that table to attach buffer-block members, store their offsets and strides, and give each block
 * a binding point. record_default_block then gathers every uniform still without a block. Shaders
 * are tracked by pointer, and only those in owned_shaders are deleted with the program.
 */
#include "gl/program.h"

#include <algorithm>
#include <stdexcept>

#include "core/maputils.h"
#include "gl/compile_error.h"
#include "gl/detail/info_log.h"
#include "gl/detail/uniform_layout.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/fragment_shader.h"
#include "gl/invalid_operation.h"
#include "gl/state.h"
#include "gl/vertex_shader.h"

namespace Vyn::GL {

namespace {

// Names GL reports are cut at this many bytes, terminator included.
constexpr int name_buffer_size = 128;

unsigned uniform_buffer_binding_count()
{
	// Queried once and cached in a function-local static; a negative result becomes 0, which
	// leaves no binding points.
	static const unsigned count = std::max(get_i(GL_MAX_UNIFORM_BUFFER_BINDINGS), 0);
	return count;
}

bool is_float_matrix(unsigned type)
{
	// The square and the non-square float matrix enums form two separate runs, so two ranges are
	// tested.
	return (type>=GL_FLOAT_MAT2 && type<=GL_FLOAT_MAT4) || (type>=GL_FLOAT_MAT2x3 && type<=GL_FLOAT_MAT4x3);
}

bool is_builtin_name(const char* name, int length)
{
	// The length check stops names shorter than three bytes from being read past their end.
	return length>=3 && name[0]=='g' && name[1]=='l' && name[2]=='_';
}

// glGetActiveUniformsiv of one parameter for the members that pass the filter.
template<typename Filter, typename Store>
void query_members(unsigned program, const std::vector<unsigned>& indices, const std::vector<Program::UniformInfo*>& members,
	GLenum parameter, Filter filter, Store store)
{
	// selected holds GL uniform indices and targets the matching records at the same positions, so
	// values[i] belongs to targets[i].
	std::vector<unsigned> selected;
	std::vector<Program::UniformInfo*> targets;
	for(std::size_t i = 0; i<members.size(); ++i)
		if(filter(*members[i]))
		{
			selected.push_back(indices[i]);
			targets.push_back(members[i]);
		}
	// No GL call is made for an empty selection, e.g. the array-stride query of a block with no
	// array members.
	if(selected.empty())
		return;
	std::vector<int> values(selected.size());
	glGetActiveUniformsiv(program, selected.size(), selected.data(), parameter, values.data());
	for(std::size_t i = 0; i<targets.size(); ++i)
		store(*targets[i], values[i]);
}

} // namespace

Program::Program()
{
	// Function-local static, so the extension is checked only on the first construction.
	static ExtensionRequirement shaders(ARB_shader_objects);
	id = glCreateProgram();
}

// Delegating, so that the destructor cleans up when a shader or the link throws.
Program::Program(const std::string& vertex_source, const std::string& fragment_source):
	Program()
{
	// Each shader is owned as soon as it is attached, so a throw from the second shader or from
	// link leaves the first to the destructor.
	attach_shader_owned(new VertexShader(vertex_source));
	attach_shader_owned(new FragmentShader(fragment_source));
	link();
}

Program::~Program()
{
	// Shaders attached by reference are not deleted; the caller keeps them.
	for(Shader* shader: owned_shaders)
		delete shader;
	// The base then unbinds a current program.
	glDeleteProgram(id);
}

void Program::attach_shader(Shader& shader)
{
	// A repeated attach is ignored, so shaders never lists one shader twice.
	if(std::find(shaders.begin(), shaders.end(), &shader)!=shaders.end())
		return;
	glAttachShader(id, shader.get_id());
	shaders.push_back(&shader);
}

void Program::attach_shader_owned(Shader* shader)
{
	attach_shader(*shader);
	// Checked separately because a shader attached earlier by reference can be handed over later;
	// listing it only once keeps it from being deleted twice.
	if(std::find(owned_shaders.begin(), owned_shaders.end(), shader)==owned_shaders.end())
		owned_shaders.push_back(shader);
}

void Program::detach_shader(Shader& shader)
{
	// std::remove moves every copy of the pointer to the tail. A result equal to the old end means
	// the shader was not attached, and GL is not called.
	const auto end = std::remove(shaders.begin(), shaders.end(), &shader);
	if(end==shaders.end())
		return;
	shaders.erase(end, shaders.end());
	glDetachShader(id, shader.get_id());
}

void Program::bind_attribute(unsigned index, const std::string& name)
{
	static ExtensionRequirement vertex_shaders(ARB_vertex_shader);
	glBindAttribLocation(id, index, name.c_str());
}

void Program::bind_attribute(VertexComponent component, const std::string& name)
{
	// The low six bits of the kind give an index from 0 to 63, e.g. a kind of 0x45 binds index 5.
	bind_attribute(get_component_kind(component)&63, name);
}

void Program::bind_fragment_data(unsigned index, const std::string& name)
{
	static ExtensionRequirement gpu_shader4(EXT_gpu_shader4);
	glBindFragDataLocation(id, index, name.c_str());
}

void Program::link()
{
	// Shaders are compiled before the records are cleared and before the program links.
	for(Shader* shader: shaders)
		if(!shader->is_compiled())
			shader->compile();

	// Cleared before linking, so that a failed link leaves no records from the previous one.
	clear_records();
	glLinkProgram(id);
	linked = get_program_i(id, GL_LINK_STATUS)!=0;
	if(!linked)
		throw compile_error(get_info_log());

	try
	{
		std::vector<UniformInfo*> by_index;
		record_uniforms(by_index);
		check_attributes();
		// Without uniform buffer support no block records are made, and every uniform falls into
		// the default block.
		if(ARB_uniform_buffer_object)
			record_uniform_blocks(by_index);
		// Must come after record_uniform_blocks, since it takes only uniforms whose block is still
		// null.
		record_default_block();
		// Computed last, so that the default block's layout is part of the hash.
		uniform_layout_hash = Detail::layout_hash(Detail::program_layout_text(uniform_blocks));
	}
	catch(...)
	{
		// A throw while recording leaves neither partial records nor linked set, even though GL
		// reported the link as successful.
		clear_records();
		linked = false;
		throw;
	}
}

void Program::clear_records()
{
	uniforms.clear();
	uniform_blocks.clear();
	uniform_layout_hash = 0;
	legacy_vars = false;
}

void Program::record_uniforms(std::vector<UniformInfo*>& by_index)
{
	// A negative count becomes 0. by_index gets one slot per active index, and slots stay null for
	// uniforms that are not recorded.
	const unsigned count = std::max(get_program_i(id, GL_ACTIVE_UNIFORMS), 0);
	by_index.assign(count, nullptr);
	for(unsigned i = 0; i<count; ++i)
	{
		char name[name_buffer_size] = { };
		int length = 0;
		int size = 0;
		GLenum type = 0;
		glGetActiveUniform(id, i, sizeof(name), &length, &size, &type, name);
		// GL's length leaves out the terminator; clamping keeps it within the buffer, so a name
		// cut at 127 bytes still makes a valid key.
		length = std::clamp(length, 0, name_buffer_size-1);
		// Unnamed and "gl_" uniforms only set the flag and get no record, so their by_index slots
		// stay null.
		if(length==0 || is_builtin_name(name, length))
		{
			legacy_vars = true;
			continue;
		}

		std::string key(name, length);
		// An array is reported as e.g. "lights[0]" and stored as "lights". The size check keeps a
		// name that is just "[0]" as it is.
		if(key.size()>3 && key.compare(key.size()-3, 3, "[0]")==0)
			key.erase(key.size()-3);
		UniformInfo& info = uniforms[key];
		// Reset because two reported names can become equal once the suffix is removed; the later
		// index then takes over the record, and both slots point at it.
		info = UniformInfo();
		info.name = key;
		info.size = size;
		info.type = type;
		by_index[i] = &info;
	}
}

void Program::check_attributes()
{
	// Without vertex shaders a program has no attributes (and no entry point to ask).
	if(!ARB_vertex_shader)
		return;
	const unsigned count = std::max(get_program_i(id, GL_ACTIVE_ATTRIBUTES), 0);
	for(unsigned i = 0; i<count; ++i)
	{
		char name[name_buffer_size] = { };
		int length = 0;
		int size = 0;
		GLenum type = 0;
		glGetActiveAttrib(id, i, sizeof(name), &length, &size, &type, name);
		// Attributes only set the flag; no records are kept for them.
		if(is_builtin_name(name, std::clamp(length, 0, name_buffer_size-1)))
			legacy_vars = true;
	}
}

void Program::record_uniform_blocks(const std::vector<UniformInfo*>& by_index)
{
	// One flag per binding point, shared by all blocks of this link.
	std::vector<bool> taken_points(uniform_buffer_binding_count());
	const unsigned count = std::max(get_program_i(id, GL_ACTIVE_UNIFORM_BLOCKS), 0);
	for(unsigned i = 0; i<count; ++i)
	{
		char name[name_buffer_size] = { };
		int length = 0;
		glGetActiveUniformBlockName(id, i, sizeof(name), &length, name);
		const std::string key(name, std::clamp(length, 0, name_buffer_size-1));
		UniformBlockInfo& block = uniform_blocks[key];
		block.name = key;

		int data_size = 0;
		glGetActiveUniformBlockiv(id, i, GL_UNIFORM_BLOCK_DATA_SIZE, &data_size);
		block.data_size = std::max(data_size, 0);

		// Members come before the hash, which is computed from block.uniforms.
		record_block_members(i, block, by_index);
		block.layout_hash = Detail::layout_hash(Detail::block_layout_text(block.uniforms));
		block.bind_point = Detail::take_bind_point(block.layout_hash, taken_points);
		// The chosen point is stored in the program too, so GL and the record agree.
		glUniformBlockBinding(id, i, block.bind_point);
	}
}

void Program::record_block_members(unsigned index, UniformBlockInfo& block, const std::vector<UniformInfo*>& by_index)
{
	int count = 0;
	glGetActiveUniformBlockiv(id, index, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &count);
	// A negative count gives an empty list, and the index query is then skipped.
	std::vector<int> member_indices(std::max(count, 0));
	if(!member_indices.empty())
		glGetActiveUniformBlockiv(id, index, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES, member_indices.data());

	std::vector<unsigned> indices;
	std::vector<UniformInfo*> members;
	for(int member_index: member_indices)
	{
		// Each member index must name a recorded uniform. An out-of-range index, or a member that
		// was skipped as unnamed or "gl_", throws, and link's catch clears everything.
		if(member_index<0 || static_cast<unsigned>(member_index)>=by_index.size() || !by_index[member_index])
			throw std::logic_error("Program::link");
		indices.push_back(member_index);
		members.push_back(by_index[member_index]);
		members.back()->block = &block;
	}

	auto all = [](const UniformInfo&) { return true; };
	auto arrays = [](const UniformInfo& info) { return info.size>1; };
	auto matrices = [](const UniformInfo& info) { return is_float_matrix(info.type); };
	// For a block member, GL_UNIFORM_OFFSET is the byte offset, which the record keeps in
	// location. Strides are queried only for arrays and matrices, so other members keep 0.
	query_members(id, indices, members, GL_UNIFORM_OFFSET, all, [](UniformInfo& info, int value) { info.location = value; });
	query_members(id, indices, members, GL_UNIFORM_ARRAY_STRIDE, arrays, [](UniformInfo& info, int value) { info.array_stride = value; });
	query_members(id, indices, members, GL_UNIFORM_MATRIX_STRIDE, matrices, [](UniformInfo& info, int value) { info.matrix_stride = value; });

	// The cast to unsigned sorts an offset of -1 last. The stable sort keeps GL index order among
	// equal offsets.
	std::stable_sort(members.begin(), members.end(), [](const UniformInfo* a, const UniformInfo* b) {
		return static_cast<unsigned>(a->location)<static_cast<unsigned>(b->location);
	});
	block.uniforms.assign(members.begin(), members.end());
}

void Program::record_default_block()
{
	// The empty name is the key of the default block.
	UniformBlockInfo& block = uniform_blocks[std::string()];
	block.data_size = 0;
	block.bind_point = -1;
	// The map is iterated by name, which gives the default block its name order.
	for(auto& entry: uniforms)
	{
		UniformInfo& info = entry.second;
		if(info.block)
			continue;
		// Asked by name because the index from glGetActiveUniform is not a location.
		info.location = glGetUniformLocation(id, info.name.c_str());
		info.block = &block;
		block.uniforms.push_back(&info);
	}
	block.layout_hash = Detail::layout_hash(Detail::block_layout_text(block.uniforms));
}

std::string Program::get_info_log() const
{
	return Detail::read_info_log(id, get_program_i(id, GL_INFO_LOG_LENGTH), glGetProgramInfoLog);
}

int Program::get_uniform_location(const std::string& name) const
{
	// Names are stored without "[0]", so an indexed name such as "a[2]" is refused instead of
	// being reported as missing.
	if(!name.empty() && name.back()==']')
		throw std::invalid_argument("Program::get_uniform_location");
	const auto found = uniforms.find(name);
	// Any record that is found has a block from link. Buffer-block members have a binding point of
	// 0 or more and give -1; the default block's -1 lets the location through.
	if(found==uniforms.end() || found->second.block->bind_point>=0)
		return -1;
	return found->second.location;
}

const Program::UniformInfo& Program::get_uniform_info(const std::string& name) const
{
	return map_lookup(uniforms, name);
}

const Program::UniformBlockInfo& Program::get_uniform_block_info(const std::string& name) const
{
	return map_lookup(uniform_blocks, name);
}

void Program::bind() const
{
	if(!linked)
		throw invalid_operation("Program::bind");
	// glUseProgram runs only when set_current reports that the current program changed.
	if(set_current(this))
		glUseProgram(id);
}

void Program::unbind()
{
	if(set_current(nullptr))
		glUseProgram(0);
}

} // namespace Vyn::GL
