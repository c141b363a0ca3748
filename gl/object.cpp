/*
 * Keeps one mesh and technique per level of detail and draws a level with its technique's pass for
 * the tag, inside a pushed renderer state. Setters and loaders all find or append levels through
 * get_lod. The bounding sphere encloses the positions of every loaded mesh. It is recomputed on
 * set_mesh, at the end of loading, and when a watched level 0 mesh finishes loading while the
 * sphere is still empty.
 */
#include "gl/object.h"

#include <algorithm>
#include <stdexcept>

#include "datafile/collection.h"
#include "gl/invalid_operation.h"
#include "gl/mesh.h"
#include "gl/object_instance.h"
#include "gl/render_pass.h"
#include "gl/renderer.h"
#include "gl/resource_manager.h"
#include "gl/technique.h"

namespace Vyn::GL {

namespace {

const Matrix identity_matrix;

template<typename T>
RefPtr<const T> kept(const T* item)
{
	// A RefPtr marked with keep, so the object refers to the item without owning it, as the
	// setters promise.
	RefPtr<const T> reference(item);
	reference.keep();
	return reference;
}

// Appends the mesh's vertex positions, z = 0 for two-element ones.
void add_points(const Mesh& mesh, std::vector<Bounds::Sphere::Point>& points)
{
	const VertexArray& vertices = mesh.get_vertices();
	const VertexFormat& format = vertices.get_format();
	int offset = format.offset(VERTEX3);
	const bool flat = (offset<0);
	if(flat)
		offset = format.offset(VERTEX2);
	if(offset<0)
		return;

	const std::vector<float>& data = vertices.get_data();
	const unsigned stride = vertices.get_stride();
	const unsigned count = vertices.size();
	points.reserve(points.size()+count);
	for(unsigned i=0; i<count; ++i)
	{
		// The floats of vertex i start at i*stride plus the position's offset: with stride 6 and
		// offset 3, vertex 2 reads data[15..17].
		const float* v = data.data()+static_cast<std::size_t>(i)*stride+offset;
		points.emplace_back(v[0], v[1], flat ? 0.0f : v[2]);
	}
}

} // namespace

Object::Object():
	lods(1)
{ }

Object::Object(const Mesh* mesh, const Technique* technique):
	Object()
{
	set_mesh(0, mesh);
	set_technique(0, technique);
}

Object::~Object()
{
	// This runs before the references are cleared, because unwatching reads level 0's mesh to find
	// its manager.
	unwatch_lod0_mesh();
	for(LevelOfDetail& lod: lods)
	{
		lod.technique = nullptr;
		lod.mesh = nullptr;
	}
}

Object::LevelOfDetail& Object::get_lod(unsigned level, const char* error)
{
	// level may be at most lods.size(): with one level, 1 appends a level and 2 throws
	// out_of_range.
	if(level>lods.size())
		throw std::out_of_range(error);
	// Any level above 0 needs a complete level 0, and this check also applies to levels that
	// already exist, not just to new ones.
	if(level>0 && (!lods.front().mesh || !lods.front().technique))
		throw invalid_operation(error);
	if(level==lods.size())
	{
		LevelOfDetail copy = lods.back();
		lods.push_back(copy);
	}
	return lods[level];
}

void Object::set_mesh(unsigned level, const Mesh* mesh)
{
	LevelOfDetail& lod = get_lod(level, "Object::set_mesh");
	// The old level 0 mesh is unwatched while lods.front() still holds it, and then the new one is
	// watched.
	if(level==0)
		unwatch_lod0_mesh();
	lod.mesh = kept(mesh);
	if(level==0)
		set_lod0_mesh_watch(mesh);
	update_bounding_sphere();
}

void Object::unwatch_lod0_mesh()
{
	const Mesh* mesh = lods.front().mesh.get();
	if(mesh && lod0_watched && mesh->get_manager())
		mesh->get_manager()->unwatch_resource(mesh, this);
	lod0_watched = false;
}

void Object::set_lod0_mesh_watch(const Mesh* mesh)
{
	lod0_watched = false;
	if(mesh && mesh->get_manager())
	{
		mesh->get_manager()->watch_resource(mesh, this);
		lod0_watched = true;
	}
}

void Object::set_technique(unsigned level, const Technique* technique)
{
	get_lod(level, "Object::set_technique").technique = kept(technique);
}

const Mesh* Object::get_mesh(unsigned level) const
{
	return level<lods.size() ? lods[level].mesh.get() : nullptr;
}

const Technique* Object::get_technique(unsigned level) const
{
	return level<lods.size() ? lods[level].technique.get() : nullptr;
}

const RenderPass* Object::get_pass(const Tag& tag, unsigned level) const
{
	if(level>=lods.size())
		throw std::out_of_range("Object::get_pass");
	const Technique* technique = lods[level].technique.get();
	if(!technique)
		throw std::logic_error("no technique");
	return technique->has_pass(tag) ? &technique->get_pass(tag) : nullptr;
}

const Matrix* Object::get_matrix() const
{
	return &identity_matrix;
}

const Bounds::Sphere* Object::get_bounding_sphere() const
{
	return &bounding_sphere;
}

void Object::render(Renderer& renderer, const Tag& tag) const
{
	render_level(renderer, 0, nullptr, tag);
}

void Object::render(Renderer& renderer, const ObjectInstance& instance, const Tag& tag) const
{
	// lods never shrinks below its first level, so last is valid; with three levels, an instance
	// asking for 5 draws level 2.
	const unsigned last = lods.size()-1;
	render_level(renderer, std::min(instance.get_level_of_detail(renderer), last), &instance, tag);
}

void Object::render_level(Renderer& renderer, unsigned level, const ObjectInstance* instance, const Tag& tag) const
{
	const RenderPass* pass = get_pass(tag, level);
	const Mesh* mesh = lods[level].mesh.get();
	if(!pass || !mesh)
		return;

	// The pass, the hooks and the instance's transform change only this pushed state, which is
	// popped on both the normal and the exception path.
	renderer.push_state();
	try
	{
		pass->apply(renderer);
		setup_render(renderer, tag);
		if(instance)
			instance->setup_render(renderer, tag);
		mesh->draw(renderer);
		if(instance)
			instance->finish_render(renderer, tag);
		finish_render(renderer, tag);
	}
	catch(...)
	{
		renderer.pop_state();
		throw;
	}
	renderer.pop_state();
}

void Object::update_bounding_sphere()
{
	std::vector<Bounds::Sphere::Point> points;
	for(const LevelOfDetail& lod: lods)
		if(lod.mesh && lod.mesh->is_loaded())
			add_points(*lod.mesh, points);
	// With no loaded mesh at all, the previous sphere is kept, for example a hint from the loader.
	if(!points.empty())
		bounding_sphere = Bounds::Sphere::enclose_points(points.begin(), points.end());
}

void Object::resource_loaded(Resource& resource)
{
	// This only happens while the sphere is empty, so a hint or a sphere computed earlier is not
	// replaced when the mesh arrives.
	if(&resource==lods.front().mesh.get() && bounding_sphere.empty)
		update_bounding_sphere();
}

void Object::resource_removed(Resource& resource)
{
	if(&resource==lods.front().mesh.get())
		lod0_watched = false;
}


Object::LodLoader::LodLoader(Object& object, unsigned level):
	DataFile::CollectionObjectLoader<Object>(object),
	index(level)
{
	init();
}

Object::LodLoader::LodLoader(Object& object, unsigned level, DataFile::Collection& collection):
	DataFile::CollectionObjectLoader<Object>(object, collection),
	index(level)
{
	init();
}

void Object::LodLoader::init()
{
	obj.get_lod(index, "Object::LodLoader::LodLoader");
	// Each keyword is registered twice: the form without arguments takes an inline block, and the
	// form with a string names a collection item.
	add("mesh", &LodLoader::mesh_inline);
	add("mesh", &LodLoader::mesh_named);
	add("technique", &LodLoader::technique_inline);
	add("technique", &LodLoader::technique_named);
}

// By index: a later level may move the levels in memory.
Object::LevelOfDetail& Object::LodLoader::level()
{
	return obj.lods[index];
}

void Object::LodLoader::mesh_inline()
{
	Mesh* mesh = new Mesh;
	// owner holds the only reference, without keep, so the object owns the inline mesh and an
	// exception during the load frees it.
	RefPtr<const Mesh> owner(mesh);
	Mesh::Loader loader(*mesh);
	load_sub_with(loader);
	// An inline mesh has no manager to watch.
	if(index==0)
		obj.unwatch_lod0_mesh();
	// Assigned directly, bypassing set_mesh's watch and sphere update; Loader::finish computes the
	// sphere later.
	level().mesh = owner;
}

void Object::LodLoader::mesh_named(const std::string& name)
{
	// Goes through set_mesh, so a level 0 mesh from a managed collection is watched and the sphere
	// is updated.
	obj.set_mesh(index, &get_collection().get<Mesh>(name));
}

void Object::LodLoader::technique_inline()
{
	Technique* technique = new Technique;
	RefPtr<const Technique> owner(technique);
	if(coll)
	{
		Technique::Loader loader(*technique, *coll);
		load_sub_with(loader);
	}
	else
	{
		Technique::Loader loader(*technique);
		load_sub_with(loader);
	}
	level().technique = owner;
}

void Object::LodLoader::technique_named(const std::string& name)
{
	obj.set_technique(index, &get_collection().get<Technique>(name));
}


Object::Loader::Loader(Object& object):
	LodLoader(object, 0)
{
	init();
}

Object::Loader::Loader(Object& object, DataFile::Collection& collection):
	LodLoader(object, 0, collection)
{
	init();
}

void Object::Loader::init()
{
	add("bounding_sphere_hint", &Loader::bounding_sphere_hint);
	add("level_of_detail", &Loader::level_of_detail);
}

void Object::Loader::finish()
{
	// Runs after every statement, including level_of_detail blocks, so the sphere covers inline
	// meshes of all levels.
	obj.update_bounding_sphere();
}

void Object::Loader::bounding_sphere_hint(float x, float y, float z, float radius)
{
	obj.bounding_sphere.center = Bounds::Sphere::Point(x, y, z);
	obj.bounding_sphere.radius = radius;
	// Marking the sphere non-empty also stops resource_loaded from recomputing it; finish still
	// recomputes when any mesh is loaded.
	obj.bounding_sphere.empty = false;
}

void Object::Loader::level_of_detail(int lod)
{
	const unsigned index = (lod<0 ? obj.lods.size()+1 : lod);
	if(coll)
	{
		LodLoader loader(obj, index, *coll);
		load_sub_with(loader);
	}
	else
	{
		LodLoader loader(obj, index);
		load_sub_with(loader);
	}
}

} // namespace Vyn::GL
