/*
 * Checks RefPtr, a counted pointer. Copies share the object, and the last copy destroys it through
 * its virtual destructor. keep() stops that deletion, and release() gives up one reference and
 * returns the raw pointer. Tracked counts live instances so each test can see when deletion
 * happens; the fixture resets the static counters before each test.
 */
#include <gtest/gtest.h>

#include "core/ref_ptr.h"

using Vyn::RefPtr;

namespace {

// Counts live instances so deletions can be observed.
struct Tracked
{
	static int live;
	int value;

	explicit Tracked(int v = 0): value(v) { ++live; }
	virtual ~Tracked() { --live; }
};

int Tracked::live = 0;

struct Derived: Tracked
{
	static int destroyed;
	~Derived() override { ++destroyed; }
};

int Derived::destroyed = 0;

class RefPtrTest: public testing::Test
{
protected:
	void SetUp() override { Tracked::live = 0; Derived::destroyed = 0; }
};

}

TEST_F(RefPtrTest, NullPointerIsEmptyAndCopiesToEmpty)
{
	RefPtr<Tracked> p(nullptr);
	RefPtr<Tracked> copy(p);
	RefPtr<Tracked> assigned;
	assigned = p;
	EXPECT_FALSE(p);
	EXPECT_FALSE(copy);
	EXPECT_EQ(assigned.get(), nullptr);
	// Releasing an empty pointer returns null.
	EXPECT_EQ(p.release(), nullptr);
}

TEST_F(RefPtrTest, LastCopyDeletesObject)
{
	{
		RefPtr<Tracked> first(new Tracked(7));
		{
			RefPtr<Tracked> second(first);
			EXPECT_EQ(second.get(), first.get());
			EXPECT_EQ(second->value, 7);
			EXPECT_EQ((*second).value, 7);
		}
		EXPECT_EQ(Tracked::live, 1);
	}
	EXPECT_EQ(Tracked::live, 0);
}

TEST_F(RefPtrTest, DeletesThroughVirtualDestructor)
{
	{
		RefPtr<Tracked> p(new Derived);
	}
	EXPECT_EQ(Derived::destroyed, 1);
	EXPECT_EQ(Tracked::live, 0);
}

TEST_F(RefPtrTest, KeptObjectOutlivesAllReferences)
{
	// owned lives on the stack, so keep() must stop every copy from deleting it, including copies
	// made after the call.
	Tracked owned;
	{
		RefPtr<Tracked> p(&owned);
		p.keep();
		RefPtr<Tracked> copy(p);
		{
			RefPtr<Tracked> third(copy);
		}
		EXPECT_EQ(copy.get(), &owned);
	}
	EXPECT_EQ(Tracked::live, 1);

	{
		RefPtr<Tracked> single(&owned);
		single.keep();
	}
	EXPECT_EQ(Tracked::live, 1);
}

TEST_F(RefPtrTest, KeepOnEmptyPointerDoesNothing)
{
	RefPtr<Tracked> p;
	p.keep();
	EXPECT_FALSE(p);
}

TEST_F(RefPtrTest, ReleaseOnlyReferenceLeavesObjectAlive)
{
	RefPtr<Tracked> p(new Tracked);
	// With its only reference released, the object survives and the caller must delete it.
	Tracked *raw = p.release();
	EXPECT_FALSE(p);
	EXPECT_EQ(Tracked::live, 1);
	delete raw;
}

TEST_F(RefPtrTest, ReleaseOneOfTwoLeavesOwnershipWithOther)
{
	{
		RefPtr<Tracked> owner(new Tracked);
		RefPtr<Tracked> p(owner);
		// Releasing one of two references leaves the other as sole owner, which deletes the object
		// on leaving scope.
		EXPECT_EQ(p.release(), owner.get());
		EXPECT_FALSE(p);
		EXPECT_EQ(Tracked::live, 1);
	}
	EXPECT_EQ(Tracked::live, 0);
}

TEST_F(RefPtrTest, ReleaseOfKeptReferenceFreesOnlyTheCount)
{
	Tracked owned;
	RefPtr<Tracked> p(&owned);
	p.keep();
	// Releasing a kept reference returns the pointer without deleting the object.
	EXPECT_EQ(p.release(), &owned);
	EXPECT_EQ(Tracked::live, 1);
}

TEST_F(RefPtrTest, AssigningNewObjectDeletesOldFirst)
{
	RefPtr<Tracked> p(new Tracked(1));
	// Assigning a new raw pointer drops the old object, so only one instance is live.
	p = new Tracked(2);
	EXPECT_EQ(Tracked::live, 1);
	EXPECT_EQ(p->value, 2);

	RefPtr<Tracked> other(new Tracked(3));
	p = other;
	EXPECT_EQ(Tracked::live, 1);
	EXPECT_EQ(p->value, 3);

	p = nullptr;
	other = nullptr;
	EXPECT_EQ(Tracked::live, 0);
}

TEST_F(RefPtrTest, AssigningWhatIsAlreadyHeldKeepsObjectAlive)
{
	RefPtr<Tracked> p(new Tracked(4));
	RefPtr<Tracked> &alias = p;
	// Self-assignment through an alias must not drop the count to zero before taking the reference
	// back.
	p = alias;
	EXPECT_EQ(Tracked::live, 1);
	EXPECT_EQ(p->value, 4);

	RefPtr<Tracked> copy(p);
	copy = p;
	p = RefPtr<Tracked>(copy);
	EXPECT_EQ(Tracked::live, 1);

	// Assigning the raw pointer that p already holds leaves the count shared with copy, so
	// clearing copy afterwards keeps the object alive.
	p = copy.get();
	copy = nullptr;
	EXPECT_EQ(Tracked::live, 1);
	EXPECT_EQ(p->value, 4);
	p = nullptr;
	EXPECT_EQ(Tracked::live, 0);
}
