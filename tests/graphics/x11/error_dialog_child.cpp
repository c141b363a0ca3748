// A program whose std::out_of_range("x") escapes after a display was made;
// its first argument says where it is thrown.
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/registered_application.h"
#include "graphics/display.h"

namespace {

class DialogChild: public Vyn::RegisteredApplication<DialogChild>
{
public:
	DialogChild(int argc, char** argv):
		mode(argc>1 ? argv[1] : "")
	{
		if(mode!="no-display-ever")
			display.emplace();
		if(mode=="constructor")
			throw std::out_of_range("x");
		if(mode=="display-gone")
			unsetenv("DISPLAY");
	}

	int main() override
	{
		throw std::out_of_range("x");
	}

private:
	std::string mode;
	std::optional<Vyn::Graphics::Display> display;
};

} // namespace
