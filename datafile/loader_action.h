// The keyword handler interface that loaders own.
#pragma once

#include <string>

namespace Vyn::DataFile {

class ArgumentList;
class Loader;
struct Statement;

class LoaderAction
{
public:
	virtual ~LoaderAction() = default;

	// Runs the handler with the statement's arguments.
	virtual void execute(Loader& loader, const Statement& statement) const = 0;
	// Runs the handler with arguments read straight into a buffer.
	virtual void execute(Loader& loader, const ArgumentList& args) const = 0;
	// One letter per parameter; a vector parameter gives a letter and "*".
	virtual std::string get_signature() const = 0;
};

} // namespace Vyn::DataFile
