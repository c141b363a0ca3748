// Keyword, suffixes and extractors shared by every item type.
#include "datafile/collection_item_type_base.h"

namespace Vyn::DataFile {

// Only the extractors are owned here; the creator of a derived type is deleted by that type's own
// destructor.
CollectionItemTypeBase::~CollectionItemTypeBase()
{
	for(ExtractorBase* extractor: extractors)
		delete extractor;
}

void CollectionItemTypeBase::set_keyword(const std::string& kw)
{
	keyword = kw;
	// The suffix is added only on the first keyword: set_keyword("mesh") on an empty list adds
	// ".mesh", and a later set_keyword("mat") adds nothing.
	if(suffixes.empty())
		suffixes.push_back("."+keyword);
}

void CollectionItemTypeBase::add_suffix(const std::string& suffix)
{
	suffixes.push_back(suffix);
}

bool CollectionItemTypeBase::match_name(const std::string& name) const
{
	// Because the suffix must be strictly shorter, ".mesh" does not match the name ".mesh", while
	// "a.mesh" does.
	for(const std::string& suffix: suffixes)
		if(suffix.size()<name.size() && name.compare(name.size()-suffix.size(), suffix.size(), suffix)==0)
			return true;
	return false;
}

} // namespace Vyn::DataFile
