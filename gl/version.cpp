/*
 * Reads the context's GL and GLSL versions once each into the shared query cache, parses
 * "major.minor" text into Version, and combines the GL version with the profile mask to decide
 * whether a feature is usable. get_gl_version feeds both is_compatibility_context and
 * is_supported, so either of these throws as it does when the context reports no version.
 */
#include "gl/version.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/detail/context_source.h"
#include "strings/text_converter.h"
#include "strings/utils.h"

namespace Vyn {
namespace GL {

namespace {

// The cast keeps only the low 16 bits of a larger value, so 65537 becomes 1.
unsigned short read_piece(const std::string& piece)
{
	unsigned value = 0;
	TextConverter(piece) >> value;
	return static_cast<unsigned short>(value);
}

struct VersionQuery
{
	GLenum name;
	const char* es_prefix;
	const char* force_variable;
	const char* missing_message;
};

// The reported version, lowered by the forcing variable when that names a lower one.
Version read_context_version(const VersionQuery& query)
{
	const char* reported = Detail::context_source().get_string(query.name);
	if(!reported)
		throw std::runtime_error(query.missing_message);

	std::string text = reported;
	const std::string prefix = query.es_prefix;
	// The prefix is stripped only when the text starts with it; other text is left whole.
	if(text.compare(0, prefix.size(), prefix) == 0)
		text.erase(0, prefix.size());
	// The text up to the first blank is parsed: "4.6.0 extra" gives "4.6.0", which is 4.6. With no
	// blank, find returns npos and the whole text is kept.
	Version version(text.substr(0, text.find(' ')));

	// An empty value counts as unset: it names no version to lower to.
	const char* forced_text = std::getenv(query.force_variable);
	if(forced_text && *forced_text)
	{
		const Version forced(forced_text);
		// Only a lower forced version wins: reported 4.6 with forced 3.3 gives 3.3, while forced
		// 5.0 keeps 4.6.
		if(!(forced >= version))
			version = forced;
	}
	return version;
}

} // namespace

Version::Version(const std::string& text)
{
	const std::vector<std::string> pieces = split(text, '.');
	// Missing pieces leave their fields at 0, and pieces past the second are ignored.
	if(!pieces.empty())
		major = read_piece(pieces[0]);
	if(pieces.size() > 1)
		minor = read_piece(pieces[1]);
}

GLApi get_gl_api()
{
	return OPENGL;
}

const Version& get_gl_version()
{
	std::optional<Version>& cached = Detail::query_cache().gl_version;
	// The cache is assigned only after read_context_version returns, so a throw leaves it empty
	// and the next call queries again.
	if(!cached)
		cached = read_context_version({ GL_VERSION, "OpenGL ES ", "VYNGL_FORCE_VERSION", "OpenGL version not available" });
	return *cached;
}

const Version& get_glsl_version()
{
	std::optional<Version>& cached = Detail::query_cache().glsl_version;
	if(!cached)
		cached = read_context_version({ GL_SHADING_LANGUAGE_VERSION, "OpenGL ES GLSL ES ",
			"VYNGL_FORCE_GLSL_VERSION", "GLSL version not available" });
	return *cached;
}

bool is_compatibility_context()
{
	std::optional<bool>& cached = Detail::query_cache().compatibility;
	if(!cached)
	{
		bool compatibility = true;
		// Versions 1.x and 2.x have no profiles and count as compatibility.
		if(get_gl_version().major > 2)
		{
			// Profiles exist from 3.2 on; a 3.0 or 3.1 driver may reject the query and leave the 0.
			int mask = 0;
			Detail::context_source().get_integer(GL_CONTEXT_PROFILE_MASK, mask);
			// Any mask other than exactly the core bit counts as compatibility, including a 0 left
			// by a rejected query.
			compatibility = (mask != GL_CONTEXT_CORE_PROFILE_BIT);
		}
		cached = compatibility;
	}
	return *cached;
}

bool is_supported(const Version& core_version, const Version& deprecated_version)
{
	const Version& version = get_gl_version();
	// A 0.0 deprecated_version means never deprecated. With core 3.0, deprecated 3.1 and a 4.5
	// core context, the feature counts as deprecated and, since the context is not compatibility,
	// the result is false.
	const bool deprecated = (deprecated_version.major || deprecated_version.minor) && version >= deprecated_version;
	if(deprecated && !is_compatibility_context())
		return false;
	return version >= core_version;
}

} // namespace GL
} // namespace Vyn
