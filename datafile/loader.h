// The base of keyword-driven loaders: handler registration and dispatch by keyword and best-fitting signature.
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "core/non_copyable.h"
#include "datafile/action_key.h"
#include "datafile/loader_action.h"
#include "datafile/statement.h"

namespace Vyn::DataFile {

class Parser;

template<typename L, typename... Args>
class LoaderFunc;
template<typename Obj, typename T0>
class LoadValue1;
template<typename Obj, typename T0, typename T1>
class LoadValue2;

/* A subclass registers its handlers in its constructor; a loader is then used
for one load. Errors of a statement come out as data_error with the statement's
source and line; the innermost failing statement gives the location. */
class Loader: private NonCopyable
{
public:
	using ActionMap = std::map<ActionKey, std::unique_ptr<LoaderAction>>;

private:
	// A key's last chosen action, checked against the key itself.
	struct CachedAction
	{
		std::string keyword;
		std::string signature;
		const LoaderAction* action = nullptr;
	};
	static constexpr unsigned action_cache_bits = 4;
	static constexpr std::size_t action_cache_size = 1<<action_cache_bits;

	ActionMap actions;
	mutable std::array<CachedAction, action_cache_size> action_cache;
	Parser* cur_parser = nullptr;
	unsigned cur_level = 0;
	const Statement* cur_statement = nullptr;
	bool sub_loaded = false;
	bool direct_loading = false;
	std::optional<Statement>* kept_block = nullptr;  // where keep_sub_statements reads to while loading directly
	std::list<Loader*> aux_loaders;

protected:
	// When set, a handler that leaves its statement's sub-statements unloaded is an error.
	bool check_sub_statements = false;

	Loader() = default;

	// Registers the action under (keyword, its signature), or under (keyword, "*")
	// for null, which matches every statement of the keyword but runs nothing.
	// Takes ownership; replaces an action registered under the same key.
	void add(const std::string& keyword, LoaderAction* action);

	// Registers a member function of the loader class with up to five parameters.
	template<typename L, typename... Args>
	void add(const std::string& keyword, void (L::*func)(Args...))
	{
		add(keyword, new LoaderFunc<L, Args...>(func));
	}

	// Registers one or two data members of the loaded object (datafile/load_value.h).
	template<typename Obj, typename T0>
		requires (!std::is_function_v<T0>)
	void add(const std::string& keyword, T0 Obj::* member)
	{
		add(keyword, new LoadValue1<Obj, T0>(member));
	}

	template<typename Obj, typename T0, typename T1>
	void add(const std::string& keyword, T0 Obj::* member1, T1 Obj::* member2)
	{
		add(keyword, new LoadValue2<Obj, T0, T1>(member1, member2));
	}

	// Statements without an action of this loader go to the first auxiliary
	// loader that has one. Not owned; must outlive the loading.
	void add_auxiliary_loader(Loader& loader);

public:
	virtual ~Loader();

	// Loads a whole data file, then calls finish.
	void load(Parser& parser);
	// Loads the sub-statements of the statement, then calls finish.
	void load(const Statement& statement);

	// For handlers: loads the current statement's sub-statements with the other
	// loader and calls its finish. std::logic_error "no current statement" outside a handler.
	void load_sub_with(Loader& loader);
	// For handlers that load their block more than once: in direct loading reads
	// the current statement's sub-statements from the stream, so that load_sub_with
	// loads them from memory for the rest of the handler. Does nothing otherwise.
	void keep_sub_statements();
	// For handlers; std::logic_error "no current statement" outside a handler.
	const Statement& get_current_statement() const;
	const std::string& get_source() const;

protected:
	// Called once after a whole statement list has been loaded.
	virtual void finish() { }

private:
	// 4 exact, 3 exact variadic, 2 integers for floats, 1 variadic with integers for floats, 0 none.
	static int signature_match(const std::string& statement_signature, const std::string& action_signature);
	bool has_action(const ActionKey& key) const;
	// Throws unknown_keyword or invalid_signature.
	const LoaderAction& find_action(const ActionKey& key) const;
	[[gnu::cold]] const LoaderAction& remember_action(const ActionKey& key) const;
	const LoaderAction& search_action(const ActionKey& key) const;
	static std::size_t cache_index(const ActionKey& key);
	void load_statement(const Statement& statement);
	void load_direct(Parser& parser, unsigned level);

	// The registered keys of the keyword: from the empty signature up to "~".
	template<typename F>
	void for_each_action_of(const std::string& keyword, F visit) const;
};

} // namespace Vyn::DataFile

#include "datafile/loader_func.h"
