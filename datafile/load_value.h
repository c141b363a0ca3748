// Actions that store a statement's one or two arguments straight into members of the loaded object.
#pragma once

#include <string>

#include "datafile/argument_list.h"
#include "datafile/argument_traits.h"
#include "datafile/collection.h"
#include "datafile/loader_action.h"
#include "datafile/statement.h"

namespace Vyn::DataFile {

namespace Detail {

// A member's letter and its conversions; named resources resolve through the
// loader's collection, which is asked for before the name is read.
template<typename T>
struct MemberValue
{
	static std::string signature() { return ArgumentTraits<T>::signature(); }

	template<typename L>
	static T from_statement(L&, const Statement& statement, unsigned index)
	{
		return ArgumentTraits<T>::from_statement(statement, index);
	}

	template<typename L>
	static T from_arguments(L&, const ArgumentList& arguments, unsigned index)
	{
		return ArgumentTraits<T>::from_arguments(arguments, index);
	}
};

template<typename T>
struct MemberValue<const T*>
{
	static std::string signature() { return "s"; }

	template<typename L>
	static const T* from_statement(L& loader, const Statement& statement, unsigned index)
	{
		Collection& collection = loader.get_collection();
		return &collection.get<T>(ArgumentTraits<std::string>::from_statement(statement, index));
	}

	template<typename L>
	static const T* from_arguments(L& loader, const ArgumentList& arguments, unsigned index)
	{
		Collection& collection = loader.get_collection();
		return &collection.get<T>(ArgumentTraits<std::string>::from_arguments(arguments, index));
	}
};

} // namespace Detail

/* Assigns the single argument to a member of the object that Obj::Loader (or
a loader derived from it) is loading.  Throws std::bad_cast for another
loader; the member keeps its value when the conversion fails. */
template<typename Obj, typename T0>
class LoadValue1: public LoaderAction
{
private:
	using Value0 = Detail::MemberValue<T0>;

	T0 Obj::* member1;

public:
	explicit LoadValue1(T0 Obj::* m1): member1(m1) { }

	void execute(Loader& loader, const Statement& statement) const override
	{
		auto& object_loader = dynamic_cast<typename Obj::Loader&>(loader);
		object_loader.get_object().*member1 = Value0::from_statement(object_loader, statement, 0);
	}

	void execute(Loader& loader, const ArgumentList& arguments) const override
	{
		auto& object_loader = dynamic_cast<typename Obj::Loader&>(loader);
		object_loader.get_object().*member1 = Value0::from_arguments(object_loader, arguments, 0);
	}

	std::string get_signature() const override { return Value0::signature(); }
};

// The same for two arguments; the first member is set before the second argument is converted.
template<typename Obj, typename T0, typename T1>
class LoadValue2: public LoaderAction
{
private:
	using Value0 = Detail::MemberValue<T0>;
	using Value1 = Detail::MemberValue<T1>;

	T0 Obj::* member1;
	T1 Obj::* member2;

public:
	LoadValue2(T0 Obj::* m1, T1 Obj::* m2): member1(m1), member2(m2) { }

	void execute(Loader& loader, const Statement& statement) const override
	{
		auto& object_loader = dynamic_cast<typename Obj::Loader&>(loader);
		object_loader.get_object().*member1 = Value0::from_statement(object_loader, statement, 0);
		object_loader.get_object().*member2 = Value1::from_statement(object_loader, statement, 1);
	}

	void execute(Loader& loader, const ArgumentList& arguments) const override
	{
		auto& object_loader = dynamic_cast<typename Obj::Loader&>(loader);
		object_loader.get_object().*member1 = Value0::from_arguments(object_loader, arguments, 0);
		object_loader.get_object().*member2 = Value1::from_arguments(object_loader, arguments, 1);
	}

	std::string get_signature() const override { return Value0::signature()+Value1::signature(); }
};

} // namespace Vyn::DataFile
