// Map insertion and lookup that throw key_error.
#pragma once

#include "core/key_error.h"

namespace Vyn {

// Inserts a new element; throws key_error, leaving the map unchanged, when the
// key is present.
template<typename M>
typename M::iterator map_insert_new(M& map, const typename M::key_type& key, const typename M::mapped_type& value)
{
	const auto position = map.lower_bound(key);
	if(position!=map.end() && !map.key_comp()(key, position->first))
		throw key_error(key);
	return map.insert(position, typename M::value_type(key, value));
}

// The value stored under the key; throws key_error when the key is absent.
template<typename M>
typename M::mapped_type& map_lookup(M& map, const typename M::key_type& key)
{
	const auto position = map.find(key);
	if(position==map.end())
		throw key_error(key);
	return position->second;
}

template<typename M>
const typename M::mapped_type& map_lookup(const M& map, const typename M::key_type& key)
{
	const auto position = map.find(key);
	if(position==map.end())
		throw key_error(key);
	return position->second;
}

} // namespace Vyn
