// The one application object of a program: start-up, main loop and exit codes.
#pragma once

#include <string>

#include "core/non_copyable.h"

namespace Vyn {

// Base of the program's one application class, which derives from it through
// RegisteredApplication<T>.
class Application: private NonCopyable
{
public:
    // Makes the application object from the command line; the one starter of
    // a program registers itself before main.
    class Starter
    {
    public:
        // Throws std::logic_error "Can't create more than one Starter instance".
        Starter();
        virtual ~Starter() = default;

        virtual Application *create_app(int argc, char **argv) = 0;
    };

    using Callback = void (*)(void *);

    // Throws std::logic_error "instance already exists" while another
    // application object is running. An empty name means the last component
    // of the program path.
    explicit Application(const std::string &name);
    // May throw: run reports it as an uncaught exception.
    virtual ~Application() noexcept(false) = default;

    // The default main loop: tick until exit is called; returns the exit code.
    virtual int main();
    virtual void tick() { }
    // Ends the default main loop with code; the last call wins.
    void exit(int code);
    virtual void sighandler(int) { }

    // The whole life of the application object; returns the process exit
    // code: the application's own, 1 for a usage error while it is made,
    // 124 for an uncaught exception, 126 when no class is registered.
    static int run(int argc, char **argv, void *platform_data, Callback callback);
    // Installs on_signal for the signal.
    static void catch_signal(int signal);
    // Passes the signal to the running application; ignored without one.
    static void on_signal(int signal);
    // Records the full program path (looked up in PATH when argv0 has no
    // directory part) and the platform data. Throws std::logic_error
    // "startup info already set" when a program path is recorded.
    static void set_startup_info(const char *program, void *platform_data);

    static const std::string &get_name();
    // The recorded program path; null before set_startup_info.
    static const char *get_argv0() { return argv0; }
    static void *get_data() { return data; }

private:
    static int run_guarded(int argc, char **argv, void *platform_data, Callback callback);
    static void report_uncaught(const std::exception &error);
    static std::string &name();

    bool done = false;
    int exit_code = 0;

    static Starter *starter;
    static Application *instance;
    static const char *argv0;
    static void *data;
};

} // namespace Vyn
