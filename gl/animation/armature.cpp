// A skeleton of links that poses turn about their base points.
#include "gl/animation/armature.h"

#include <algorithm>
#include <stdexcept>

#include "core/key_error.h"
#include "strings/format.h"

namespace Vyn::GL {

Armature::Link& Armature::add_link()
{
	// The new index is the link count before it, and a deque keeps earlier links where they are,
	// so parent pointers to them stay valid.
	return links.emplace_back(std::string(), links.size());
}

const Armature::Link& Armature::get_link(unsigned index) const
{
	// A linear scan in the order added, so among duplicate indices the earliest link wins.
	for(const Link& link: links)
		if(link.get_index()==index)
			return link;
	throw key_error(index);
}

const Armature::Link& Armature::get_link(const std::string& name) const
{
	for(const Link& link: links)
		if(link.get_name()==name)
			return link;
	throw key_error(name);
}

unsigned Armature::get_max_link_index() const
{
	// Because the result starts at 0, a lone link of index 0 also gives 0.
	unsigned result = 0;
	for(const Link& link: links)
		result = std::max(result, link.get_index());
	return result;
}


Armature::Link::Link(const std::string& n, unsigned i):
	name(n),
	index(i)
{ }


Armature::Loader::Loader(Armature& armature):
	DataFile::ObjectLoader<Armature>(armature)
{
	add("link", &Loader::link);
}

void Armature::Loader::link(const std::string& name)
{
	// The link is built and loaded apart and appended only afterwards, so while its block loads,
	// "parent" lookups see only earlier links and cannot name this one.
	Link link(name, obj.links.size());
	Link::Loader loader(link, obj);
	load_sub_with(loader);
	obj.links.push_back(link);
}


Armature::Link::Loader::Loader(Link& link, const Armature& a):
	DataFile::ObjectLoader<Link>(link),
	armature(a)
{
	add("base", &Loader::base);
	add("index", &Loader::index);
	add("parent", &Loader::parent);
}

void Armature::Link::Loader::base(float x, float y, float z)
{
	obj.base = Vector3(x, y, z);
}

void Armature::Link::Loader::index(long long value)
{
	// Checked as long long before narrowing to unsigned, so negative values are refused rather
	// than wrapped.
	if(value<0 || value>max_loaded_index)
		throw std::invalid_argument(format("link index %d outside 0 to %d", value, max_loaded_index));
	obj.index = value;
}

void Armature::Link::Loader::parent(const std::string& name)
{
	obj.parent = &armature.get_link(name);
}

} // namespace Vyn::GL
