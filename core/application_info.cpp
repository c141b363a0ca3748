// What start-up records for the libraries below the application: its name,
// the program path and the platform data.
#include "core/application.h"

namespace Vyn {

const char *Application::argv0 = nullptr;
void *Application::data = nullptr;

const std::string &Application::get_name()
{
    return name();
}

std::string &Application::name()
{
    static std::string application_name;
    return application_name;
}

} // namespace Vyn
