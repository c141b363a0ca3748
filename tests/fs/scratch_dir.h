// A fresh directory for one test, removed with its contents afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class ScratchDir: public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vyn-") + test->test_suite_name() + "-" + test->name() + "-";
        // The random suffix keeps the directories of repeated or concurrent runs of one test
        // apart.
        root = std::filesystem::temp_directory_path() / (name + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root);
        // Saved for TearDown, which restores it before remove_all, so the process no longer sits
        // inside the directory it deletes.
        previous_cwd = std::filesystem::current_path();
    }

    void TearDown() override
    {
        std::filesystem::current_path(previous_cwd);
        std::filesystem::remove_all(root);
    }

    // The full name of a thing in the scratch directory.
    std::string at(const std::string &name) const { return (root / name).string(); }

    void write_file(const std::string &name, std::size_t size = 0) const
    {
        // Writes size 'x' bytes and replaces any file of that name; the default size gives an
        // empty file.
        std::ofstream(root / name, std::ios::binary) << std::string(size, 'x');
    }

    std::filesystem::path root;
    std::filesystem::path previous_cwd;
};
