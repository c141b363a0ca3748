// The names of the files being loaded on each thread.
#include "datafile/detail/load_guard.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "strings/format.h"

namespace Vyn::DataFile::Detail {

namespace {

thread_local std::vector<std::string> loading;

} // namespace

LoadGuard::LoadGuard(const std::string& n):
	name(n)
{
	if(std::find(loading.begin(), loading.end(), name)!=loading.end())
		throw std::runtime_error(format("recursive load of %s", name));
	loading.push_back(name);
}

LoadGuard::~LoadGuard()
{
	loading.pop_back();
}

} // namespace Vyn::DataFile::Detail
