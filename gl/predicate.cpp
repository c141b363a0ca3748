/*
 * Converts Predicate values to and from their enumerator names, with one table serving both
 * reading and writing so that both use the same spelling.
 */
#include "gl/predicate.h"

#include "gl/detail/enum_names.h"

namespace Vyn {
namespace GL {

namespace {

constexpr Detail::EnumName<Predicate> predicate_names[] = {
	{ NEVER, "NEVER" },
	{ LESS, "LESS" },
	{ EQUAL, "EQUAL" },
	{ LEQUAL, "LEQUAL" },
	{ GREATER, "GREATER" },
	{ NOTEQUAL, "NOTEQUAL" },
	{ GEQUAL, "GEQUAL" },
	{ ALWAYS, "ALWAYS" }
};

} // namespace

void operator>>(const TextConverter& conv, Predicate& predicate)
{
	Detail::read_enum(conv, predicate, predicate_names, "Predicate");
}

void operator<<(TextConverter& conv, Predicate predicate)
{
	// For a value missing from the table, such as 0x0208, %#x prints "Predicate(0x208)", with the
	// 0x prefix and no leading zeros.
	Detail::write_enum(conv, predicate, predicate_names, "Predicate(%#x)");
}

} // namespace GL
} // namespace Vyn
