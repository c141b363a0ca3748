// Test helper: lowers the process's address-space limit for one scope, so
// that the system runs out of memory for new mappings such as thread stacks.
#pragma once

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace Vyn::Platform::Testing {

class AddressSpaceLimit
{
public:
	// Leaves room for `headroom` more bytes of mappings.
	explicit AddressSpaceLimit(long long headroom)
	{
		getrlimit(RLIMIT_AS, &saved);
		rlimit tight = saved;
		tight.rlim_cur = in_use()+headroom;
		setrlimit(RLIMIT_AS, &tight);
	}
	~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved); }
	AddressSpaceLimit(const AddressSpaceLimit&) = delete;
	AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
	static long long in_use()
	{
		std::ifstream status("/proc/self/status");
		std::string line;
		while(std::getline(status, line))
			if(line.rfind("VmSize:", 0)==0)
				return std::stoll(line.substr(7))*1024;
		return 0;
	}

	rlimit saved;
};

} // namespace Vyn::Platform::Testing
