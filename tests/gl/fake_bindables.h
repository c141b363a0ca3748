// Bindable stand-ins that write down the GL calls a real type would make.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/bindable.h"
#include "gl/binding_traits.h"
#include "gl/default_bindable.h"

namespace GLTest {

inline std::vector<std::string> gl_calls;

// One binding, like a program: "use N", "use 0".
class FakeProgram: public Vyn::GL::Bindable<FakeProgram>
{
public:
	explicit FakeProgram(int id_, bool fails_ = false): id(id_), fails(fails_) { }

	void bind() const
	{
		if(fails)
			throw std::runtime_error("bind");
		if(set_current(this))
			gl_calls.push_back("use " + std::to_string(id));
	}

	static void unbind()
	{
		if(set_current(nullptr))
			gl_calls.push_back("use 0");
	}

private:
	int id;
	bool fails;
};

// A default state, like the pixel store: "alignment N".
class FakeStore: public Vyn::GL::DefaultBindable<FakeStore>
{
public:
	FakeStore() = default;
	explicit FakeStore(int alignment_): alignment(alignment_) { }

	void bind() const
	{
		if(set_current(this))
			gl_calls.push_back("alignment " + std::to_string(alignment));
	}

private:
	int alignment = 4;
};

enum FakeTarget
{
	ARRAY = 1,
	ELEMENTS = 2
};

// One binding per target, like a buffer: "buffer TARGET N".
class FakeBuffer
{
public:
	explicit FakeBuffer(int id_): id(id_) { }
	~FakeBuffer()
	{
		for(auto& entry: bound)
			if(entry.second == this)
				unbind_from(entry.first);
	}

	static const FakeBuffer* current(FakeTarget target) { return bound[target]; }

	void bind_to(FakeTarget target) const
	{
		if(bound[target] == this)
			return;
		bound[target] = this;
		gl_calls.push_back("buffer " + std::to_string(target) + " " + std::to_string(id));
	}

	static void unbind_from(FakeTarget target)
	{
		if(!bound[target])
			return;
		bound[target] = nullptr;
		gl_calls.push_back("buffer " + std::to_string(target) + " 0");
	}

private:
	int id;
	static inline std::map<FakeTarget, const FakeBuffer*> bound;
};

// Nothing bound and no calls written down at the start of each test.
class BindingTest: public testing::Test
{
protected:
	void SetUp() override
	{
		FakeProgram::unbind();
		FakeStore::set_current(nullptr);
		FakeBuffer::unbind_from(ARRAY);
		FakeBuffer::unbind_from(ELEMENTS);
		gl_calls.clear();
	}

	static std::vector<std::string> take_calls()
	{
		std::vector<std::string> calls;
		calls.swap(gl_calls);
		return calls;
	}
};

using Calls = std::vector<std::string>;

} // namespace GLTest

template<>
struct Vyn::GL::BindingTraits<GLTest::FakeBuffer>
{
	using Target = GLTest::FakeTarget;

	static const GLTest::FakeBuffer* current(Target target) { return GLTest::FakeBuffer::current(target); }
	static void bind(const GLTest::FakeBuffer& buffer, Target target) { buffer.bind_to(target); }
	static void unbind(Target target) { GLTest::FakeBuffer::unbind_from(target); }
};
