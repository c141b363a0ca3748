// A drawable model: a mesh and a technique per level of detail, and a bounding sphere.
#pragma once

#include <vector>

#include "core/bounding_sphere.h"
#include "core/ref_ptr.h"
#include "datafile/object_loader.h"
#include "gl/renderable.h"
#include "gl/resource_observer.h"

namespace Vyn::GL {

class Mesh;
class ObjectInstance;
class RenderPass;
class Technique;

/* Level 0 comes first; further levels can only be added once level 0 has
both a mesh and a technique, and start as a copy of the last level.  Meshes
and techniques given to the setters are not owned; those written inline in
an object file are.  The bounding sphere is computed from the loaded meshes
of all levels at the end of loading and on every set_mesh; a hint given
before stands until then.  While level 0's mesh belongs to a resource
manager the object watches it, so that it can compute its sphere once the
mesh arrives. */
class Object: public Renderable, private ResourceObserver
{
public:
	class LodLoader;
	class Loader;

private:
	struct LevelOfDetail
	{
		RefPtr<const Mesh> mesh;
		RefPtr<const Technique> technique;
	};

	std::vector<LevelOfDetail> lods;
	Bounds::Sphere bounding_sphere;
	bool lod0_watched = false;

public:
	// One level with neither mesh nor technique.
	Object();
	// Level 0 with the mesh and the technique.
	Object(const Mesh* mesh, const Technique* technique);
	Object(const Object&) = delete;
	Object& operator=(const Object&) = delete;
	~Object() override;

	/* Null clears the level's mesh.  Throws std::out_of_range
	"Object::set_mesh" for a level beyond the next free one, and
	invalid_operation "Object::set_mesh" for a new level above 0 while
	level 0 lacks a mesh or a technique. */
	void set_mesh(unsigned level, const Mesh* mesh);
	// As set_mesh, with "Object::set_technique".
	void set_technique(unsigned level, const Technique* technique);
	// Null for a level past the last.
	const Mesh* get_mesh(unsigned level) const;
	const Technique* get_technique(unsigned level) const;
	/* The level's pass for the tag, or null when its technique has none.
	Throws std::out_of_range "Object::get_pass" for a level past the last
	and std::logic_error "no technique" for a level without technique. */
	const RenderPass* get_pass(const Tag& tag, unsigned level) const;
	unsigned get_n_lods() const { return lods.size(); }

	// The identity: the object itself sits at the renderer's matrix.
	const Matrix* get_matrix() const override;
	const Bounds::Sphere* get_bounding_sphere() const override;

	/* Draws level 0 at the renderer's matrix with the tag's pass.  Without
	a pass for the tag, or without a mesh on the level, nothing is drawn;
	std::logic_error "no technique" for a level without technique.  The
	renderer's state is as before afterwards, also on errors. */
	void render(Renderer& renderer, const Tag& tag) const override;
	/* The same for an instance, at the level it asks for (the last one
	past the end), with its setup_render and finish_render around the
	mesh's draw. */
	virtual void render(Renderer& renderer, const ObjectInstance& instance, const Tag& tag) const;

protected:
	// Around the mesh's draw, outside the instance's own hooks.
	virtual void setup_render(Renderer&, const Tag&) const { }
	virtual void finish_render(Renderer&, const Tag&) const { }

private:
	LevelOfDetail& get_lod(unsigned level, const char* error);
	void set_lod0_mesh_watch(const Mesh* mesh);
	void unwatch_lod0_mesh();
	void render_level(Renderer& renderer, unsigned level, const ObjectInstance* instance, const Tag& tag) const;
	void update_bounding_sphere();

	void resource_loaded(Resource& resource) override;
	void resource_removed(Resource& resource) override;
};

/* "mesh" and "technique", each inline as a block or by name in the
collection (DataFile::no_collection naming Object without one), for one
level.  The level is found as set_mesh finds it, with the error text
"Object::LodLoader::LodLoader". */
class Object::LodLoader: public DataFile::CollectionObjectLoader<Object>
{
private:
	unsigned index;

public:
	LodLoader(Object& object, unsigned level);
	LodLoader(Object& object, unsigned level, DataFile::Collection& collection);

private:
	void init();
	LevelOfDetail& level();

	void mesh_inline();
	void mesh_named(const std::string& name);
	void technique_inline();
	void technique_named(const std::string& name);
};

/* Level 0's statements, "bounding_sphere_hint" and "level_of_detail"
blocks; the bounding sphere is computed when the load finishes. */
class Object::Loader: public LodLoader
{
public:
	explicit Loader(Object& object);
	Loader(Object& object, DataFile::Collection& collection);

private:
	void init();
	void finish() override;

	void bounding_sphere_hint(float x, float y, float z, float radius);
	void level_of_detail(int level);
};

} // namespace Vyn::GL
