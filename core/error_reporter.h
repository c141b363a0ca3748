// A stack of handlers that present uncaught exceptions in their own way.
#pragma once

#include <exception>

#include "core/non_copyable.h"

namespace Vyn::Debug {

// Constructing a reporter pushes it on the process-wide stack, destroying it
// pops it. Application::run offers an uncaught exception to the top one only.
class ErrorReporter: private NonCopyable
{
public:
    ErrorReporter();
    virtual ~ErrorReporter();

    // True when the error has been presented and no console report is wanted.
    virtual bool report_uncaught_exception(const std::exception &error) = 0;

    // The newest reporter, null when there is none.
    static ErrorReporter *get_current() { return current; }

private:
    ErrorReporter *previous;

    static ErrorReporter *current;
};

} // namespace Vyn::Debug
