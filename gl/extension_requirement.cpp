/*
 * Converting the extension to bool runs its init on first use; a failure throws with the
 * extension's name.
 */
#include "gl/extension_requirement.h"

namespace Vyn {
namespace GL {

ExtensionRequirement::ExtensionRequirement(const Extension& extension)
{
	if(!extension)
		throw unsupported_extension(extension.get_name());
}

} // namespace GL
} // namespace Vyn
