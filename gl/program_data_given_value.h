// A uniform value as a data file gave it, until it meets its declaration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gl/program_data.h"
#include "gl/uniform.h"

namespace Vyn::GL {

/* Ints or floats (GL_INT or GL_FLOAT) of 1 to 4 components, one value or an
array.  Until it is conformed to a declaration it applies and stores itself
as given. */
class ProgramData::GivenValue final: public Uniform
{
private:
	unsigned kind;
	unsigned components;
	bool array;
	// The ints or floats in order, as 32-bit words.
	std::vector<std::uint32_t> words;
	std::unique_ptr<Uniform> value;

public:
	/* std::logic_error "unsupported combination of array type and element
	size" for other than 1 to 4 components. */
	GivenValue(unsigned kind, unsigned components, bool array, std::vector<std::uint32_t> words);
	GivenValue(const GivenValue& other);
	GivenValue& operator=(const GivenValue&) = delete;

	/* The kind (GL_INT or GL_FLOAT) in which the value goes to the declared
	uniform: its own, or GL_FLOAT for integers given to a float uniform.
	std::invalid_argument "uniform <name> is <declared>, not <given>" when the
	declaration takes no such value. */
	unsigned check(const std::string& name, const Program::UniformInfo& declaration) const;
	// A new value of the checked kind, owned by the caller.
	Uniform* conform(const std::string& name, const Program::UniformInfo& declaration) const;
	// A new value as given, owned by the caller.
	Uniform* as_given() const { return value->clone(); }

	void apply(int location) const override { value->apply(location); }
	void store(const Program::UniformInfo& member, char* destination, std::size_t space) const override
	{
		value->store(member, destination, space);
	}
	GivenValue* clone() const override { return new GivenValue(*this); }

private:
	Uniform* make(unsigned stored_kind) const;
};

} // namespace Vyn::GL
