// The client-side record of what is bound, for types whose unbound state is a
// default object that must be applied again.
#pragma once

namespace Vyn {
namespace GL {

// Base of a bindable type T with a default constructor that gives the OpenGL
// default state; T supplies a const bind following the protocol of Bindable.
template<typename T>
class DefaultBindable
{
public:
	// Never null: with nothing bound, the default object is recorded as
	// current (without any GL call).
	static const T* current()
	{
		if(!current_object)
			set_current(&default_object());
		return current_object;
	}

	// False when the object already is current; otherwise records it.
	static bool set_current(const T* object)
	{
		if(object == current_object)
			return false;
		current_object = object;
		current_base = object;
		return true;
	}

	// Binds the default object when anything is current.
	static void unbind()
	{
		if(current_object)
			default_object().bind();
	}

	// Made on first use, destroyed at exit.
	static const T& default_object()
	{
		static const T object;
		default_base = &object;
		return object;
	}

protected:
	DefaultBindable() = default;
	// The default object (at exit) only forgets what is current; any other
	// object that is current binds the default one.
	~DefaultBindable()
	{
		if(this == default_base)
		{
			current_object = nullptr;
			current_base = nullptr;
		}
		else if(current_base == this)
			default_object().bind();
	}

private:
	static inline const T* current_object = nullptr;
	// The same object as this base, kept so that a dying object is recognised
	// without converting a pointer to its destroyed T part.
	static inline const DefaultBindable* current_base = nullptr;
	static inline const DefaultBindable* default_base = nullptr;
};

} // namespace GL
} // namespace Vyn
