// Application start-up run in child programs, and the main loop, reporters and signals in process.
#include "core/application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/error_reporter.h"
#include "fs/path.h"

namespace {

// Directory holding the child programs, taken from the VYN_TEST_BINARY_DIR macro.
const std::string binary_dir = VYN_TEST_BINARY_DIR;

// Exit status as echoed by the shell, plus the child's captured standard output and error.
struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

// A file that cannot be opened yields an empty string rather than an error.
std::string read_file(const std::filesystem::path &path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Runs a shell command in a fresh directory and collects its exit code and
// its standard output and error.
class ChildTest: public testing::Test
{
protected:
    void SetUp() override
    {
        // A random number in the name makes clashes between concurrent runs unlikely; the
        // directory is the child's working directory.
        dir = std::filesystem::temp_directory_path() / ("vyn-app-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir);
    }

    void TearDown() override { std::filesystem::remove_all(dir); }

    // The braces group the command so both redirections cover all of it, and echo $? prints the
    // group's status, which is read back through the pipe.
    Outcome run(const std::string &command)
    {
        std::string line = "cd " + dir.string() + " && { " + command + "; } >" + (dir / "out").string() + " 2>"
            + (dir / "err").string() + "; echo $?";
        FILE *shell = popen(line.c_str(), "r");
        int code = -1;
        // code stays -1 when the shell cannot start or prints no number.
        if (!shell || std::fscanf(shell, "%d", &code) != 1)
            ADD_FAILURE() << "could not run " << command;
        if (shell)
            pclose(shell);
        // The output files are read even after a failure, so a missing file shows up as empty
        // text.
        return {code, read_file(dir / "out"), read_file(dir / "err")};
    }

    std::filesystem::path dir;
};

std::string report(const std::string &type, const std::string &what)
{
    // Builds the engine's default uncaught-exception report: the demangled type, then what().
    return "An uncaught exception occurred.\n  type:   " + type + "\n  what(): " + what + "\n";
}

std::string child(const std::string &program)
{
    return binary_dir + "/" + program;
}

} // namespace

// Without a registered class, run prints one line to standard error and returns 126; the extra
// arguments make no difference.
TEST_F(ChildTest, NoRegisteredClass)
{
    Outcome outcome = run(child("application_child_none") + " x y");
    EXPECT_EQ(outcome.code, 126);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Application::run called with no RegisteredApplication class!\n");
}

// Any uncaught exception, including misuse errors, ends with 124. A usage_error from the
// constructor gives 1 with message and help, but from main it is reported like any other
// exception. "deleted" appears whenever construction succeeded, and raising SIGPIPE does not end
// the child.
TEST_F(ChildTest, ExitCodesAndReports)
{
    const struct
    {
        const char *mode;
        int code;
        std::string out;
        std::string err;
    } cases[] = {
        {"normal", 0, "tick\ndeleted\n", ""},
        {"exit-twice", 5, "tick\ndeleted\n", ""},
        {"signal", 42, "tick\ndeleted\n", ""},
        {"sigpipe", 0, "tick\ndeleted\n", ""},
        {"usage-ctor", 1, "", "bad option\nUsage: child [options]\n"},
        {"throw-ctor", 124, "", report("std::runtime_error", "from constructor")},
        {"throw-main", 124, "deleted\n", report("std::runtime_error", "boom")},
        {"local-type", 124, "deleted\n", report("(anonymous namespace)::LocalError", "local")},
        {"usage-main", 124, "deleted\n", report("Vyn::usage_error", "late")},
        {"throw-dtor", 124, "tick\ndeleted\n", report("std::runtime_error", "from destructor")},
        {"reporter-true", 124, "top reported: boom\ndeleted\n", ""},
        {"reporter-false", 124, "top reported: boom\ndeleted\n", report("std::runtime_error", "boom")},
        {"second-app", 124, "deleted\n", report("std::logic_error", "instance already exists")},
        {"second-starter", 124, "deleted\n", report("std::logic_error", "Can't create more than one Starter instance")},
        {"startup-twice", 124, "deleted\n", report("std::logic_error", "startup info already set")},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.mode);
        Outcome outcome = run(child("application_child") + " " + c.mode);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

// argv[0] given with a path is resolved against the current directory, and a bare name is searched
// in PATH. A name found nowhere is joined to the current directory. Paths print with backslashes,
// and an empty or absent argv[0] gives a null program path and an empty name.
TEST_F(ChildTest, RecordsTheProgramPath)
{
    std::filesystem::create_directories(dir / "elsewhere/sub");
    // prog exists under the PATH entry, so the sub/prog cases show that a name holding a separator
    // is resolved against the current directory, not PATH.
    std::ofstream(dir / "elsewhere/sub/prog") << "";
    const std::string direct = child("application_child_direct");
    const std::string here = Vyn::FS::Path(dir.string()).str();
    const struct
    {
        std::string command;
        std::string program;
        std::string name;
    } cases[] = {
        {direct + " " + direct, Vyn::FS::Path(direct).str(), "application_child_direct"},
        {"PATH=" + binary_dir + " " + direct + " application_child_direct", Vyn::FS::Path(direct).str(),
            "application_child_direct"},
        {"PATH=/nonexistent " + direct + " ghost", here + "\\ghost", "ghost"},
        {"PATH=" + (dir / "elsewhere").string() + " " + direct + " sub/prog", here + "\\sub\\prog", "prog"},
        {"PATH=" + (dir / "elsewhere").string() + " " + direct + " sub\\\\prog", here + "\\sub\\prog", "prog"},
        {direct + " ''", "(null)", ""},
        {direct + " null", "(null)", ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.command);
        Outcome outcome = run(c.command);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.err, "");
        // Only the "null" case passes argc 0.
        std::string argc = c.command.ends_with(" null") ? "0" : "1";
        EXPECT_EQ(outcome.out, "argc " + argc + "\ncallback marker\n" + c.program + "\n" + c.name + "\n");
    }
}

// The child's current directory is removed before it starts, so looking it up fails. The
// system_error is reported with code 124 and nothing on standard output, not even the
// constructor's "argc" line.
TEST_F(ChildTest, FailureWhileRecordingIsReported)
{
    Outcome outcome = run("mkdir gone && cd gone && rmdir ../gone && PATH=/nonexistent "
        + child("application_child_direct") + " ghost");
    EXPECT_EQ(outcome.code, 124);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, report("Vyn::system_error", "GetCurrentDirectory: No such file or directory"));
}

namespace {

// Ends its loop from tick once ticks reaches stop_after, passing the count as the exit code.
class Counter: public Vyn::Application
{
public:
    explicit Counter(int stop_after): Application("counter"), stop_after(stop_after) { }

    void tick() override
    {
        if (++ticks >= stop_after)
            exit(ticks);
    }

    int ticks = 0;
    int stop_after;
};

class Answer: public Vyn::Debug::ErrorReporter
{
public:
    bool report_uncaught_exception(const std::exception &) override { return true; }
};

} // namespace

TEST(ApplicationTest, MainLoopTicksUntilExit)
{
    Counter counter(3);
    EXPECT_EQ(counter.main(), 3);
    EXPECT_EQ(counter.ticks, 3);
    // get_name is static and returns the name given to the Application constructor.
    EXPECT_EQ(Vyn::Application::get_name(), "counter");

    // exit(9) before main does not skip the first tick, whose exit(1) replaces 9, so main returns
    // 1 after one tick.
    Counter early(1);
    early.exit(9);
    EXPECT_EQ(early.main(), 1);
    EXPECT_EQ(early.ticks, 1);
}

// Constructing a reporter makes it current, and destroying it restores the one before, down to
// null.
TEST(ApplicationTest, ReportersFormAStack)
{
    EXPECT_EQ(Vyn::Debug::ErrorReporter::get_current(), nullptr);
    {
        Answer first;
        EXPECT_EQ(Vyn::Debug::ErrorReporter::get_current(), &first);
        {
            Answer second;
            EXPECT_EQ(Vyn::Debug::ErrorReporter::get_current(), &second);
        }
        EXPECT_EQ(Vyn::Debug::ErrorReporter::get_current(), &first);
    }
    EXPECT_EQ(Vyn::Debug::ErrorReporter::get_current(), nullptr);
}

// With no Application instance the caught signal is dropped and the process survives; the handler
// is reset afterwards so later tests see the default.
TEST(ApplicationTest, SignalWithoutApplicationIsIgnored)
{
    Vyn::Application::catch_signal(SIGUSR1);
    EXPECT_EQ(std::raise(SIGUSR1), 0);
    std::signal(SIGUSR1, SIG_DFL);
}
