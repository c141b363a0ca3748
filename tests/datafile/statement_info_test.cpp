/*
 * Checks how StatementInfo lays out argument slots for a signature: offsets follow the letters in
 * order, each aligned for its type, and it reports the total size and whether any string slot is
 * present. aligned rounds an offset up to a multiple of the alignment; for example, offset 1 with
 * alignment 8 gives (1+7)/8*8 = 8.
 */
#include <gtest/gtest.h>

#include <string>

#include "datafile/statement_info.h"

using Vyn::DataFile::StatementInfo;

namespace {

unsigned aligned(unsigned offset, unsigned alignment)
{
	return (offset+alignment-1)/alignment*alignment;
}

} // namespace

TEST(StatementInfoTest, SlotsFollowInSignatureOrderAligned)
{
	const unsigned str = sizeof(std::string);
	StatementInfo iss("k", "iss");
	EXPECT_EQ(iss.key.keyword, "k");
	EXPECT_EQ(iss.key.signature, "iss");
	EXPECT_EQ(iss.arg_offsets, (std::vector<unsigned>{0, 8, 8+str}));
	EXPECT_EQ(iss.args_size, 8+2*str);
	EXPECT_TRUE(iss.has_strings);

	StatementInfo bifeb("k", "bifeb");
	unsigned i = aligned(1, alignof(long long));
	unsigned f = aligned(i+8, alignof(double));
	// Letter e takes a std::string slot like s, and the final b lands right after it, one byte.
	unsigned e = aligned(f+8, alignof(std::string));
	EXPECT_EQ(bifeb.arg_offsets, (std::vector<unsigned>{0, i, f, e, e+str}));
	EXPECT_EQ(bifeb.args_size, e+str+1);
	EXPECT_TRUE(bifeb.has_strings);
}

TEST(StatementInfoTest, EmptyAndUnknownLetters)
{
	StatementInfo none("k", "");
	EXPECT_TRUE(none.arg_offsets.empty());
	EXPECT_EQ(none.args_size, 0u);
	EXPECT_FALSE(none.has_strings);

	// A zero letter gets an offset but counts as no string, and the integer after it is still
	// aligned to 8.
	StatementInfo with_zero("k", std::string("b\0i", 3));
	unsigned i = aligned(1, alignof(long long));
	EXPECT_EQ(with_zero.arg_offsets, (std::vector<unsigned>{0, 1, i}));
	EXPECT_EQ(with_zero.args_size, i+8);
	EXPECT_FALSE(with_zero.has_strings);

	StatementInfo blank;
	EXPECT_EQ(blank.key.keyword, "");
	EXPECT_EQ(blank.args_size, 0u);
}
