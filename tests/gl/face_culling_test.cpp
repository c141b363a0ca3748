/*
 * Checks that FaceWinding reads only its two exact names and carries the GL_CW and GL_CCW values,
 * and that each FaceCulling's reverse is the shared instance of the other winding.
 */
#include <gtest/gtest.h>

#include "datafile/argument_traits.h"
#include "gl/face_culling.h"
#include "strings/lexical_error.h"

namespace {

namespace GL = Vyn::GL;

TEST(FaceWinding, ReadsTheTwoNamesExactly)
{
	using Traits = Vyn::DataFile::ArgumentTraits<GL::FaceWinding>;
	EXPECT_EQ(Traits::from_name("CLOCKWISE"), GL::CLOCKWISE);
	EXPECT_EQ(Traits::from_name("COUNTERCLOCKWISE"), GL::COUNTERCLOCKWISE);
	// 0x900 and 0x901 are the values of GL_CW and GL_CCW.
	EXPECT_EQ(GL::CLOCKWISE, 0x900);
	EXPECT_EQ(GL::COUNTERCLOCKWISE, 0x901);

	// Lowercase, an abbreviation, an empty string and a trailing space are all rejected: matching
	// is exact and case-sensitive.
	for(const char* text: { "counterclockwise", "CW", "", "CLOCKWISE " })
	{
		SCOPED_TRACE(text);
		try
		{
			Traits::from_name(text);
			FAIL() << "no exception";
		}
		catch(const Vyn::lexical_error& e)
		{
			// The message quotes the rejected text verbatim.
			EXPECT_EQ(e.what(), "conversion of '"+std::string(text)+"' to FaceWinding");
		}
	}
}

TEST(FaceCulling, ReverseIsTheSharedStateOfTheOtherWinding)
{
	// A default-constructed FaceCulling winds counterclockwise.
	EXPECT_EQ(GL::FaceCulling().get_winding(), GL::COUNTERCLOCKWISE);
	EXPECT_EQ(GL::FaceCulling::clockwise().get_winding(), GL::CLOCKWISE);
	// Addresses are compared: get_reverse returns the shared instance, not a copy, even for
	// temporaries.
	EXPECT_EQ(&GL::FaceCulling::clockwise().get_reverse(), &GL::FaceCulling::counterclockwise());
	EXPECT_EQ(&GL::FaceCulling::counterclockwise().get_reverse(), &GL::FaceCulling::clockwise());
	EXPECT_EQ(&GL::FaceCulling(GL::CLOCKWISE).get_reverse(), &GL::FaceCulling::counterclockwise());
	EXPECT_EQ(&GL::FaceCulling().get_reverse(), &GL::FaceCulling::clockwise());
}

} // namespace
