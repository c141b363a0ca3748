/*
 * Tests loading sequence files into a demo's sequencer. A test action type, mark, is registered,
 * and each file is written and loaded through DataFile::load. The sequencer is then sought far
 * ahead and ticked once, so every scheduled start and end is recorded. Parameterised cases compare
 * the recorded calls, without beat notifications, against expected lists for both the text and the
 * binary form of each file. They also compare the error each bad file ends with, including its
 * file and line. A last test checks that a failed load inside base frees its Mark and leaves the
 * next load's beats unshifted.
 */
#include "demoscene/sequencer_loader.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datafile/exceptions.h"
#include "datafile/load_value.h"
#include "demo_fixture.h"
#include "recording_action.h"
#include "tests/datafile/binary_from_text.h"

using namespace Vyn;
using namespace Vyn::DemoScene;
using namespace DemoSceneTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// An action of the sequence file: "mark { label "a"; };" records its calls
// under its label; one without a label is not valid.
class Mark: public Action
{
public:
	// Static because the loader constructs the Marks itself. SetUp points calls at the fixture's
	// list. alive counts live Marks so a failed load can be seen to free them.
	static inline Calls* calls = nullptr;
	static inline int alive = 0;

	// Adds the label keyword to the ones Action::Loader already accepts.
	class Loader: public DataFile::DerivedObjectLoader<Mark, Action::Loader>
	{
	public:
		Loader(Mark& mark, Demo& demo):
			DataFile::DerivedObjectLoader<Mark, Action::Loader>(mark, demo)
		{
			add("label", &Mark::label);
		}
	};

	std::string label;

	Mark() { ++alive; }
	~Mark() { --alive; }

	// This runs during loading. Its error reaches the caller as "std::logic_error (null label)"
	// behind the file and line.
	void validate() const override
	{
		if(label.empty())
			throw std::logic_error("null label");
	}

	void start(float beat, float length) override { recorder().start(beat, length); }
	void end(float beat) override { recorder().end(beat); }

private:
	// A fresh recorder for each call, carrying the current label and appending to *calls.
	RecordingAction recorder() const { return RecordingAction(label, *calls); }
};

class SequenceFileTest: public DemoTest
{
protected:
	Calls calls;

	void SetUp() override
	{
		DemoTest::SetUp();
		// After a skip or fatal failure, Mark::calls is left unset and "mark" stays unregistered.
		if(IsSkipped() || HasFatalFailure())
			return;
		Mark::calls = &calls;
		// This must precede any load; otherwise "mark" fails as an unknown keyword, as the
		// unregistered_type case shows for spawn.
		demo->get_sequencer().register_action_type<Mark>("mark");
	}

	void load(const std::string& text)
	{
		add_file("test.seq", text);
		DataFile::load(demo->get_sequencer(), resources, "test.seq", static_cast<Demo&>(*demo));
	}

	// Every start and end of the whole sequence.
	Calls run(const std::string& text)
	{
		load(text);
		// Beat 1000 lies beyond every beat the cases use, the latest being 58. The one tick that
		// follows then reports each start and end.
		demo->get_sequencer().seek(1000);
		demo->tick();
		return calls;
	}

	// The message of the data error that loading the text ends with.
	std::string load_error(const std::string& text)
	{
		try
		{
			load(text);
		}
		catch(const DataFile::data_error& error)
		{
			return error.what();
		}
		// Any exception that is not a data_error passes through to the test.
		return "(loaded)";
	}
};

struct ScheduleCase
{
	const char* name;
	const char* text;
	std::vector<std::string> calls;
};

// repeat takes a start, a step and a count, and base adds its beat to everything inside. Traced
// for nested: base 32 plus repeat 16 gives 48, then steps of 4 give 52 and 56, and each segment 0
// 2 adds a length of 2 (48 to 50 and so on). "after" comes first because beat 1 is the earliest
// start. In base, a segment at -4 is allowed because it lands at 12.
const ScheduleCase schedule_cases[] = {
	{ "segment_in_file_order",
		"segment 4 8 { mark { label \"fade\"; }; mark { label \"animate\"; }; };",
		{ "fade start 4 4", "animate start 4 4", "fade end 8", "animate end 8" } },
	{ "instant",
		"instant 12 { mark { label \"stage\"; }; };",
		{ "stage start 12 0", "stage end 12" } },
	{ "repeat",
		"repeat 0 4 4 { instant 0 { mark { label \"r\"; }; }; };",
		{ "r start 0 0", "r end 0", "r start 4 0", "r end 4", "r start 8 0", "r end 8", "r start 12 0", "r end 12" } },
	{ "repeat_none",
		"repeat 0 4 0 { instant 0 { mark { label \"r\"; }; }; };",
		{ } },
	{ "base",
		"base 16 { segment -4 0 { mark { label \"b\"; }; }; };",
		{ "b start 12 4", "b end 16" } },
	{ "nested",
		"base 32 { repeat 16 4 3 { segment 0 2 { mark { label \"n\"; }; }; }; };\n"
		"segment 1 2 { mark { label \"after\"; }; };",
		{ "after start 1 1", "after end 2", "n start 48 2", "n end 50", "n start 52 2", "n end 54", "n start 56 2", "n end 58" } },
	{ "named_action_applied_twice",
		"define_action \"flash\" { mark { label \"flash\"; }; };\n"
		"segment 0 1 { apply \"flash\"; };\n"
		"instant 3 { apply \"flash\"; };",
		{ "flash start 0 1", "flash end 1", "flash start 3 0", "flash end 3" } },
	{ "redefined_name",
		"define_action \"x\" { mark { label \"old\"; }; };\n"
		"segment 0 1 { apply \"x\"; };\n"
		"define_action \"x\" { mark { label \"new\"; }; };\n"
		"segment 2 3 { apply \"x\"; };",
		{ "old start 0 1", "old end 1", "new start 2 1", "new end 3" } },
};

class SequenceFileScheduleTest: public SequenceFileTest, public testing::WithParamInterface<ScheduleCase>
{ };

struct ErrorCase
{
	const char* name;
	const char* text;
	const char* error;
};

// The line reported is the line of the failing statement: the second mark for two_actions, and the
// apply for empty_definition. An empty define_action therefore leaves the name undefined and also
// removes an earlier definition. 4294967297 is 2^32 plus 1 and is rejected outright, as are 1000
// nested in 1000.
const ErrorCase error_cases[] = {
	{ "negative_start", "\nsegment -4 0 { mark { label \"m\"; }; };",
		"test.seq:2: std::invalid_argument (Sequencer::add_action)" },
	{ "end_before_start", "segment 2 1 { mark { label \"m\"; }; };",
		"test.seq:1: std::invalid_argument (Sequencer::add_action)" },
	{ "two_actions_in_a_definition", "define_action \"d\"\n{\n\tmark { label \"a\"; };\n\tmark { label \"b\"; };\n};",
		"test.seq:4: std::runtime_error (Only one action per definition is allowed)" },
	{ "apply_before_define", "segment 0 1 { apply \"d\"; };\ndefine_action \"d\" { mark { label \"a\"; }; };",
		"test.seq:1: Vyn::key_error (\"d\")" },
	{ "empty_definition", "define_action \"d\" { };\nsegment 0 1 { apply \"d\"; };",
		"test.seq:2: Vyn::key_error (\"d\")" },
	{ "empty_redefinition", "define_action \"d\" { mark { label \"a\"; }; };\ndefine_action \"d\" { };\nsegment 0 1 { apply \"d\"; };",
		"test.seq:3: Vyn::key_error (\"d\")" },
	{ "unregistered_type", "segment 0 1 { spawn { }; };",
		"test.seq:1: Vyn::DataFile::unknown_keyword (spawn)" },
	{ "invalid_action", "instant 1 { mark { }; };",
		"test.seq:1: std::logic_error (null label)" },
	{ "invalid_definition", "define_action \"d\" { mark { }; };",
		"test.seq:1: std::logic_error (null label)" },
	{ "negative_repeat", "repeat 0 1 -1 { };",
		"test.seq:1: std::runtime_error (repeat count out of range)" },
	{ "huge_repeat", "repeat 0 1 4294967297 { };",
		"test.seq:1: std::runtime_error (repeat count out of range)" },
	{ "nested_repeats_beyond_the_budget", "repeat 0 1 1000 { repeat 0 1 1000 { }; };",
		"test.seq:1: std::runtime_error (repeat count out of range)" },
};

class SequenceFileErrorTest: public SequenceFileTest, public testing::WithParamInterface<ErrorCase>
{ };

} // namespace

TEST_P(SequenceFileScheduleTest, SchedulesTheActions)
{
	EXPECT_THAT(calls_without_beats(run(GetParam().text)), ElementsAreArray(GetParam().calls));
}

TEST_P(SequenceFileScheduleTest, SchedulesTheActionsFromTheBinaryForm)
{
	// The same expectations hold for the binary encoding of each text.
	EXPECT_THAT(calls_without_beats(run(DataFileTest::binary_from_text(GetParam().text))), ElementsAreArray(GetParam().calls));
}

// The case's name becomes the name of each instantiated test.
INSTANTIATE_TEST_SUITE_P(, SequenceFileScheduleTest, testing::ValuesIn(schedule_cases),
	[](const testing::TestParamInfo<ScheduleCase>& info){ return std::string(info.param.name); });

TEST_P(SequenceFileErrorTest, StopsWithTheFileAndLine)
{
	EXPECT_EQ(load_error(GetParam().text), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(, SequenceFileErrorTest, testing::ValuesIn(error_cases),
	[](const testing::TestParamInfo<ErrorCase>& info){ return std::string(info.param.name); });

TEST_F(SequenceFileTest, AFailedLoadRestoresTheBaseAndFreesTheAction)
{
	const int alive_before = Mark::alive;
	// The mark without a label fails validation inside base 8.
	EXPECT_NE(load_error("base 8 { segment 0 1 { mark { }; }; };"), "(loaded)");
	// The same count as before, so the Mark built for the failed statement was destroyed.
	EXPECT_EQ(Mark::alive, alive_before);
	calls.clear();
	// The start at 0, not 8, shows that the failed load restored the base to its earlier value.
	EXPECT_THAT(calls_without_beats(run("segment 0 1 { mark { label \"m\"; }; };")), ElementsAre("m start 0 1", "m end 1"));
}
