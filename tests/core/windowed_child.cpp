// A windowed-build program: its entry converts a fixed UTF-16 command line.
#include <cstdio>

#include "core/main/windowed_main.h"
#include "core/registered_application.h"

namespace {

class Child: public Vyn::RegisteredApplication<Child>
{
public:
    Child(int argc, char **argv)
    {
        for (int i = 0; i < argc; ++i)
            std::printf("[%s]\n", argv[i]);
        std::printf("terminated: %s\n", argv[argc] ? "no" : "yes");
    }

    void tick() override { exit(7); }
};

} // namespace

int main()
{
    return Vyn::windowed_main(nullptr, u"prog one \"two words\" \U0001F600");
}
