// The component type given to the GL beside a pixel format or for indices.
#pragma once

namespace Vyn {
namespace GL {

// Values are the GL enums themselves.
enum DataType
{
	BYTE = 0x1400,
	UNSIGNED_BYTE = 0x1401,
	SHORT = 0x1402,
	UNSIGNED_SHORT = 0x1403,
	INT = 0x1404,
	UNSIGNED_INT = 0x1405,
	FLOAT = 0x1406,
	HALF_FLOAT = 0x140B
};

} // namespace GL
} // namespace Vyn
