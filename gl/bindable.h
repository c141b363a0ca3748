// The client-side record of what is bound, for types with one binding each.
#pragma once

namespace Vyn {
namespace GL {

// Base of a bindable type T, which supplies a const bind (calling set_current
// with itself, and GL only when that returns true) and a static unbind
// (set_current with null, and GL only when that returns true). Binding the
// bound object or unbinding with nothing bound thus costs no GL call.
template<typename T>
class Bindable
{
public:
	// Null when nothing of the type is bound.
	static const T* current() { return current_object; }

	// False when the object already is current; otherwise records it.
	static bool set_current(const T* object)
	{
		if(object == current_object)
			return false;
		current_object = object;
		current_base = object;
		return true;
	}

protected:
	Bindable() = default;
	// An object destroyed while bound unbinds its type, so the record never
	// points to a dead object.
	~Bindable()
	{
		if(is_current())
			T::unbind();
	}

	bool is_current() const { return current_base == this; }

private:
	static inline const T* current_object = nullptr;
	// The same object as this base, kept so that a dying object is recognised
	// without converting a pointer to its destroyed T part.
	static inline const Bindable* current_base = nullptr;
};

} // namespace GL
} // namespace Vyn
