// Base class for objects that must not be copied.
#pragma once

namespace Vyn {

class NonCopyable
{
protected:
	NonCopyable() = default;
	~NonCopyable() = default;

public:
	NonCopyable(const NonCopyable&) = delete;
	NonCopyable& operator=(const NonCopyable&) = delete;
};

} // namespace Vyn
