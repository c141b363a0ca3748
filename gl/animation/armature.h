// A skeleton of links that poses turn about their base points.
#pragma once

#include <deque>
#include <string>

#include "core/vector.h"
#include "datafile/object_loader.h"

namespace Vyn::GL {

/* Links keep their addresses as further links are added, so parent links
and the references lookups return stay valid.  Names and indices need not
be unique: lookups return the first match in the order added. */
class Armature
{
public:
	class Link;
	class Loader;

	// The largest index a loaded link may state.
	static constexpr unsigned max_loaded_index = 65535;

private:
	std::deque<Link> links;

public:
	// A link with an empty name, the next index in order, no parent and base (0, 0, 0).
	Link& add_link();

	// Throw key_error naming the key when no link matches.
	const Link& get_link(unsigned index) const;
	const Link& get_link(const std::string& name) const;

	// 0 without links.
	unsigned get_max_link_index() const;
};

class Armature::Link
{
public:
	class Loader;

	using Vector3 = LinAl::Vector<float, 3>;

private:
	std::string name;
	unsigned index;
	const Link* parent = nullptr;
	Vector3 base;

public:
	Link(const std::string& name, unsigned index);

	// Null for none.
	void set_parent(const Link* link) { parent = link; }
	// The point the link turns about, in the armature's space.
	void set_base(const Vector3& b) { base = b; }

	const std::string& get_name() const { return name; }
	unsigned get_index() const { return index; }
	const Link* get_parent() const { return parent; }
	const Vector3& get_base() const { return base; }
};

/* Each "link" statement adds a link after loading its whole block, so a
"parent" names an earlier link only. */
class Armature::Loader: public DataFile::ObjectLoader<Armature>
{
public:
	explicit Loader(Armature& armature);

private:
	void link(const std::string& name);
};

/* "index" above max_loaded_index is refused with std::invalid_argument;
"parent" naming no link of the armature is key_error. */
class Armature::Link::Loader: public DataFile::ObjectLoader<Link>
{
private:
	const Armature& armature;

public:
	Loader(Link& link, const Armature& armature);

private:
	void base(float x, float y, float z);
	void index(long long value);
	void parent(const std::string& name);
};

} // namespace Vyn::GL
