// The client-side record of what is bound, for types whose unbound state is a
// default object that must be applied again.
#pragma once

#include "gl/bindable.h"

namespace Vyn {
namespace GL {

// Base of a bindable type T whose default constructor gives the OpenGL default
// state; T supplies a const bind following the protocol of Bindable.
template<typename T>
class DefaultBindable: public Bindable<T>
{
public:
	// Never null: with nothing bound, the default object is recorded as
	// current (without any GL call).
	static const T* current()
	{
		if(!Bindable<T>::current())
			Bindable<T>::set_current(&default_object());
		return Bindable<T>::current();
	}

	// Binds the default object when anything is current.
	static void unbind()
	{
		if(Bindable<T>::current())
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
			Bindable<T>::set_current(nullptr);
		else if(this->is_current())
			default_object().bind();
	}

private:
	static inline const DefaultBindable* default_base = nullptr;
};

} // namespace GL
} // namespace Vyn
