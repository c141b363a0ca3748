// Directory listing, trees, renaming, the current directory and PATH lookup.
#include "fs/dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "core/system_error.h"
#include "fs/stat.h"
#include "strings/regex.h"
#include "scratch_dir.h"

using Vyn::FS::Path;
using Names = std::list<std::string>;

namespace {

class DirTest: public ScratchDir
{
protected:
    // Sorts a copy, so comparisons do not depend on the order in which entries are listed.
    Names sorted(Names names)
    {
        names.sort();
        return names;
    }
};

// Passes when call throws Vyn::system_error whose text is exactly message, the operation name then
// the error text; other exception types propagate.
void expect_system_error(const std::function<void()> &call, const std::string &message)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    }
    catch (const Vyn::system_error &error)
    {
        EXPECT_EQ(error.what(), message);
    }
}

// Sets PATH for one test and restores it afterwards.
class PathVariable
{
public:
    // A null value removes PATH for the scope; any old value is kept in saved for the destructor.
    explicit PathVariable(const char *value)
    {
        if (const char *old = std::getenv("PATH"))
            saved = old;
        if (value)
            ::setenv("PATH", value, 1);
        else
            ::unsetenv("PATH");
    }
    ~PathVariable() { ::setenv("PATH", saved.c_str(), 1); }

private:
    std::string saved;
};

} // namespace

TEST_F(DirTest, ListsWithoutDotEntries)
{
    std::filesystem::create_directory(root / "empty");
    write_file("a");
    write_file("b");
    // The listing leaves out . and .., and an empty directory gives an empty list.
    EXPECT_EQ(sorted(Vyn::FS::list_files(Path(root.string()))), (Names{"a", "b", "empty"}));
    EXPECT_EQ(Vyn::FS::list_files(Path(at("empty"))), Names{});
    expect_system_error([&] { Vyn::FS::list_files(Path(at("missing"))); }, "opendir: No such file or directory");
}

TEST_F(DirTest, FiltersCaseSensitively)
{
    for (const char *name : {"a.qzr", "b.qzr.bak", "x.QZR"})
        write_file(name);
    // The pattern is searched in each name: x.QZR fails on case, b.qzr.bak on the $ anchor.
    EXPECT_EQ(Vyn::FS::list_filtered(Path(root.string()), "\\.qzr$"), Names{"a.qzr"});
    // A bad pattern throws bad_regex even for a missing directory, not a system_error from opening
    // it.
    EXPECT_THROW(Vyn::FS::list_filtered(Path(at("missing")), "("), Vyn::bad_regex);
}

TEST_F(DirTest, MakesPaths)
{
    Path deep(at("a/b/c"));
    // Creates every missing level; the intermediate a/b also gets mode 0700.
    Vyn::FS::mkpath(deep, 0700);
    EXPECT_EQ(Vyn::FS::stat(deep).get_type(), Vyn::FS::DIRECTORY);
    EXPECT_EQ(std::filesystem::status(root / "a/b").permissions(), std::filesystem::perms::owner_all);
    // Repeating on an existing path is not an error.
    Vyn::FS::mkpath(deep, 0755);

    write_file("a/file");
    try
    {
        // A file in the way stops it with not_a_directory, naming that file.
        Vyn::FS::mkpath(Path(at("a/file/x/y")), 0755);
        ADD_FAILURE();
    }
    catch (const Vyn::FS::not_a_directory &error)
    {
        EXPECT_EQ(error.what(), Path(at("a/file")).str());
    }
}

TEST_F(DirTest, RemovesTreesWithoutLeavingThem)
{
    std::filesystem::create_directories(root / "outside");
    write_file("outside/kept");
    std::filesystem::create_directories(root / "tree/sub/deeper");
    write_file("tree/one");
    write_file("tree/sub/two");
    write_file("tree/sub/deeper/three");
    // A link inside the tree points to a directory outside it.
    std::filesystem::create_directory_symlink(root / "outside", root / "tree/sub/link");

    // rmpath removes the link itself; the file it reached outside stays.
    Vyn::FS::rmpath(Path(at("tree")));
    EXPECT_FALSE(std::filesystem::exists(root / "tree"));
    EXPECT_TRUE(std::filesystem::exists(root / "outside/kept"));
}

TEST_F(DirTest, RemovingNeverResolvesBackslashNames)
{
    write_file("victim");
    std::filesystem::create_directory(root / "tree");
    // Here the backslash is part of a single file name inside the tree.
    write_file("tree/..\\victim");
    // Removing the tree fails, and the file beside the tree is not touched.
    expect_system_error([&] { Vyn::FS::rmpath(Path(at("tree"))); }, "RemoveDirectory: Directory not empty");
    EXPECT_TRUE(std::filesystem::exists(root / "victim"));
}

TEST_F(DirTest, RenamesAndRemovesSingleEntries)
{
    write_file("from", 3);
    write_file("to", 7);
    // Renaming over an existing file replaces it: the target then has the source's size, 3.
    Vyn::FS::rename(Path(at("from")), Path(at("to")));
    EXPECT_FALSE(std::filesystem::exists(root / "from"));
    EXPECT_EQ(std::filesystem::file_size(root / "to"), 3u);

    Vyn::FS::unlink(Path(at("to")));
    Vyn::FS::mkdir(Path(at("d")), 0755);
    Vyn::FS::rmdir(Path(at("d")));
    // Nothing is left in the scratch directory.
    EXPECT_TRUE(std::filesystem::is_empty(root));
}

TEST_F(DirTest, FailuresNameTheOperation)
{
    std::filesystem::create_directory(root / "d");
    const Path missing(at("missing"));
    // Each failure names its operation, followed by the error text.
    expect_system_error([&] { Vyn::FS::rename(missing, Path(at("x"))); }, "MoveFileEx: No such file or directory");
    expect_system_error([&] { Vyn::FS::unlink(missing); }, "DeleteFile: No such file or directory");
    expect_system_error([&] { Vyn::FS::rmdir(missing); }, "RemoveDirectory: No such file or directory");
    expect_system_error([&] { Vyn::FS::mkdir(Path(at("d")), 0755); }, "CreateDirectory: File exists");
    expect_system_error([&] { Vyn::FS::chdir(missing); }, "SetCurrentDirectory: No such file or directory");
    // readlink on a directory that is not a link gives Invalid argument.
    expect_system_error([&] { Vyn::FS::readlink(Path(at("d"))); }, "readlink: Invalid argument");
}

TEST_F(DirTest, ReadsLinks)
{
    std::filesystem::create_symlink("../some/target", root / "link");
    // The target comes back as a Path, so its separators are backslashes.
    EXPECT_EQ(Vyn::FS::readlink(Path(at("link"))).str(), "..\\some\\target");
}

TEST_F(DirTest, CurrentDirectoryAndRealpath)
{
    Vyn::FS::chdir(Path(root.string()));
    const Path cwd(std::filesystem::current_path().string());
    EXPECT_EQ(Vyn::FS::getcwd().str(), cwd.str());
    // A relative path resolves against the current directory; x/../../y normalises to ..\y, the
    // parent's y.
    EXPECT_EQ(Vyn::FS::realpath(Path("x/../../y")).str(), (Vyn::FS::dirname(cwd) / Path("y")).str());
    // Paths that do not exist come back normalised, not refused.
    EXPECT_EQ(Vyn::FS::realpath(Path("E:/nothing/here")).str(), "E:\\nothing\\here");
    EXPECT_EQ(Vyn::FS::realpath(Path("/nothing/here")).str(), "\\nothing\\here");
}

TEST_F(DirTest, CurrentDirectoryLongerThan1023)
{
    std::filesystem::path deep = root;
    // Twelve names of 100 characters make a path over 1200 characters long.
    for (int i = 0; i < 12; ++i)
        deep /= std::string(100, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    Path cwd = Vyn::FS::getcwd();
    EXPECT_GT(cwd.str().size(), 1023u);
    EXPECT_EQ(cwd.str(), Path(deep.string()).str());
}

TEST_F(DirTest, FindsInPath)
{
    std::filesystem::create_directories(root / "one");
    std::filesystem::create_directories(root / "two");
    write_file("one/prog");
    write_file("two/prog");
    write_file("two/other");
    {
        PathVariable path(nullptr);
        // With PATH unset nothing is found.
        EXPECT_TRUE(Vyn::FS::find_in_path("prog").empty());
    }
    // PATH lists a missing directory, an empty entry, then one and two; both of those hold prog.
    PathVariable path((at("missing") + "::" + at("one") + ":" + at("two")).c_str());
    // The first directory in PATH order wins.
    EXPECT_EQ(Vyn::FS::find_in_path("prog").str(), Path(at("one/prog")).str());
    EXPECT_EQ(Vyn::FS::find_in_path("other").str(), Path(at("two/other")).str());
    EXPECT_TRUE(Vyn::FS::find_in_path("absent").empty());
    // An absolute name comes back as it is.
    EXPECT_EQ(Vyn::FS::find_in_path(at("two/other")).str(), Path(at("two/other")).str());

    Vyn::FS::chdir(Path(root.string()));
    // An explicit list is searched in its own order, relative to the current directory, so two
    // wins.
    EXPECT_EQ(Vyn::FS::find_in_path("prog", {Path("two"), Path("one")}).str(), Path(at("two/prog")).str());
}

TEST_F(DirTest, CorrectsCase)
{
    std::filesystem::create_directories(root / "Data/Sub");
    std::filesystem::create_directories(root / "Data/sub");
    std::filesystem::create_directories(root / "Data/Other/Deep");
    Vyn::FS::chdir(Path(root.string()));

    // Existing components take their spelling from disk; where both Sub and sub exist, the one
    // spelled as given is kept.
    EXPECT_EQ(Vyn::FS::correct_case(Path("DATA/sub")).str(), ".\\Data\\sub");
    EXPECT_EQ(Vyn::FS::correct_case(Path("data/Sub")).str(), ".\\Data\\Sub");
    // From the first missing component on, the rest stays as given, even where later names would
    // match.
    EXPECT_EQ(Vyn::FS::correct_case(Path("data/missing/other/deep")).str(), ".\\Data\\missing\\other\\deep");
    EXPECT_EQ(Vyn::FS::correct_case(Path("data/other/deep/x")).str(), ".\\Data\\Other\\Deep\\x");
    // An absolute path comes back unchanged.
    EXPECT_EQ(Vyn::FS::correct_case(Path(at("data"))).str(), Path(at("data")).str());
}
