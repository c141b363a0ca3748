// The windowed-build entry: command-line splitting and the UTF-8 argument block.
#include "core/main/windowed_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "strings/codec/except.h"

using Vyn::split_command_line;
using Vyn::Utf8Arguments;

// Quotes group words and are removed, and tabs separate arguments like spaces. Backslashes are
// literal unless they run up to a quote. 2n backslashes then a quote give n backslashes, and the
// quote toggles quoting. 2n+1 backslashes give n backslashes and a literal quote. An unclosed
// quote runs to the end, and an empty line yields one empty argument.
TEST(WindowedMain, SplitsCommandLine)
{
    const struct
    {
        std::u16string line;
        std::vector<std::u16string> arguments;
    } cases[] = {
        {u"prog a b", {u"prog", u"a", u"b"}},
        {u"prog \t a\t\tb  ", {u"prog", u"a", u"b"}},
        {u"\"C:\\Program Files\\p.exe\" x", {u"C:\\Program Files\\p.exe", u"x"}},
        {u"C:\\dir\\p.exe", {u"C:\\dir\\p.exe"}},
        {u"p \"a b\" c", {u"p", u"a b", u"c"}},
        {u"p a\"b c\"d", {u"p", u"ab cd"}},
        {u"p \"\"", {u"p", u""}},
        {u"p a\\b", {u"p", u"a\\b"}},
        {u"p a\\\\\"b c\"", {u"p", u"a\\b c"}},
        {u"p a\\\"b", {u"p", u"a\"b"}},
        {u"p a\\\\\\\"b", {u"p", u"a\\\"b"}},
        {u"p \"open", {u"p", u"open"}},
        {u"", {u""}},
    };
    for (const auto &c : cases) {
        // Narrowing each char16_t is only for the trace label.
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        EXPECT_EQ(split_command_line(c.line), c.arguments);
    }
}

TEST(WindowedMain, ConvertsArgumentsToUtf8)
{
    Utf8Arguments arguments({u"plain ASCII ~", u"caf\u00e9", u"\U0001F600", u""});
    ASSERT_EQ(arguments.argc(), 4);
    EXPECT_STREQ(arguments.argv()[0], "plain ASCII ~");
    EXPECT_STREQ(arguments.argv()[1], "caf\xc3\xa9");
    EXPECT_STREQ(arguments.argv()[2], "\xf0\x9f\x98\x80");
    EXPECT_STREQ(arguments.argv()[3], "");
    // argv ends with a null entry after argc.
    EXPECT_EQ(arguments.argv()[4], nullptr);
}

TEST(WindowedMain, RejectsUnpairedSurrogate)
{
    // A high surrogate followed by a non-surrogate has no UTF-8 form, so construction throws.
    EXPECT_THROW(Utf8Arguments({u"p", std::u16string(1, char16_t(0xD800)) + u"x"}), Vyn::StringCodec::invalid_sequence);
}

TEST(WindowedMain, RunsTheApplication)
{
    // The shell echoes the child's exit status, so the output shows the split arguments, the argv
    // terminator and the code 7 passed to exit in tick().
    const std::string command = std::string(VYN_TEST_BINARY_DIR) + "/windowed_child; echo \"code $?\"";
    FILE *child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof(buffer), child))
        output.append(buffer, n);
    pclose(child);
    EXPECT_EQ(output, "[prog]\n[one]\n[two words]\n[\xf0\x9f\x98\x80]\nterminated: yes\ncode 7\n");
}
