// A named set of uniform values that applies itself to the current program.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/vector.h"
#include "datafile/object_loader.h"
#include "gl/color.h"
#include "gl/matrix.h"
#include "gl/program.h"

namespace Vyn::GL {

class Buffer;
class Uniform;
class UniformBlock;

/* One set serves many programs.  Per program layout it records which of its
values each block of such programs needs; per block layout it keeps one
uniform block shared by every program that declares the block the same way;
its buffer-backed blocks live in one uniform buffer.  Values in slots 0 to 31
are tracked singly, so an apply refills only the blocks whose values changed;
a new name, a removal or a change of a higher slot refills everything. */
class ProgramData
{
public:
	class Loader;
	class ArrayLoader;
	class GivenValue;

private:
	// A member of a block that has a value in the set.
	struct MemberSlot
	{
		// The index among the block's members.
		unsigned member;
		unsigned slot;
	};

	struct SharedBlock
	{
		// Slots below 32 whose names are members of the block.
		std::uint32_t used = 0;
		// Slots changed since the block was filled; all ones recomputes used.
		std::uint32_t dirty = 0;
		std::unique_ptr<UniformBlock> block;
		// Computed with used, so that a refill looks up no names; slots move
		// only when a name comes or goes, which recomputes both.
		std::vector<MemberSlot> members;
	};

	// A block of a program, in the order of Program::get_uniform_blocks.
	struct ProgramBlock
	{
		int bind_point = -1;
		// The shared block's, when it uses any value of the set.
		UniformBlock* block = nullptr;
		// Null when no value of the set belongs to the block.
		SharedBlock* shared = nullptr;
	};

	struct ProgramUniforms
	{
		std::vector<ProgramBlock> blocks;
		std::uint32_t used = all_slots;
		// All ones rebuilds blocks at the next apply.
		std::uint32_t dirty = all_slots;
	};

	// Shared blocks are told apart by layout hash and by kind: a block of
	// plain uniforms and a buffer block can have the same layout text.
	struct BlockKey
	{
		std::uint32_t layout_hash;
		bool buffer_backed;

		bool operator<(const BlockKey& other) const
		{
			return layout_hash!=other.layout_hash ? layout_hash<other.layout_hash : buffer_backed<other.buffer_backed;
		}
	};

	static constexpr std::uint32_t all_slots = 0xFFFFFFFF;

	const Program* tied_program = nullptr;
	std::map<std::string, unsigned> uniform_slots;
	std::vector<std::unique_ptr<Uniform>> uniforms;
	std::map<BlockKey, SharedBlock> shared_blocks;
	std::map<std::uint32_t, ProgramUniforms> programs;
	UniformBlock* last_buffer_block = nullptr;
	std::unique_ptr<Buffer> buffer;
	std::uint32_t changes = 0;
	std::uint64_t generation = 0;

public:
	// Tied to a program, every name set must be an active uniform of it; the
	// program must outlive the set.
	explicit ProgramData(const Program* program = nullptr);
	// Untied, with copies of the values; the first apply rebuilds everything.
	ProgramData(const ProgramData& other);
	// Takes the other's tie and copies of its values; every block is discarded.
	ProgramData& operator=(const ProgramData& other);
	~ProgramData();

	/* Stores the value, owned by the set, under the name: a new name takes the
	next slot, a known one replaces its value.  The value is deleted when the
	name is refused: key_error from a tied program that lacks it, else
	std::invalid_argument "ProgramData::uniform" for a name ending in ']'. */
	void uniform(const std::string& name, Uniform* value);
	// A copy of the value.
	void uniform(const std::string& name, const Uniform& value);
	void uniform(const std::string& name, int value);
	void uniform(const std::string& name, float value);
	void uniform(const std::string& name, int x, int y);
	void uniform(const std::string& name, float x, float y);
	void uniform(const std::string& name, int x, int y, int z);
	void uniform(const std::string& name, float x, float y, float z);
	void uniform(const std::string& name, int x, int y, int z, int w);
	void uniform(const std::string& name, float x, float y, float z, float w);
	void uniform(const std::string& name, const LinAl::Vector<float, 3>& vector);
	void uniform(const std::string& name, const LinAl::Vector<float, 4>& vector);
	void uniform(const std::string& name, const Color& color);
	void uniform(const std::string& name, const Matrix& matrix);
	// The pointer forms copy the components at once.
	void uniform2(const std::string& name, const int* values);
	void uniform2(const std::string& name, const float* values);
	void uniform3(const std::string& name, const int* values);
	void uniform3(const std::string& name, const float* values);
	void uniform4(const std::string& name, const int* values);
	void uniform4(const std::string& name, const float* values);
	// Column-major.
	void uniform_matrix2(const std::string& name, const float* values);
	void uniform_matrix3(const std::string& name, const float* values);
	void uniform_matrix4(const std::string& name, const float* values);
	// count elements of 1 to 4 components, or of 16 for the matrices.
	void uniform1_array(const std::string& name, unsigned count, const int* values);
	void uniform1_array(const std::string& name, unsigned count, const float* values);
	void uniform2_array(const std::string& name, unsigned count, const int* values);
	void uniform2_array(const std::string& name, unsigned count, const float* values);
	void uniform3_array(const std::string& name, unsigned count, const int* values);
	void uniform3_array(const std::string& name, unsigned count, const float* values);
	void uniform4_array(const std::string& name, unsigned count, const int* values);
	void uniform4_array(const std::string& name, unsigned count, const float* values);
	void uniform_matrix4_array(const std::string& name, unsigned count, const float* values);

	// In name order.
	std::vector<std::string> get_uniform_names() const;
	// key_error with the name when absent.
	const Uniform& get_uniform(const std::string& name) const;
	// Nothing for an absent name; the higher slots move down by one.
	void remove_uniform(const std::string& name);
	// Grows with every change of the values, so that users can tell whether
	// the set changed since they last applied it.
	std::uint64_t get_generation() const { return generation; }

	/* Sends the set to the current program: the blocks whose values changed
	are refilled, then every block the program shares with the set is applied.
	invalid_operation "ProgramData::apply" when no program is current, with
	nothing changed.  Only the set's caches change, never its values. */
	void apply();

private:
	void mark_changed(unsigned slot);
	void discard_blocks();
	bool propagate_changes(const ProgramUniforms& record);
	void rebuild_record(ProgramUniforms& record, const Program& program);
	void update_blocks(ProgramUniforms& record, const Program& program);
	std::uint32_t compute_block_mask(const Program::UniformBlockInfo& info) const;
	// Sets used and members.
	void map_members(SharedBlock& shared, const Program::UniformBlockInfo& info) const;
	void update_block(const SharedBlock& shared, const Program::UniformBlockInfo& info);
	/* A value loaded for no known program takes the form its declaration
	wants when it first meets one; GivenValue::check's error names it. */
	void conform_given_value(unsigned slot, const Program::UniformInfo& declaration);
	SharedBlock* get_shared_block(const Program::UniformBlockInfo& info);
	std::unique_ptr<UniformBlock> create_buffer_block(unsigned size);
};

// "uniform" statements and array sub-blocks of a program description.
class ProgramData::Loader: public DataFile::ObjectLoader<ProgramData>
{
public:
	explicit Loader(ProgramData& data);

private:
	void uniform1i(const std::string& name, int value);
	void uniform1f(const std::string& name, float value);
	void uniform2i(const std::string& name, int x, int y);
	void uniform2f(const std::string& name, float x, float y);
	void uniform3i(const std::string& name, int x, int y, int z);
	void uniform3f(const std::string& name, float x, float y, float z);
	void uniform4i(const std::string& name, int x, int y, int z, int w);
	void uniform4f(const std::string& name, float x, float y, float z, float w);
	void uniform1i_array(const std::string& name);
	void uniform1f_array(const std::string& name);
	void uniform2f_array(const std::string& name);
	void uniform3f_array(const std::string& name);
	void uniform4f_array(const std::string& name);
	void uniform_array(const std::string& name);

	/* Loads the sub-statements as array elements (of the preset kind and
	size, when not 0) and stores the array under the name.  std::logic_error
	"heterogeneous array contents", "empty uniform array", "unsupported array
	type" or "unsupported combination of array type and element size"; the
	errors of store. */
	void load_array(const std::string& name, unsigned type, unsigned element_size);

	template<typename T, unsigned N>
	void load_value(const std::string& name, const T (&components)[N]);

protected:
	/* A tied set takes the value as its program declares the name (integers
	for a float uniform as floats): key_error for a name the program lacks,
	the errors of GivenValue::check for a value it does not take.  An untied
	set takes the value as given. */
	virtual void store(const std::string& name, const GivenValue& value);
};

// The element statements of one array sub-block.
class ProgramData::ArrayLoader: public DataFile::Loader
{
private:
	// GL_INT, GL_FLOAT, or 0 until the first element.
	unsigned type;
	// Components per element, 0 until the first element.
	unsigned element_size;
	// The ints or floats of the elements in order, as 32-bit words.
	std::vector<std::uint32_t> data;

public:
	ArrayLoader(unsigned type, unsigned element_size);

	unsigned get_type() const { return type; }
	unsigned get_element_size() const { return element_size; }
	const std::vector<std::uint32_t>& get_data() const { return data; }

private:
	void uniform1i(int value);
	void uniform1f(float value);
	void uniform2f(float x, float y);
	void uniform3f(float x, float y, float z);
	void uniform4f(float x, float y, float z, float w);

	// std::logic_error "heterogeneous array contents" for another kind or size than before.
	void element(unsigned element_type, unsigned size, const void* components);
};

} // namespace Vyn::GL
