// Argument slot layouts.
#include "datafile/statement_info.h"

#include <string>

namespace Vyn::DataFile {

namespace {

struct Slot
{
	unsigned size;
	unsigned alignment;
};

Slot slot_for(char letter)
{
	switch(letter)
	{
	case 'b': return {sizeof(bool), alignof(bool)};
	case 'i': return {sizeof(long long), alignof(long long)};
	case 'f': return {sizeof(double), alignof(double)};
	case 's':
	case 'e': return {sizeof(std::string), alignof(std::string)};
	// Unknown letters take no space and need no alignment.
	default: return {0, 1};
	}
}

} // namespace

StatementInfo::StatementInfo(const std::string& keyword, const std::string& signature):
	key(keyword, signature)
{
	arg_offsets.reserve(signature.size());
	for(char letter: signature)
	{
		Slot slot = slot_for(letter);
		// Rounds up to the slot's alignment: for "bi" where long long aligns to 8, b sits at 0 and
		// args_size becomes 1, then i rounds to 8 and the total is 16. Zero-size slots take the
		// current offset unrounded.
		if(slot.size)
			args_size = (args_size+slot.alignment-1)/slot.alignment*slot.alignment;
		arg_offsets.push_back(args_size);
		args_size += slot.size;
		has_strings = has_strings || letter=='s' || letter=='e';
	}
}

} // namespace Vyn::DataFile
