// The program directory and the system directories derived from it.
#include "fs/system_directories.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/application.h"
#include "fs/dir.h"
#include "scratch_dir.h"

using Vyn::FS::Path;

namespace {

class SystemDirectoriesTest: public ScratchDir
{
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        // The tests overwrite PATH to steer the program lookup, so it is saved here and restored
        // in TearDown.
        saved_path = std::getenv("PATH");
    }

    void TearDown() override
    {
        ::setenv("PATH", saved_path.c_str(), 1);
        ScratchDir::TearDown();
    }

    std::string saved_path;
};

class Named: public Vyn::Application
{
public:
    // The application name "N" is the last part of the expected data and library directories.
    Named(): Application("N") { }
};

// Records the program path, which can happen once per process, so each row
// runs in a child process that exits 0 when every directory is as expected.
void expect_directories(const char *program, const char *config, const char *data, const char *library)
{
    // The block runs in a child; the stderr pattern "" accepts any output, so the printed
    // directories only help diagnose a failing row.
    EXPECT_EXIT(
        {
            Vyn::Application::set_startup_info(program, nullptr);
            Named application;
            bool all = Vyn::FS::get_system_config_directory().str() == config
                && Vyn::FS::get_system_data_directory().str() == data
                && Vyn::FS::get_system_library_directory("x").str() == library
                && Vyn::FS::get_system_data_directory("x").str() == data
                && Vyn::FS::get_system_config_directory("x").str() == config
                && Vyn::FS::get_system_library_directory().str() == library;
            std::fprintf(stderr, "%s %s %s", Vyn::FS::get_system_config_directory().c_str(),
                Vyn::FS::get_system_data_directory().c_str(), Vyn::FS::get_system_library_directory().c_str());
            std::exit(all ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << program;
}

} // namespace

TEST_F(SystemDirectoriesTest, ProgramDirectoryIsCachedPerText)
{
    // Empty text gives an empty directory.
    EXPECT_TRUE(Vyn::FS::get_program_directory("").empty());
    Vyn::FS::chdir(Path(root.string()));
    ::setenv("PATH", "/nonexistent", 1);
    // A bare name that is not found on PATH resolves against the current directory, here the
    // scratch root.
    const Path &first = Vyn::FS::get_program_directory("prog");
    EXPECT_EQ(first.str(), Path(root.string()).str());

    Vyn::FS::chdir(Path("/"));
    // The same text returns the same cached object, which still holds the old directory after
    // chdir.
    EXPECT_EQ(&Vyn::FS::get_program_directory("prog"), &first);
    EXPECT_EQ(first.str(), Path(root.string()).str());
    // Results use backslash separators whatever separators the input uses.
    EXPECT_EQ(Vyn::FS::get_program_directory("/opt/app/bin/prog").str(), "\\opt\\app\\bin");
    // The cache holds only the latest text, so "prog" is resolved again, now against "/".
    EXPECT_EQ(Vyn::FS::get_program_directory("prog").str(), "\\");
}

TEST_F(SystemDirectoriesTest, ProgramDirectoryFromPath)
{
    std::filesystem::create_directories(root / "bin");
    write_file("bin/tool");
    ::setenv("PATH", at("bin").c_str(), 1);
    // A bare name found in a PATH directory resolves to that directory.
    EXPECT_EQ(Vyn::FS::get_program_directory("tool").str(), Path(at("bin")).str());
}

TEST(SystemDirectoriesNoStartup, Throws)
{
    using Lookup = Path (*)();
    for (Lookup lookup : {Lookup(Vyn::FS::get_system_config_directory), Lookup(Vyn::FS::get_system_data_directory),
             Lookup(Vyn::FS::get_system_library_directory)})
    {
        try
        {
            lookup();
            ADD_FAILURE();
        }
        catch (const std::logic_error &error)
        {
            // Without set_startup_info in this process, each lookup throws.
            EXPECT_STREQ(error.what(), "no startup command");
        }
    }
}

TEST(SystemDirectoriesDeathTest, FollowTheProgramDirectory)
{
    // The threadsafe style re-executes the test binary for each death test, so every child starts
    // with no recorded program path.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A program in bin or sbin puts config in etc beside that directory, and data and libraries in
    // share and lib under N.
    expect_directories("/x/bin/prog", "\\x\\etc", "\\x\\share\\N", "\\x\\lib\\N");
    expect_directories("/x/sbin/prog", "\\x\\etc", "\\x\\share\\N", "\\x\\lib\\N");
    // Under usr, config skips the usr level while data and libraries stay beneath usr; a drive
    // letter is kept as well.
    expect_directories("/y/usr/bin/prog", "\\y\\etc", "\\y\\usr\\share\\N", "\\y\\usr\\lib\\N");
    expect_directories("/y/usr/sbin/prog", "\\y\\etc", "\\y\\usr\\share\\N", "\\y\\usr\\lib\\N");
    expect_directories("/usr/bin/prog", "\\etc", "\\usr\\share\\N", "\\usr\\lib\\N");
    expect_directories("E:/usr/bin/prog", "E:\\etc", "E:\\usr\\share\\N", "E:\\usr\\lib\\N");
    // A MacOS directory keeps config and libraries in itself and takes data from its Resources
    // sibling.
    expect_directories("/x/MacOS/prog", "\\x\\MacOS", "\\x\\Resources", "\\x\\MacOS");
    // Any other directory, including Bin with a capital, holds all three.
    expect_directories("/x/Bin/prog", "\\x\\Bin", "\\x\\Bin", "\\x\\Bin");
    expect_directories("/d/prog", "\\d", "\\d", "\\d");
}
