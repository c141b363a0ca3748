// Keyword dispatch: signature scores, auxiliary loaders, nested and direct loading.
#include "datafile/loader.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/scoped_assign.h"
#include "datafile/exceptions.h"
#include "datafile/parser.h"

namespace Vyn::DataFile {

namespace {

// 3 for the same letter, 1 for an integer given for a float, else 0.
int letter_rating(char given, char expected)
{
	if(given==expected)
		return 3;
	return (given=='i' && expected=='f') ? 1 : 0;
}

// Keywords are short: a plain loop beats a call to memcmp.
bool same_text(const std::string& a, const std::string& b)
{
	if(a.size()!=b.size())
		return false;
	for(std::size_t i = 0; i<a.size(); ++i)
		if(a[i]!=b[i])
			return false;
	return true;
}

bool is_variadic(const std::string& signature)
{
	// Only one letter followed by "*" is variadic; the bare "*" of a null action is not, and
	// search_action scores it apart.
	return signature.size()==2 && signature[1]=='*';
}

} // namespace

Loader::~Loader() = default;

void Loader::add(const std::string& keyword, LoaderAction* action)
{
	std::unique_ptr<LoaderAction> owned(action);
	ActionKey key(keyword, action ? action->get_signature() : "*");
	actions[key] = std::move(owned);
	// Any cached choice may be outdated by the new key, so every slot is emptied and find_action
	// searches again for each key.
	for(CachedAction& entry: action_cache)
		entry.action = nullptr;
}

void Loader::add_auxiliary_loader(Loader& loader)
{
	aux_loaders.push_back(&loader);
}

int Loader::signature_match(const std::string& given, const std::string& expected)
{
	// Every given letter is rated against the one repeated letter and the lowest rating is kept,
	// so an empty list scores 3; for "ii" against "f*" the result is 1.
	if(is_variadic(expected))
	{
		int lowest = 3;
		for(char c: given)
			if(!(lowest = std::min(lowest, letter_rating(c, expected[0]))))
				break;
		return lowest;
	}

	// A fixed signature scores one above the variadic case: "ff" against "ff" gives 4, and "if"
	// against "ff" gives min(1, 3)+1 = 2.
	if(given.size()!=expected.size())
		return 0;
	if(given.empty())
		return 4;
	int lowest = 3;
	for(std::size_t i = 0; i<given.size() && lowest; ++i)
		lowest = std::min(lowest, letter_rating(given[i], expected[i]));
	return lowest ? lowest+1 : 0;
}

template<typename F>
void Loader::for_each_action_of(const std::string& keyword, F visit) const
{
	// Letters and "*" sort below "~", so every signature built from them is visited before the
	// scan stops.
	static const std::string last_signature = "~";
	for(auto i = actions.lower_bound(ActionKey(keyword, std::string())); i!=actions.end(); ++i)
	{
		if(i->first.keyword!=keyword || i->first.signature>last_signature)
			break;
		visit(*i);
	}
}

bool Loader::has_action(const ActionKey& key) const
{
	bool found = false;
	for_each_action_of(key.keyword, [&](const ActionMap::value_type& entry) {
		// The catch-all key of a null action accepts any signature.
		found = found || entry.first.signature=="*" || signature_match(key.signature, entry.first.signature);
	});
	return found;
}

// Mixes the ends and sizes of both strings: cheap, and enough to spread a loader's keys.
inline std::size_t Loader::cache_index(const ActionKey& key)
{
	const std::string& keyword = key.keyword;
	const std::string& signature = key.signature;
	// The sizes and end bytes are mixed into 32 bits; the multiplication wraps, and its top
	// action_cache_bits bits give a slot from 0 to 15.
	std::uint32_t bits = (keyword.size()<<16)^(signature.size()<<24);
	if(!keyword.empty())
		bits ^= static_cast<unsigned char>(keyword.front())|(static_cast<unsigned char>(keyword.back())<<8);
	if(!signature.empty())
		bits ^= static_cast<unsigned char>(signature.front())<<20;
	return (bits*2654435769u)>>(32-action_cache_bits);
}

// Dispatch repeats the same few keys, so their choices are remembered until the next add.
const LoaderAction& Loader::find_action(const ActionKey& key) const
{
	const CachedAction& entry = action_cache[cache_index(key)];
	// Different keys can share a slot, so both strings must match; a slot emptied by add has a
	// null action and always misses.
	if(entry.action && same_text(entry.keyword, key.keyword) && same_text(entry.signature, key.signature))
		return *entry.action;
	return remember_action(key);
}

const LoaderAction& Loader::remember_action(const ActionKey& key) const
{
	// search_action throws before the slot is written, so failed lookups are never cached and
	// throw again on the next try.
	const LoaderAction& action = search_action(key);
	CachedAction& entry = action_cache[cache_index(key)];
	entry.keyword = key.keyword;
	entry.signature = key.signature;
	entry.action = &action;
	return action;
}

// Among equal scores the signature that sorts first wins.
const LoaderAction& Loader::search_action(const ActionKey& key) const
{
	bool any = false;
	int best_score = 0;
	const LoaderAction* best = nullptr;
	for_each_action_of(key.keyword, [&](const ActionMap::value_type& entry) {
		any = true;
		const std::string& signature = entry.first.signature;
		// A catch-all scores 1, so any typed signature scoring 2 or more beats it; since the
		// comparison is strict, a tie keeps the action visited first.
		int score = signature=="*" ? 1 : signature_match(key.signature, signature);
		if(score>best_score)
		{
			best_score = score;
			best = entry.second.get();
		}
	});

	// No key of the keyword at all gives unknown_keyword; keys whose signatures all scored 0 give
	// invalid_signature.
	if(!any)
		throw unknown_keyword(key.keyword);
	if(!best)
		throw invalid_signature(key.keyword, key.signature);
	return *best;
}

void Loader::load(Parser& parser)
{
	while(parser)
	{
		// When the parser offers a key at level 0, the statements are loaded straight from the
		// stream; otherwise one statement at a time is parsed into a tree.
		if(parser.peek(0))
			load_direct(parser, 0);
		else if(parser)
		{
			Statement statement = parser.parse(true);
			// Invalid and control statements are skipped without dispatch.
			if(statement.valid && !statement.control)
				load_statement(statement);
		}
	}
	finish();
}

void Loader::load(const Statement& statement)
{
	for(const Statement& sub: statement.sub)
		load_statement(sub);
	finish();
}

void Loader::load_statement(const Statement& statement)
{
	// The previous statement comes back on every exit, exceptions included, so an outer handler
	// sees its own statement after a nested one.
	ScopedAssign<const Statement*> current(cur_statement, &statement);
	try
	{
		ActionKey key(statement);
		// Auxiliary loaders are asked only when this loader has no fitting action; if none has one
		// either, find_action below throws for this loader.
		if(!aux_loaders.empty() && !has_action(key))
		{
			auto aux = std::find_if(aux_loaders.begin(), aux_loaders.end(),
				[&key](const Loader* l) { return l->has_action(key); });
			if(aux!=aux_loaders.end())
				return (*aux)->load_statement(statement);
		}

		const LoaderAction& action = find_action(key);
		// load_sub_with sets the flag during execute, so it must be cleared first.
		sub_loaded = false;
		action.execute(*this, statement);
		if(check_sub_statements && !statement.sub.empty() && !sub_loaded)
			throw std::logic_error("substatements ignored");
	}
	catch(const data_error&)
	{
		// A data_error already carries the innermost failing statement's location, so it passes
		// through unchanged.
		throw;
	}
	catch(const std::exception& e)
	{
		throw data_error(statement.source, statement.line, e);
	}
}

// Keys the loader has no fitting action for are reported without a location.
void Loader::load_direct(Parser& parser, unsigned level)
{
	ScopedAssign<Parser*> current_parser(cur_parser, &parser);
	ScopedAssign<unsigned> current_level(cur_level, level);
	while(parser)
	{
		const ActionKey* key = parser.peek(level);
		if(!key)
			break;

		const LoaderAction& action = find_action(*key);
		std::optional<Statement> kept;
		bool loaded;
		{
			ScopedAssign<bool> direct(direct_loading, true);
			// keep_sub_statements may point cur_statement at kept; this restores it when the block
			// ends, before kept is destroyed at the end of the iteration.
			ScopedAssign<const Statement*> current(cur_statement, cur_statement);
			ScopedAssign<std::optional<Statement>*> keep(kept_block, &kept);
			// A false result is turned into a logic_error below.
			loaded = parser.parse_and_load(level, *this, action);
		}
		if(!loaded)
			throw std::logic_error("direct load failed");
	}
}

void Loader::load_sub_with(Loader& loader)
{
	if(direct_loading)
	{
		// The other loader reads the next level from the same stream; sub_loaded is read only by
		// load_statement, which direct loading bypasses.
		loader.load_direct(*cur_parser, cur_level+1);
		loader.finish();
		return;
	}

	for(const Statement& sub: get_current_statement().sub)
		loader.load_statement(sub);
	loader.finish();
	sub_loaded = true;
}

// The block becomes the current statement, which the tree form of load_sub_with reads.
void Loader::keep_sub_statements()
{
	if(!direct_loading)
		return;
	// The block lives in load_direct's loop and is read whole, up to the first key that is not one
	// level deeper.
	Statement& block = kept_block->emplace();
	while(cur_parser->peek(cur_level+1))
		block.sub.push_back(cur_parser->parse());
	cur_statement = &block;
	// From here load_sub_with takes the tree path and reads the kept block, as often as the
	// handler calls it.
	direct_loading = false;
}

const Statement& Loader::get_current_statement() const
{
	if(!cur_statement)
		throw std::logic_error("no current statement");
	return *cur_statement;
}

const std::string& Loader::get_source() const
{
	return get_current_statement().source;
}

} // namespace Vyn::DataFile
