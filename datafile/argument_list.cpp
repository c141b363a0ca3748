// Argument buffers: construction and destruction of the string slots.
#include "datafile/argument_list.h"

namespace Vyn::DataFile {

ArgumentList::ArgumentList(const StatementInfo& layout):
	info(&layout),
	data(new char[layout.args_size])
{
	for(unsigned i = 0; i<size(); ++i)
		if(holds_string(i))
			new(data.get()+info->arg_offsets[i]) std::string();
}

ArgumentList::~ArgumentList()
{
	using std::string;
	for(unsigned i = 0; i<size(); ++i)
		if(holds_string(i))
			slot<string>(i).~string();
}

} // namespace Vyn::DataFile
