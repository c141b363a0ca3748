// Uncaught exceptions shown in a message box.
#pragma once

#include "core/error_reporter.h"

namespace Vyn::Graphics {

// Made by the first display and kept until the process ends.
class ErrorDialog: public Debug::ErrorReporter
{
public:
	// Shows the exception's readable type name, ":\n" and its text in a box
	// captioned "Uncaught exception" and returns true once it is closed;
	// returns false without a display to show it on.
	bool report_uncaught_exception(const std::exception& error) override;
};

} // namespace Vyn::Graphics
