// Shared owning pointer with a separately allocated count word and a keep flag.
#pragma once

namespace Vyn {

/* Copies share one object and one count word; the last copy deletes the
object.  The count word holds the number of references in its low 31 bits
and the keep flag in its top bit: a kept object is never deleted through its
RefPtrs, only the count word is freed.  Not thread-safe: copies of one RefPtr
stay on one thread at a time. */
template<typename T>
class RefPtr
{
private:
	static constexpr unsigned KEEP = 0x80000000u;
	static constexpr unsigned COUNT_MASK = 0x7FFFFFFFu;

	T *data = nullptr;
	int *counter = nullptr;

public:
	RefPtr() = default;
	RefPtr(T *d): data(d), counter(d ? new int(1) : nullptr) { }
	RefPtr(const RefPtr &other): data(other.data), counter(other.counter) { add_reference(); }
	~RefPtr() { release_reference(); }

	// The new reference is taken before the old one goes, so assigning a
	// RefPtr that shares this object never deletes it.
	RefPtr &operator=(const RefPtr &other)
	{
		RefPtr copy(other);
		swap(copy);
		return *this;
	}

	// Assigning the object already held keeps the current reference.
	RefPtr &operator=(T *d)
	{
		if(d!=data)
		{
			RefPtr fresh(d);
			swap(fresh);
		}
		return *this;
	}

	T *get() const { return data; }
	T *operator->() const { return data; }
	T &operator*() const { return *data; }
	explicit operator bool() const { return data; }

	// Flags the object as owned elsewhere: it is never deleted through this
	// count.
	void keep()
	{
		if(counter)
			*counter = to_word(from_word(*counter)|KEEP);
	}

	// Gives up this reference without deleting the object and returns it.
	T *release()
	{
		T *d = data;
		if(counter)
		{
			unsigned word = from_word(*counter)-1;
			*counter = to_word(word);
			if(!(word&COUNT_MASK))
				dispose(false);
		}
		data = nullptr;
		counter = nullptr;
		return d;
	}

private:
	static unsigned from_word(int w) { return static_cast<unsigned>(w); }
	static int to_word(unsigned w) { return static_cast<int>(w); }

	void swap(RefPtr &other)
	{
		T *d = data;
		int *c = counter;
		data = other.data;
		counter = other.counter;
		other.data = d;
		other.counter = c;
	}

	void add_reference()
	{
		if(counter)
			*counter = to_word(from_word(*counter)+1);
	}

	void release_reference()
	{
		if(!counter)
			return;

		unsigned word = from_word(*counter)-1;
		*counter = to_word(word);
		if(!(word&COUNT_MASK))
			dispose(!(word&KEEP));
	}

	/* Out of line: with the deletion inlined into callers, g++ reports a
	use after free on paths where the count cannot reach zero.  Fields are
	cleared before the object goes, in case its destructor reaches back to
	this pointer. */
	[[gnu::noinline]] void dispose(bool delete_object)
	{
		T *d = data;
		int *c = counter;
		data = nullptr;
		counter = nullptr;
		if(delete_object)
			delete d;
		delete c;
	}
};

} // namespace Vyn
