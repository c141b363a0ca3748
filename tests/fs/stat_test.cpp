// File status: existence, kinds, sizes, time, owner and group names.
#include "fs/stat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "core/system_error.h"
#include "scratch_dir.h"

using Vyn::FS::Path;

namespace {

// Returns the first word of the kernel's host name file, or an empty string if it cannot be read;
// owner and group names end with "/" and this name.
std::string host_name()
{
    std::string name;
    std::ifstream("/proc/sys/kernel/hostname") >> name;
    return name;
}

class StatTest: public ScratchDir
{ };

} // namespace

TEST_F(StatTest, MissingEntryInExistingDirectory)
{
    // A missing entry whose directory exists yields a Stat of zeros and empty names instead of an
    // exception.
    Vyn::FS::Stat status = Vyn::FS::stat(Path(at("missing")));
    EXPECT_FALSE(status.exists());
    EXPECT_EQ(status.get_type(), Vyn::FS::NONE);
    EXPECT_EQ(status.get_size(), 0u);
    EXPECT_EQ(status.get_alloc_size(), 0u);
    EXPECT_EQ(status.get_modify_time().raw(), 0);
    EXPECT_EQ(status.get_owner(), "");
    EXPECT_EQ(status.get_group(), "");
}

TEST_F(StatTest, MissingOrBrokenDirectoryThrows)
{
    write_file("file");
    const std::pair<Path, const char *> cases[] = {
        {Path(at("nodir/x")), "No such file or directory"},
        {Path(at("file/x")), "Not a directory"},
        {Path("E:/x"), "No such file or directory"},
    };
    for (const auto &[path, reason] : cases)
    {
        try
        {
            Vyn::FS::stat(path);
            // Reached only if stat returned instead of throwing.
            ADD_FAILURE() << path;
        }
        catch (const Vyn::system_error &error)
        {
            // Every failure reads "CreateFile(", the path as Path::str gives it, "): " and the
            // system's reason.
            EXPECT_EQ(error.what(), "CreateFile(" + path.str() + "): " + reason);
        }
    }
}

TEST_F(StatTest, KindsAndLinks)
{
    std::filesystem::create_directory(root / "dir");
    std::filesystem::create_directory_symlink(root / "dir", root / "link");
    std::filesystem::create_symlink(root / "gone", root / "dangling");

    EXPECT_EQ(Vyn::FS::stat(Path(at("dir"))).get_type(), Vyn::FS::DIRECTORY);
    EXPECT_EQ(Vyn::FS::stat(Path(at("link"))).get_type(), Vyn::FS::DIRECTORY);
    // lstat describes the link itself, which these expectations report as REGULAR rather than as a
    // kind of its own.
    EXPECT_EQ(Vyn::FS::lstat(Path(at("link"))).get_type(), Vyn::FS::REGULAR);
    // stat follows the link to its missing target, while lstat finds the link.
    EXPECT_FALSE(Vyn::FS::stat(Path(at("dangling"))).exists());
    EXPECT_TRUE(Vyn::FS::lstat(Path(at("dangling"))).exists());
}

TEST_F(StatTest, SizesArePaddedTo512)
{
    // The allocated size is the size rounded up to a multiple of 512: 1 gives 512, 513 gives 1024,
    // and 0 stays 0.
    const std::pair<std::size_t, unsigned long long> cases[] = {{0, 0}, {1, 512}, {512, 512}, {513, 1024}};
    for (const auto &[size, alloc_size] : cases)
    {
        write_file("f", size);
        Vyn::FS::Stat status = Vyn::FS::stat(Path(at("f")));
        EXPECT_TRUE(status.exists());
        EXPECT_EQ(status.get_type(), Vyn::FS::REGULAR);
        EXPECT_EQ(status.get_size(), size);
        EXPECT_EQ(status.get_alloc_size(), alloc_size);
    }
    // 5 GiB is past any 32-bit count and is already a multiple of 512, so both sizes must equal
    // it.
    const unsigned long long big = 5ULL << 30;
    std::filesystem::resize_file(root / "f", big);
    EXPECT_EQ(Vyn::FS::stat(Path(at("f"))).get_size(), big);
    EXPECT_EQ(Vyn::FS::stat(Path(at("f"))).get_alloc_size(), big);
}

TEST_F(StatTest, ModifyTimeInMicroseconds)
{
    write_file("f");
    // raw() counts microseconds since the Unix epoch, so this value checks that no sub-second
    // digits are lost.
    const long long usec = 1234567890123456LL;
    auto when = std::chrono::sys_time<std::chrono::microseconds>(std::chrono::microseconds(usec));
    std::filesystem::last_write_time(root / "f", std::chrono::file_clock::from_sys(when));
    EXPECT_EQ(Vyn::FS::stat(Path(at("f"))).get_modify_time().raw(), usec);
}

TEST_F(StatTest, Exists)
{
    std::filesystem::create_symlink(root / "gone", root / "dangling");
    // An empty Path does not exist, at("") is the scratch root itself, and a dangling link counts
    // as missing.
    EXPECT_FALSE(Vyn::FS::exists(Path()));
    EXPECT_TRUE(Vyn::FS::exists(Path(at(""))));
    EXPECT_FALSE(Vyn::FS::exists(Path(at("missing"))));
    EXPECT_FALSE(Vyn::FS::exists(Path(at("dangling"))));
    EXPECT_FALSE(Vyn::FS::exists(Path("C:/")));
}

TEST_F(StatTest, OwnerAndGroupEndWithHost)
{
    write_file("f");
    Vyn::FS::Stat status = Vyn::FS::stat(Path(at("f")));
    const std::string suffix = "/" + host_name();
    for (const std::string &name : {status.get_owner(), status.get_group()})
    {
        ASSERT_GT(name.size(), suffix.size()) << name;
        EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);
    }
}

TEST_F(StatTest, UnknownIdsGiveTheirNumbers)
{
    write_file("f");
    // Ids without names make stat fall back to the number, then "/" and the host; without root
    // chown fails and the test skips.
    if (std::system(("chown 3999999:3999998 " + at("f") + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "changing the owner needs root";
    Vyn::FS::Stat status = Vyn::FS::stat(Path(at("f")));
    // The copy checks that copying a Stat keeps its resolved names.
    Vyn::FS::Stat copy = status;
    EXPECT_EQ(copy.get_owner(), "3999999/" + host_name());
    EXPECT_EQ(copy.get_group(), "3999998/" + host_name());
    EXPECT_EQ(status.get_owner(), copy.get_owner());
}
