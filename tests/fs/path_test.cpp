// Path normalisation, iteration, joining and the text-only path functions.
#include "fs/path.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using Vyn::FS::Path;

namespace {

// Collects components from begin to end.
std::vector<std::string> forward(const Path &path)
{
    std::vector<std::string> components;
    for (const std::string &component : path)
        components.push_back(component);
    return components;
}

// Walks from end to begin with pre-decrement, inserting at the front, so the result is in forward
// order and comparable with forward.
std::vector<std::string> backward(const Path &path)
{
    std::vector<std::string> components;
    for (Path::Iterator i = path.end(); i != path.begin();)
        components.insert(components.begin(), *--i);
    return components;
}

template <typename F>
void expect_invalid_argument(F function, const std::string &message)
{
    try
    {
        function();
        ADD_FAILURE() << "no exception, expected " << message;
    }
    catch (const std::invalid_argument &error)
    {
        EXPECT_EQ(error.what(), message);
    }
}

// One case: input text, expected text, component count and components.
struct Normalised
{
    const char *given;
    const char *text;
    unsigned size;
    std::vector<std::string> components;
};

} // namespace

TEST(PathTest, NormalisesGivenText)
{
    const Normalised cases[] = {
        {"", "", 0, {}},
        {".", ".", 1, {"."}},
        {"data", ".\\data", 2, {".", "data"}},
        {"/usr/bin/", "\\usr\\bin", 3, {"\\", "usr", "bin"}},
        {"\\", "\\", 1, {"\\"}},
        {"//x", "\\x", 2, {"\\", "x"}},
        {"E:/x//y", "E:\\x\\y", 3, {"E:", "x", "y"}},
        {"a/./b", ".\\a\\b", 3, {".", "a", "b"}},
        {"a\\..\\..", "..", 1, {".."}},
        {"..\\..", "..\\..", 2, {"..", ".."}},
        {"./..", "..", 1, {".."}},
        {"\\a\\..", "\\", 1, {"\\"}},
        {"\\..", "\\", 1, {"\\"}},
        {"E:\\..", "E:", 1, {"E:"}},
        {"E:\\a\\..", "E:", 1, {"E:"}},
        {"E:x", ".\\E:x", 2, {".", "E:x"}},
        {"x/E:", "E:", 1, {"E:"}},
        {"x/E:/y", "E:\\y", 2, {"E:", "y"}},
        {"1:", ".\\1:", 2, {".", "1:"}},
        {"\\a\\b\\..\\..\\..", "\\", 1, {"\\"}},
    };
    for (const Normalised &c : cases)
    {
        SCOPED_TRACE(c.given);
        Path path(c.given);
        EXPECT_EQ(path.str(), c.text);
        EXPECT_STREQ(path.c_str(), c.text);
        EXPECT_EQ(path.size(), c.size);
        EXPECT_EQ(path.empty(), c.size == 0);
        EXPECT_EQ(forward(path), c.components);
        EXPECT_EQ(backward(path), c.components);
        // The std::string constructor normalises the same way.
        EXPECT_EQ(Path(std::string(c.given)).str(), c.text);
    }
}

TEST(PathTest, IteratorStopsAtTheEnds)
{
    Path path("\\a");
    Path::Iterator i = path.begin();
    // Decrementing begin stays at begin.
    --i;
    EXPECT_EQ(*i, "\\");
    EXPECT_TRUE(i == path.begin());
    ++i;
    ++i;
    EXPECT_TRUE(i == path.end());
    // end dereferences to an empty string, and incrementing it stays at end.
    EXPECT_EQ(*i, "");
    ++i;
    EXPECT_TRUE(i == path.end());

    Path root("/");
    Path::Iterator r = root.end();
    --r;
    EXPECT_TRUE(r == root.begin());
    EXPECT_EQ(*r, "\\");
}

TEST(PathTest, IndexesFromEitherEnd)
{
    Path path("a");
    // A relative path's leading . is index 0; negative indexes count from the end, -1 being the
    // last.
    EXPECT_EQ(path[0], ".");
    EXPECT_EQ(path[1], "a");
    EXPECT_EQ(path[-1], "a");
    EXPECT_EQ(path[-2], ".");
    EXPECT_EQ(Path("/")[-1], "\\");
    // Out of range from either end throws invalid_argument, and the empty path has no valid index.
    for (int index : {2, -3})
        expect_invalid_argument([&] { (void)path[index]; }, "Path::operator[]");
    for (int index : {0, -1})
        expect_invalid_argument([&] { (void)Path()[index]; }, "Path::operator[]");
}

TEST(PathTest, IsAbsolute)
{
    // A root or drive as the first component makes a path absolute; E:x is a relative name.
    EXPECT_TRUE(Path("E:").is_absolute());
    EXPECT_TRUE(Path("z:/x").is_absolute());
    EXPECT_TRUE(Path("\\x").is_absolute());
    EXPECT_FALSE(Path("..").is_absolute());
    EXPECT_FALSE(Path("E:x").is_absolute());
    // The empty path fails through operator[], which is_absolute uses to read the first component.
    expect_invalid_argument([] { (void)Path().is_absolute(); }, "Path::operator[]");
}

TEST(PathTest, Joins)
{
    // An absolute right side replaces the left, and .. in the joined result stops at the root.
    EXPECT_EQ((Path("E:\\a") / Path("\\b")).str(), "\\b");
    EXPECT_EQ((Path() / Path("a")).str(), ".\\a");
    EXPECT_EQ((Path("\\x") / Path("a/../../b")).str(), "\\b");
    EXPECT_EQ((Path("..") / Path("..")).str(), "..\\..");
    EXPECT_EQ((Path("E:") / Path("x")).str(), "E:\\x");
    // An empty right side is refused, again through operator[].
    expect_invalid_argument([] { (void)(Path("a") / Path()); }, "Path::operator[]");

    Path path("a/b");
    // Joining a path to itself gives . a b a b, five components.
    path /= path;
    EXPECT_EQ(path.str(), ".\\a\\b\\a\\b");
    EXPECT_EQ(path.size(), 5u);
}

TEST(PathTest, ComparesWithoutCase)
{
    // Equality and order ignore case and the separator used, so a is less than B.
    EXPECT_TRUE(Path("a/b") == Path("A\\B"));
    EXPECT_FALSE(Path("a/b") != Path("A\\B"));
    EXPECT_TRUE(Path("a") < Path("B"));
    EXPECT_FALSE(Path("a") > Path("B"));
    EXPECT_TRUE(Path("b") > Path("A"));
    EXPECT_FALSE(Path("a") == Path("a/b"));
}

TEST(PathTest, WritesTextToStream)
{
    std::ostringstream out;
    out << Path("/usr/bin");
    EXPECT_EQ(out.str(), "\\usr\\bin");
}

TEST(PathTest, SubPaths)
{
    Path path("\\a\\b");
    // Path(path, start, count) takes count components from start, and a relative result gains a
    // leading . component.
    EXPECT_EQ(Path(path, 1, 1).str(), ".\\a");
    // A start past the end, or a negative one, gives the empty path; count -1 runs to the end, and
    // 0 gives the empty path.
    EXPECT_EQ(Path(path, 5, 1).str(), "");
    EXPECT_EQ(Path(path, -1, 1).str(), "");
    EXPECT_EQ(Path(path, 0, -1).str(), "\\a\\b");
    EXPECT_EQ(Path(path, 1, 0).str(), "");
    EXPECT_EQ(Path(Path("E:/x/y"), 0, 2).str(), "E:\\x");
}

TEST(PathTest, BasenameAndDirname)
{
    EXPECT_EQ(Vyn::FS::basename(Path()), "");
    // The basename of a root or a drive alone is that component.
    EXPECT_EQ(Vyn::FS::basename(Path("\\")), "\\");
    EXPECT_EQ(Vyn::FS::basename(Path("E:")), "E:");
    EXPECT_EQ(Vyn::FS::basename(Path("/usr/bin/prog")), "prog");

    const std::pair<const char *, const char *> dirnames[] = {
        {"..", "."}, {"\\a", "\\"}, {".\\a", "."}, {"E:\\a", "E:"}, {"\\a\\b", "\\a"}, {"", ""}, {"\\", "\\"}, {"E:", "E:"},
    };
    for (const auto &[given, expected] : dirnames)
        EXPECT_EQ(Vyn::FS::dirname(Path(given)).str(), expected) << given;
}

TEST(PathTest, Extensions)
{
    // extension works on text only: it starts at the last dot anywhere, even before a separator,
    // and a name whose only dot is its first character is all extension.
    const char *const cases[][3] = {
        {"a.tar.gz", ".gz", "a.tar"},
        {".bashrc", ".bashrc", ""},
        {"file.", ".", "file"},
        {"dir.d\\file", ".d\\file", "dir"},
        {"file", "", "file"},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(Vyn::FS::extension(c[0]), c[1]) << c[0];
        EXPECT_EQ(Vyn::FS::strip_extension(c[0]), c[2]) << c[0];
    }
}

TEST(PathTest, Relative)
{
    // Components are compared with case here, so \A\b from \a goes up first; paths on different
    // drives come back unchanged.
    const char *const cases[][3] = {
        {"\\a\\b\\c", "\\a\\x", "..\\b\\c"},
        {"\\a", "\\a\\b\\c", "..\\.."},
        {"\\a\\b", "\\a", ".\\b"},
        {"\\a", "\\a", ""},
        {"E:\\x", "F:\\y", "E:\\x"},
        {"\\A\\b", "\\a", "..\\A\\b"},
        {"x\\y", "x", ".\\y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Vyn::FS::relative(Path(c[0]), Path(c[1])).str(), c[2]) << c[0] << " from " << c[1];
    // A path and base where one is absolute and the other relative are refused.
    expect_invalid_argument([] { Vyn::FS::relative(Path("\\a"), Path("a")); }, "FS::relative");
    expect_invalid_argument([] { Vyn::FS::relative(Path(), Path("a")); }, "Path::operator[]");
}

TEST(PathTest, CommonAncestor)
{
    EXPECT_EQ(Vyn::FS::common_ancestor(Path("\\a\\b"), Path("\\a\\c")).str(), "\\a");
    EXPECT_EQ(Vyn::FS::common_ancestor(Path("x"), Path("y")).str(), ".");
    // Different drives, or an absolute and a relative path, share no ancestor and give the empty
    // path.
    EXPECT_EQ(Vyn::FS::common_ancestor(Path("E:\\a"), Path("F:\\a")).str(), "");
    EXPECT_EQ(Vyn::FS::common_ancestor(Path("\\a"), Path("a")).str(), "");
}

TEST(PathTest, DescendantDepth)
{
    // Depth counts the components below the ancestor; -1 means not below it, with case counted.
    EXPECT_EQ(Vyn::FS::descendant_depth(Path("\\a\\b\\c"), Path("\\a")), 2);
    EXPECT_EQ(Vyn::FS::descendant_depth(Path("\\a"), Path("\\a")), 0);
    EXPECT_EQ(Vyn::FS::descendant_depth(Path("\\A\\b"), Path("\\a")), -1);
    EXPECT_EQ(Vyn::FS::descendant_depth(Path("\\a"), Path("\\a\\b")), -1);
    // Mixing relative and absolute throws.
    expect_invalid_argument([] { Vyn::FS::descendant_depth(Path("a"), Path("\\a")); }, "FS::descendant_depth");
    expect_invalid_argument([] { Vyn::FS::descendant_depth(Path("a"), Path()); }, "Path::operator[]");
}
