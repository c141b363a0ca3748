// The base of things placed by a matrix.
#pragma once

#include "gl/matrix.h"

namespace Vyn::GL {

// The placement is the identity until set.
class Placeable
{
protected:
	Matrix matrix;

public:
	virtual ~Placeable() = default;

	// Subclasses may derive their own parameters from the new placement.
	virtual void set_matrix(const Matrix& m) { matrix = m; }
	virtual const Matrix& get_matrix() const { return matrix; }
};

} // namespace Vyn::GL
