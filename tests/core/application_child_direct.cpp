// A program that calls Application::run itself, with its first argument as
// argv[0] ("null" for none), platform data and a callback.
#include <cstdio>
#include <string>

#include "core/registered_application.h"

namespace {

int marker;

void callback(void *data)
{
    std::printf("callback %s\n", data == &marker ? "marker" : "other");
}

class Direct: public Vyn::RegisteredApplication<Direct>
{
public:
    Direct(int argc, char **)
    {
        std::printf("argc %d\n", argc);
    }

    int main() override
    {
        std::printf("%s\n%s\n", get_argv0() ? get_argv0() : "(null)", get_name().c_str());
        return get_data() == &marker ? 0 : 2;
    }
};

} // namespace

int main(int argc, char **argv)
{
    std::string given = argc > 1 ? argv[1] : "";
    char *no_arguments[] = {nullptr};
    char *arguments[] = {given.data(), nullptr};
    if (given == "null")
        return Vyn::Application::run(0, no_arguments, &marker, callback);
    return Vyn::Application::run(1, arguments, &marker, callback);
}
