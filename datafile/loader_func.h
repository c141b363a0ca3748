// Loader actions that call a member function of the loader with up to five converted arguments.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "datafile/argument_traits.h"
#include "datafile/loader_action.h"

namespace Vyn::DataFile {

class Loader;

/* func may be a member of L or of any base of L, virtual or not. Every argument
is converted before the call; a loader that is not an L throws std::bad_cast. */
template<typename L, typename... Args>
class LoaderFunc: public LoaderAction
{
	static_assert(sizeof...(Args)<=5);

public:
	using Function = void (L::*)(Args...);

private:
	Function func;

public:
	explicit LoaderFunc(Function f): func(f) { }

	void execute(Loader& loader, const Statement& statement) const override
	{
		call(loader_cast(loader), statement, std::index_sequence_for<Args...>());
	}

	void execute(Loader& loader, const ArgumentList& args) const override
	{
		call(loader_cast(loader), args, std::index_sequence_for<Args...>());
	}

	std::string get_signature() const override
	{
		return (std::string()+...+Traits<Args>::signature());
	}

private:
	// A loader that is exactly an L needs no search of its class hierarchy.
	static L& loader_cast(Loader& loader)
	{
		if constexpr(requires { static_cast<L&>(loader); })
			if(typeid(loader)==typeid(L))
				return static_cast<L&>(loader);
		return dynamic_cast<L&>(loader);
	}

	template<typename T>
	using Traits = ArgumentTraits<std::remove_cvref_t<T>>;

	template<std::size_t... I>
	void call(L& loader, const Statement& statement, std::index_sequence<I...>) const
	{
		(loader.*func)(Traits<Args>::from_statement(statement, I)...);
	}

	template<std::size_t... I>
	void call(L& loader, const ArgumentList& args, std::index_sequence<I...>) const
	{
		(loader.*func)(Traits<Args>::from_arguments(args, I)...);
	}
};

template<typename L>
using LoaderFunc0 = LoaderFunc<L>;
template<typename L, typename A0>
using LoaderFunc1 = LoaderFunc<L, A0>;
template<typename L, typename A0, typename A1>
using LoaderFunc2 = LoaderFunc<L, A0, A1>;
template<typename L, typename A0, typename A1, typename A2>
using LoaderFunc3 = LoaderFunc<L, A0, A1, A2>;
template<typename L, typename A0, typename A1, typename A2, typename A3>
using LoaderFunc4 = LoaderFunc<L, A0, A1, A2, A3>;
template<typename L, typename A0, typename A1, typename A2, typename A3, typename A4>
using LoaderFunc5 = LoaderFunc<L, A0, A1, A2, A3, A4>;

} // namespace Vyn::DataFile
