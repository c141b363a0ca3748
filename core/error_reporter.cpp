// The process-wide stack of error reporters.
#include "core/error_reporter.h"

namespace Vyn::Debug {

ErrorReporter *ErrorReporter::current = nullptr;

ErrorReporter::ErrorReporter():
    previous(current)
{
    current = this;
}

ErrorReporter::~ErrorReporter()
{
    current = previous;
}

} // namespace Vyn::Debug
