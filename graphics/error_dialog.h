// Uncaught exceptions shown in a message box.
#pragma once

#include "core/error_reporter.h"

namespace Vyn::Graphics {

// The process's one dialog is installed by the first display, or earlier by a
// program that can fail before its display opens, and kept until the end.
class ErrorDialog: public Debug::ErrorReporter
{
public:
	// Makes the process's dialog the current error reporter at the first call.
	static void install();

	// Shows the exception's readable type name, ":\n" and its text in a box
	// captioned "Uncaught exception" and returns true once it is closed;
	// returns false without a display to show it on.
	bool report_uncaught_exception(const std::exception& error) override;
};

} // namespace Vyn::Graphics
