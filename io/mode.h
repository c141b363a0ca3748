// Value types shared by all streams: access modes, seek types, offsets and poll events.
#pragma once

namespace Vyn::IO {

enum Mode : unsigned
{
	MODE_NONE = 0,
	MODE_READ = 1,
	MODE_WRITE = 2,
	MODE_READ_WRITE = 3,
	MODE_APPEND = 4,
	MODE_NONBLOCK = 8,
	MODE_INHERIT = 16
};

constexpr Mode operator|(Mode a, Mode b) { return static_cast<Mode>(static_cast<unsigned>(a)|b); }
constexpr Mode operator&(Mode a, Mode b) { return static_cast<Mode>(static_cast<unsigned>(a)&b); }
constexpr Mode operator~(Mode a) { return static_cast<Mode>(~static_cast<unsigned>(a)); }

// The numbers are the system's own move methods.
enum SeekType : int
{
	FROM_BEGIN = 0,
	FROM_CURRENT = 1,
	FROM_END = 2
};

using FileOffset = long long;

enum PollEvent : unsigned
{
	EVENT_NONE = 0,
	EVENT_INPUT = 1,
	EVENT_HANGUP = 16
};

constexpr PollEvent operator|(PollEvent a, PollEvent b) { return static_cast<PollEvent>(static_cast<unsigned>(a)|b); }
constexpr PollEvent operator&(PollEvent a, PollEvent b) { return static_cast<PollEvent>(static_cast<unsigned>(a)&b); }

} // namespace Vyn::IO
