/*
 * Holds named uniform values for shader programs and delivers them through uniform blocks. Values
 * live in slots, a vector indexed through a name-to-slot map, and changes are tracked as a 32-bit
 * mask of slots, with all_slots standing for everything. apply works on the current program: its
 * layout hash selects a record, pending changes spread to the records and shared blocks that use
 * those slots, fully dirty records are rebuilt, dirty blocks are refilled, and each block is
 * applied at its bind point. Shared blocks are keyed by block layout and by whether they live in a
 * buffer, and buffer blocks sit one after another in a single buffer.
 */
#include "gl/program_data.h"

#include "core/maputils.h"
#include "gl/buffer.h"
#include "gl/extensions.h"
#include "gl/invalid_operation.h"
#include "gl/program_data_given_value.h"
#include "gl/uniform_array.h"
#include "gl/uniform_block.h"

namespace Vyn::GL {

ProgramData::ProgramData(const Program* program):
	tied_program(program)
{ }

// Only the values, cloned, and the name map are copied; records, blocks and the buffer start empty
// and are built on use.
ProgramData::ProgramData(const ProgramData& other):
	uniform_slots(other.uniform_slots)
{
	uniforms.reserve(other.uniforms.size());
	for(const auto& value: other.uniforms)
		uniforms.emplace_back(value->clone());
}

ProgramData& ProgramData::operator=(const ProgramData& other)
{
	if(&other==this)
		return *this;
	// The copy is made first, so a throwing clone leaves this object unchanged; then the old
	// blocks and buffer are dropped, since they refer to the values being replaced.
	ProgramData copy(other);
	discard_blocks();
	buffer.reset();
	tied_program = other.tied_program;
	uniform_slots.swap(copy.uniform_slots);
	uniforms.swap(copy.uniforms);
	changes = 0;
	++generation;
	return *this;
}

// The values first, the blocks before the buffer they live in.
ProgramData::~ProgramData()
{
	uniforms.clear();
	shared_blocks.clear();
	buffer.reset();
	programs.clear();
}

void ProgramData::uniform(const std::string& name, Uniform* value)
{
	// Ownership is taken at once, so the value is freed whichever step below throws.
	std::unique_ptr<Uniform> owned(value);
	// With a tied program the name is looked up there before anything changes; without one,
	// element names ending in "]" are refused.
	if(tied_program)
		tied_program->get_uniform_info(name);
	else if(!name.empty() && name.back()==']')
		throw std::invalid_argument("ProgramData::uniform");

	const auto found = uniform_slots.find(name);
	// A known name keeps its slot, so only that slot's bit is marked.
	if(found!=uniform_slots.end())
	{
		uniforms[found->second] = std::move(owned);
		mark_changed(found->second);
		return;
	}

	uniforms.push_back(std::move(owned));
	// If the map insert fails, the new value is removed again so that slots and map stay in step.
	try
	{
		uniform_slots.emplace(name, uniforms.size()-1);
	}
	catch(...)
	{
		uniforms.pop_back();
		throw;
	}
	// A new slot can change which blocks have members, so everything is marked changed.
	changes = all_slots;
	++generation;
}

void ProgramData::mark_changed(unsigned slot)
{
	// Slots from 32 on have no bit and mark everything; slot 3, for example, sets bit value 8.
	changes = slot<32 ? changes|(1u<<slot) : all_slots;
	++generation;
}

void ProgramData::uniform(const std::string& name, const Uniform& value)
{
	uniform(name, value.clone());
}

void ProgramData::uniform(const std::string& name, int value)
{
	uniform(name, new UniformScalar<int>(value));
}

void ProgramData::uniform(const std::string& name, float value)
{
	uniform(name, new UniformScalar<float>(value));
}

void ProgramData::uniform(const std::string& name, int x, int y)
{
	const int values[] = { x, y };
	uniform2(name, values);
}

void ProgramData::uniform(const std::string& name, float x, float y)
{
	const float values[] = { x, y };
	uniform2(name, values);
}

void ProgramData::uniform(const std::string& name, int x, int y, int z)
{
	const int values[] = { x, y, z };
	uniform3(name, values);
}

void ProgramData::uniform(const std::string& name, float x, float y, float z)
{
	const float values[] = { x, y, z };
	uniform3(name, values);
}

void ProgramData::uniform(const std::string& name, int x, int y, int z, int w)
{
	const int values[] = { x, y, z, w };
	uniform4(name, values);
}

void ProgramData::uniform(const std::string& name, float x, float y, float z, float w)
{
	const float values[] = { x, y, z, w };
	uniform4(name, values);
}

void ProgramData::uniform(const std::string& name, const LinAl::Vector<float, 3>& vector)
{
	uniform3(name, &vector[0]);
}

void ProgramData::uniform(const std::string& name, const LinAl::Vector<float, 4>& vector)
{
	uniform4(name, &vector[0]);
}

void ProgramData::uniform(const std::string& name, const Color& color)
{
	uniform(name, color.r, color.g, color.b, color.a);
}

void ProgramData::uniform(const std::string& name, const Matrix& matrix)
{
	uniform_matrix4(name, matrix.data());
}

void ProgramData::uniform2(const std::string& name, const int* values)
{
	uniform(name, new UniformVector<int, 2>(values));
}

void ProgramData::uniform2(const std::string& name, const float* values)
{
	uniform(name, new UniformVector<float, 2>(values));
}

void ProgramData::uniform3(const std::string& name, const int* values)
{
	uniform(name, new UniformVector<int, 3>(values));
}

void ProgramData::uniform3(const std::string& name, const float* values)
{
	uniform(name, new UniformVector<float, 3>(values));
}

void ProgramData::uniform4(const std::string& name, const int* values)
{
	uniform(name, new UniformVector<int, 4>(values));
}

void ProgramData::uniform4(const std::string& name, const float* values)
{
	uniform(name, new UniformVector<float, 4>(values));
}

void ProgramData::uniform_matrix2(const std::string& name, const float* values)
{
	uniform(name, new UniformMatrix<float, 2, 2>(values));
}

void ProgramData::uniform_matrix3(const std::string& name, const float* values)
{
	uniform(name, new UniformMatrix<float, 3, 3>(values));
}

void ProgramData::uniform_matrix4(const std::string& name, const float* values)
{
	uniform(name, new UniformMatrix<float, 4, 4>(values));
}

void ProgramData::uniform1_array(const std::string& name, unsigned count, const int* values)
{
	uniform(name, new UniformArray<UniformScalar<int>>(count, values));
}

void ProgramData::uniform1_array(const std::string& name, unsigned count, const float* values)
{
	uniform(name, new UniformArray<UniformScalar<float>>(count, values));
}

void ProgramData::uniform2_array(const std::string& name, unsigned count, const int* values)
{
	uniform(name, new UniformArray<UniformVector<int, 2>>(count, values));
}

void ProgramData::uniform2_array(const std::string& name, unsigned count, const float* values)
{
	uniform(name, new UniformArray<UniformVector<float, 2>>(count, values));
}

void ProgramData::uniform3_array(const std::string& name, unsigned count, const int* values)
{
	uniform(name, new UniformArray<UniformVector<int, 3>>(count, values));
}

void ProgramData::uniform3_array(const std::string& name, unsigned count, const float* values)
{
	uniform(name, new UniformArray<UniformVector<float, 3>>(count, values));
}

void ProgramData::uniform4_array(const std::string& name, unsigned count, const int* values)
{
	uniform(name, new UniformArray<UniformVector<int, 4>>(count, values));
}

void ProgramData::uniform4_array(const std::string& name, unsigned count, const float* values)
{
	uniform(name, new UniformArray<UniformVector<float, 4>>(count, values));
}

void ProgramData::uniform_matrix4_array(const std::string& name, unsigned count, const float* values)
{
	uniform(name, new UniformArray<UniformMatrix<float, 4, 4>>(count, values));
}

std::vector<std::string> ProgramData::get_uniform_names() const
{
	std::vector<std::string> names;
	names.reserve(uniform_slots.size());
	for(const auto& entry: uniform_slots)
		names.push_back(entry.first);
	return names;
}

const Uniform& ProgramData::get_uniform(const std::string& name) const
{
	return *uniforms[map_lookup(uniform_slots, name)];
}

void ProgramData::remove_uniform(const std::string& name)
{
	const auto found = uniform_slots.find(name);
	if(found==uniform_slots.end())
		return;
	const unsigned slot = found->second;
	// Blocks of plain uniforms point to the values; none may keep the removed one.
	discard_blocks();
	uniforms.erase(uniforms.begin()+slot);
	uniform_slots.erase(found);
	// Slots above the removed one move down by one: removing slot 2 of five turns slots 3 and 4
	// into 2 and 3, which is why every bit is marked afterwards.
	for(auto& entry: uniform_slots)
		if(entry.second>slot)
			--entry.second;
	changes = all_slots;
	++generation;
}

void ProgramData::discard_blocks()
{
	programs.clear();
	shared_blocks.clear();
	// The buffer is kept, but the next buffer block no longer chains after a block that has gone.
	last_buffer_block = nullptr;
}

void ProgramData::apply()
{
	const Program* program = Program::current();
	if(!program)
		throw invalid_operation("ProgramData::apply");

	// Records are per layout hash, so programs with the same layout share one; operator[] creates
	// an empty record for a new hash.
	ProgramUniforms& record = programs[program->get_uniform_layout_hash()];
	const bool propagated = propagate_changes(record);
	if(propagated || record.dirty)
	{
		// A fully dirty record rebuilds its block list before any block is refilled.
		if(record.dirty==all_slots)
			rebuild_record(record, *program);
		update_blocks(record, *program);
	}

	// Entries whose blocks name no stored value have no block and are skipped.
	for(const ProgramBlock& entry: record.blocks)
		if(entry.block)
			entry.block->apply(entry.bind_point);
}

// Hands pending changes to the blocks when they concern the record's
// program; otherwise they wait for a program that uses them.
bool ProgramData::propagate_changes(const ProgramUniforms& record)
{
	// all_slots makes every block and record fully dirty. Partial changes spread only when they
	// touch a slot this record uses, each block and record taking the bits it uses: changes 0b0100
	// with record.used 0b0110 spread, and a block using 0b0011 stays clean. Other changes stay
	// pending.
	if(changes==all_slots)
	{
		for(auto& entry: shared_blocks)
			entry.second.dirty = all_slots;
		for(auto& entry: programs)
			entry.second.dirty = all_slots;
	}
	else if(changes&record.used)
	{
		for(auto& entry: shared_blocks)
			entry.second.dirty |= changes&entry.second.used;
		for(auto& entry: programs)
			entry.second.dirty |= changes&entry.second.used;
	}
	else
		return false;
	changes = 0;
	return true;
}

void ProgramData::rebuild_record(ProgramUniforms& record, const Program& program)
{
	const Program::UniformBlockMap& infos = program.get_uniform_blocks();
	record.blocks.clear();
	record.blocks.reserve(infos.size());
	record.used = 0;
	// Blocks that name no stored value still get an empty entry, keeping the record in step with
	// the program's block map.
	for(const auto& entry: infos)
	{
		const Program::UniformBlockInfo& info = entry.second;
		SharedBlock* shared = get_shared_block(info);
		if(!shared)
		{
			record.blocks.push_back({ info.bind_point, nullptr, nullptr });
			continue;
		}
		if(shared->dirty==all_slots)
			map_members(*shared, info);
		record.used |= shared->used;
		// A shared block with no member slot below 32 has used 0 and is left out of the applied
		// list.
		record.blocks.push_back({ info.bind_point, shared->used ? shared->block.get() : nullptr, shared });
	}
}

// Programs of one layout hash normally have the same blocks; should two
// layouts share a hash, the walk ends with the shorter list.
void ProgramData::update_blocks(ProgramUniforms& record, const Program& program)
{
	const Program::UniformBlockMap& infos = program.get_uniform_blocks();
	bool buffer_touched = false;
	auto info = infos.begin();
	for(auto entry = record.blocks.begin(); entry!=record.blocks.end() && info!=infos.end(); ++entry, ++info)
	{
		SharedBlock* shared = entry->shared;
		if(!shared || !shared->dirty)
			continue;
		if(entry->block)
			update_block(*shared, info->second);
		shared->dirty = 0;
		// A block at a non-negative bind point lives in the shared buffer, which is then bound to
		// the uniform-buffer target unless direct state access is available.
		if(entry->bind_point>=0)
			buffer_touched = true;
	}
	record.dirty = 0;
	if(buffer_touched && buffer && !ARB_direct_state_access)
		buffer->bind_to(UNIFORM_BUFFER);
}

std::uint32_t ProgramData::compute_block_mask(const Program::UniformBlockInfo& info) const
{
	std::uint32_t mask = 0;
	for(const Program::UniformInfo* member: info.uniforms)
	{
		const auto found = uniform_slots.find(member->name);
		// Only slots below 32 can be represented; a block whose member slots all lie at 32 or
		// above gets mask 0.
		if(found!=uniform_slots.end() && found->second<32)
			mask |= 1u<<found->second;
	}
	return mask;
}

void ProgramData::map_members(SharedBlock& shared, const Program::UniformBlockInfo& info) const
{
	shared.used = 0;
	shared.members.clear();
	// members pairs the member's index in the program's list with the value's slot, in the order
	// update_block attaches them.
	for(unsigned i = 0; i<info.uniforms.size(); ++i)
	{
		const auto found = uniform_slots.find(info.uniforms[i]->name);
		if(found==uniform_slots.end())
			continue;
		shared.members.push_back({ i, found->second });
		if(found->second<32)
			shared.used |= 1u<<found->second;
	}
}

// Attaches every value named among the block's members.
void ProgramData::update_block(const SharedBlock& shared, const Program::UniformBlockInfo& info)
{
	for(const MemberSlot& entry: shared.members)
		if(entry.member<info.uniforms.size())
		{
			const Program::UniformInfo& member = *info.uniforms[entry.member];
			conform_given_value(entry.slot, member);
			shared.block->attach(member, *uniforms[entry.slot]);
		}
}

// No block refers to a value before it is first attached, so it can be
// replaced here without marking a change.
void ProgramData::conform_given_value(unsigned slot, const Program::UniformInfo& declaration)
{
	if(const auto* given = dynamic_cast<const GivenValue*>(uniforms[slot].get()))
		uniforms[slot].reset(given->conform(declaration.name, declaration));
}

ProgramData::SharedBlock* ProgramData::get_shared_block(const Program::UniformBlockInfo& info)
{
	// One shared block serves every program whose block has this layout and storage kind.
	const BlockKey key = { info.layout_hash, info.bind_point>=0 };
	const auto found = shared_blocks.find(key);
	if(found!=shared_blocks.end())
		return &found->second;

	const std::uint32_t mask = compute_block_mask(info);
	// With no stored value among the members no block is made or cached, so the lookup is repeated
	// at the next rebuild.
	if(!mask)
		return nullptr;

	const bool buffer_backed = info.bind_point>=0;
	std::unique_ptr<UniformBlock> block = buffer_backed ? create_buffer_block(info.data_size) : std::make_unique<UniformBlock>();
	SharedBlock& shared = shared_blocks[key];
	map_members(shared, info);
	// The whole mask is dirty so that the first update attaches every member.
	shared.dirty = mask;
	if(buffer_backed)
		last_buffer_block = block.get();
	shared.block = std::move(block);
	return &shared;
}

// Placed after the last buffer block of the set, in the set's one buffer.
std::unique_ptr<UniformBlock> ProgramData::create_buffer_block(unsigned size)
{
	if(!buffer)
	{
		// The buffer is created with the first buffer block and shared by all later ones.
		buffer = std::make_unique<Buffer>(UNIFORM_BUFFER);
		buffer->set_usage(STREAM_DRAW);
	}
	auto block = std::make_unique<UniformBlock>(size);
	block->use_buffer(buffer.get(), last_buffer_block);
	return block;
}

} // namespace Vyn::GL
