// Application start-up, the default main loop and the uncaught-exception report.
#include "core/application.h"

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include "core/demangle.h"
#include "core/error_reporter.h"
#include "core/usage_error.h"
#include "fs/dir.h"
#include "fs/path.h"
#include "io/console.h"
#include "io/print.h"
#include "platform/process.h"

namespace Vyn {

// The Starter constructor sets starter, once. instance points at the running application from
// creation until it is deleted.
Application::Starter *Application::starter = nullptr;
Application *Application::instance = nullptr;

namespace {

IO::Console &error_console()
{
    return IO::Console::instance(IO::Console::CONSOLE_ERROR);
}

// The readable dynamic type of an exception.
std::string type_name(const std::exception &error)
{
    const char *name = typeid(error).name();
    // A leading '*' is skipped before the name is demangled.
    if (*name == '*')
        ++name;
    return Debug::demangle(name);
}

bool names_directory(const char *path)
{
    // Any slash or backslash means the name already contains a directory, so the PATH search is
    // skipped.
    return std::strpbrk(path, "/\\") != nullptr;
}

} // namespace

Application::Starter::Starter()
{
    if (Application::starter)
        throw std::logic_error("Can't create more than one Starter instance");
    Application::starter = this;
}

Application::Application(const std::string &given_name)
{
    if (instance)
        throw std::logic_error("instance already exists");
    // The name is given_name if that is non-empty, otherwise the basename of argv0, otherwise
    // empty.
    if (!given_name.empty())
        name() = given_name;
    else
        name() = argv0 ? FS::basename(FS::Path(argv0)) : std::string();
}

int Application::main()
{
    // done is reset so that main can run again after an earlier exit. The loop ends only once exit
    // sets done.
    done = false;
    do
        tick();
    while (!done);
    return exit_code;
}

void Application::exit(int code)
{
    done = true;
    exit_code = code;
}

int Application::run(int argc, char **argv, void *platform_data, Callback callback)
{
    if (!starter)
    {
        static const char message[] = "Application::run called with no RegisteredApplication class!\n";
        error_console().write(message, sizeof message - 1);
        return 126;
    }
    // Any std::exception thrown by set_startup_info, app creation or main ends in the catch below,
    // which returns 124.
    Platform::ignore_broken_pipe();
    try
    {
        // With no usable argv[0] the program path stays unrecorded.
        bool has_argv0 = argc > 0 && argv && argv[0] && *argv[0];
        set_startup_info(has_argv0 ? argv[0] : nullptr, platform_data);
        return run_guarded(argc, argv, platform_data, callback);
    }
    catch (const std::exception &error)
    {
        // After the report, the app is deleted and instance is cleared, so on_signal no longer
        // reaches it.
        report_uncaught(error);
        Application *app = instance;
        instance = nullptr;
        delete app;
        return 124;
    }
}

int Application::run_guarded(int argc, char **argv, void *platform_data, Callback callback)
{
    try
    {
        // A usage_error during creation prints its message and help text and returns 1. Any other
        // exception propagates to run.
        instance = starter->create_app(argc, argv);
    }
    catch (const usage_error &error)
    {
        IO::print(error_console(), "%s\n%s\n", error.what(), error.get_help());
        return 1;
    }
    if (callback)
        callback(platform_data);
    int code = instance->main();
    // instance is cleared before the delete, so a signal during destruction finds no instance.
    Application *app = instance;
    instance = nullptr;
    delete app;
    return code;
}

void Application::report_uncaught(const std::exception &error)
{
    Debug::ErrorReporter *reporter = Debug::ErrorReporter::get_current();
    // The current reporter gets the first chance, and a true result skips the default report.
    if (reporter && reporter->report_uncaught_exception(error))
        return;
    static const char heading[] = "An uncaught exception occurred.\n";
    error_console().write(heading, sizeof heading - 1);
    IO::print(error_console(), "  type:   %s\n", type_name(error));
    IO::print(error_console(), "  what(): %s\n", error.what());
}

void Application::catch_signal(int signal)
{
    // on_signal forwards the signal to the app's sighandler and does nothing when no instance
    // exists.
    std::signal(signal, on_signal);
}

void Application::on_signal(int signal)
{
    if (instance)
        instance->sighandler(signal);
}

void Application::set_startup_info(const char *given_argv0, void *given_data)
{
    // A second call throws only if the first one recorded a path. After a null argv0, argv0 stays
    // null.
    if (argv0)
        throw std::logic_error("startup info already set");
    // The path is static, so the pointer that argv0 takes from c_str stays valid for the life of
    // the program.
    static FS::Path program_path;
    data = given_data;
    if (!given_argv0)
        return;
    if (!names_directory(given_argv0))
        program_path = FS::find_in_path(given_argv0);
    // realpath is used when the name contains a directory or when the PATH search found nothing.
    if (program_path.empty())
        program_path = FS::realpath(FS::Path(given_argv0));
    argv0 = program_path.c_str();
}

} // namespace Vyn
