// The (keyword, signature) key under which loaders file their handlers.
#pragma once

#include <string>

namespace Vyn::DataFile {

struct Statement;

struct ActionKey
{
	std::string keyword;
	std::string signature;

	ActionKey(const std::string& kw, const std::string& sig): keyword(kw), signature(sig) { }
	explicit ActionKey(const Statement& statement);

	// By keyword, then by signature, both as unsigned byte strings.
	bool operator<(const ActionKey& other) const
	{
		if(int order = keyword.compare(other.keyword))
			return order<0;
		return signature<other.signature;
	}
};

} // namespace Vyn::DataFile
