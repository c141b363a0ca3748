// Instruction set of the compiled regular-expression byte code.
#pragma once

#include <cstdint>
#include <string>

namespace Vyn::Detail {

enum RegexOpcode: unsigned char
{
	OP_JUMP = 1,         // signed 16-bit offset from the next instruction
	OP_ND_JUMP = 2,      // as JUMP, but a second thread goes on with the next instruction
	OP_GROUP_BEGIN = 3,  // unsigned 16-bit group number
	OP_GROUP_END = 4,    // unsigned 16-bit group number
	OP_NEGATE = 5,
	OP_MATCH_BEGIN = 6,
	OP_MATCH_END = 7,
	OP_MATCH_CHAR = 8,   // one byte
	OP_MATCH_RANGE = 9,  // lowest and highest byte
	OP_MATCH_MASK = 10,  // 32 bytes: a bit per character
	OP_MATCH_ANY = 11
};

constexpr unsigned regex_mask_bytes = 32;

// Bytes that the instruction with this opcode takes, or 0 for an invalid opcode.
constexpr unsigned regex_instruction_size(unsigned char opcode)
{
	switch(opcode)
	{
	case OP_JUMP: case OP_ND_JUMP: case OP_GROUP_BEGIN: case OP_GROUP_END: case OP_MATCH_RANGE:
		return 3;
	case OP_NEGATE: case OP_MATCH_BEGIN: case OP_MATCH_END: case OP_MATCH_ANY:
		return 1;
	case OP_MATCH_CHAR:
		return 2;
	case OP_MATCH_MASK:
		return 1+regex_mask_bytes;
	default:
		return 0;
	}
}

// Sixteen-bit operands are stored low byte first.
inline unsigned read_u16(const std::string& code, std::string::size_type pos)
{
	return static_cast<unsigned char>(code[pos]) | static_cast<unsigned char>(code[pos+1])<<8;
}

inline int read_s16(const std::string& code, std::string::size_type pos)
{
	return static_cast<std::int16_t>(read_u16(code, pos));
}

inline bool consumes(unsigned char opcode)
{
	return opcode==OP_MATCH_CHAR || opcode==OP_MATCH_RANGE || opcode==OP_MATCH_MASK || opcode==OP_MATCH_ANY;
}

// The target of the jump at pc, or npos when it leaves the code.
inline std::string::size_type jump_target(const std::string& code, std::string::size_type pc)
{
	const long long target = static_cast<long long>(pc)+3+read_s16(code, pc+1);
	if(target<0 || target>static_cast<long long>(code.size()))
		return std::string::npos;
	return static_cast<std::string::size_type>(target);
}

inline bool mask_has(const std::string& code, std::string::size_type mask_pos, unsigned char c)
{
	return static_cast<unsigned char>(code[mask_pos+(c>>3)])>>(c&7)&1;
}

} // namespace Vyn::Detail
