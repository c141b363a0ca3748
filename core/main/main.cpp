// The process entry of every program built on the engine.
#include "core/application.h"

int main(int argc, char **argv)
{
    return Vyn::Application::run(argc, argv, nullptr, nullptr);
}
