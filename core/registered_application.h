// The base of a program's one application class; deriving registers it.
#pragma once

#include <string>

#include "core/application.h"

namespace Vyn {

// class MyApp: public RegisteredApplication<MyApp> with a constructor taking
// (int argc, char **argv) is all a program writes for start-up.
template <typename T>
class RegisteredApplication: public Application
{
protected:
    explicit RegisteredApplication(const std::string &name = std::string()):
        Application(name)
    {
        // Using the member makes every program that derives instantiate it.
        (void)&starter;
    }

private:
    class Starter: public Application::Starter
    {
    public:
        Application *create_app(int argc, char **argv) override { return new T(argc, argv); }
    };

    static Starter starter;
};

template <typename T>
typename RegisteredApplication<T>::Starter RegisteredApplication<T>::starter;

} // namespace Vyn
