// Action keys made from statements.
#include "datafile/action_key.h"

#include "datafile/statement.h"

namespace Vyn::DataFile {

ActionKey::ActionKey(const Statement& statement):
	keyword(statement.keyword),
	signature(statement.get_signature())
{ }

} // namespace Vyn::DataFile
