// Argument buffers: construction and destruction of the string slots.
#include "datafile/argument_list.h"

namespace Vyn::DataFile {

void ArgumentList::prepare()
{
	if(info->args_size>local_size)
	{
		heap.reset(new char[info->args_size]);
		data = heap.get();
	}
	for(unsigned i = 0; i<size(); ++i)
		if(holds_string(i))
			new(data+info->arg_offsets[i]) std::string();
}

void ArgumentList::destroy_strings()
{
	using std::string;
	for(unsigned i = 0; i<size(); ++i)
		if(holds_string(i))
			slot<string>(i).~string();
}

} // namespace Vyn::DataFile
