// Primitives added to a mesh as batches.
#pragma once

#include <memory>

#include "gl/batch.h"
#include "gl/primitive_builder.h"

namespace Vyn {
namespace GL {

class Mesh;

// Vertices go to the mesh's vertex array; each primitive becomes a batch
// handed to the mesh at end.
class MeshBuilder: public PrimitiveBuilder
{
public:
	// The mesh is not owned and must outlive the builder.
	explicit MeshBuilder(Mesh& mesh);

	// Counts the elements of later primitives from the next vertex to come.
	void auto_offset();

protected:
	void begin_() override;
	void end_() override;
	void element_(unsigned index) override;

private:
	Mesh* mesh;
	std::unique_ptr<Batch> batch;
};

} // namespace GL
} // namespace Vyn
