// A program with a registered application class; its first argument picks what it does.
#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/error_reporter.h"
#include "core/registered_application.h"
#include "core/usage_error.h"

namespace {

// Prints which reporter was asked and returns the fixed answer; the test expects only "top
// reported" lines, so only the newest reporter is consulted, and true suppresses the default
// report while false leaves it.
class Reporter: public Vyn::Debug::ErrorReporter
{
public:
    Reporter(const char *name, bool answer): name(name), answer(answer) { }

    bool report_uncaught_exception(const std::exception &error) override
    {
        std::printf("%s reported: %s\n", name, error.what());
        return answer;
    }

private:
    const char *name;
    bool answer;
};

class LocalError: public std::runtime_error
{
public:
    LocalError(): std::runtime_error("local") { }
};

// Held at namespace scope so both reporters stay registered after main throws and the Child is
// deleted.
std::optional<Reporter> bottom_reporter;
std::optional<Reporter> top_reporter;

class Other: public Vyn::Application
{
public:
    Other(): Application("other") { }
};

class NoApplication: public Vyn::Application::Starter
{
public:
    Vyn::Application *create_app(int, char **) override { return nullptr; }
};

class Child: public Vyn::RegisteredApplication<Child>
{
public:
    // With no argument the mode is empty and matches no case, so main falls through to the base
    // loop and tick exits with 0.
    Child(int argc, char **argv):
        mode(argc > 1 ? argv[1] : "")
    {
        if (mode == "usage-ctor")
            throw Vyn::usage_error("bad option", "Usage: child [options]");
        if (mode == "throw-ctor")
            throw std::runtime_error("from constructor");
        if (mode == "reporter-true" || mode == "reporter-false")
        {
            bottom_reporter.emplace("bottom", true);
            top_reporter.emplace("top", mode == "reporter-true");
        }
    }

    // noexcept(false) lets the throw-dtor exception leave the destructor instead of ending in
    // std::terminate; the test expects code 124 with a report.
    ~Child() noexcept(false) override
    {
        std::printf("deleted\n");
        if (mode == "throw-dtor")
            throw std::runtime_error("from destructor");
    }

    int main() override
    {
        if (mode == "throw-main" || mode == "reporter-true" || mode == "reporter-false")
            throw std::runtime_error("boom");
        if (mode == "local-type")
            throw LocalError();
        if (mode == "usage-main")
            throw Vyn::usage_error("late", "help");
        // A second Application while Child exists throws std::logic_error ("instance already
        // exists").
        if (mode == "second-app")
            Other other;
        if (mode == "second-starter")
            NoApplication starter;
        if (mode == "startup-twice")
            set_startup_info("again", nullptr);
        if (mode == "sigpipe")
            std::raise(SIGPIPE);
        // The base loop calls tick, which decides the exit code.
        return Application::main();
    }

    void tick() override
    {
        std::printf("tick\n");
        if (mode == "exit-twice")
        {
            // The test expects code 5, so the later exit call replaces the earlier one.
            exit(3);
            exit(5);
        }
        else if (mode == "signal")
        {
            // catch_signal routes SIGUSR1 to sighandler, which exits with 42.
            catch_signal(SIGUSR1);
            std::raise(SIGUSR1);
        }
        else
            exit(0);
    }

    void sighandler(int signal) override
    {
        exit(signal == SIGUSR1 ? 42 : 1);
    }

private:
    std::string mode;
};

} // namespace
