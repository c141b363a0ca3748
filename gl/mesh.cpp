// Geometry: vertices in one format and batches of indices, in GL buffers when the GL has them.
#include "gl/mesh.h"

#include <algorithm>
#include <stdexcept>

#include "datafile/parser.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/face_culling.h"
#include "gl/invalid_operation.h"
#include "gl/renderer.h"
#include "io/seekable.h"
#include "strings/format.h"

namespace Vyn::GL {

namespace {

// The kind of the component; the generic attributes count from 0.
unsigned attribute_index(VertexComponent component)
{
	// The kind sits above the low two bits; kinds from 16 on are generic attributes, so kind 18
	// gives attribute 2.
	unsigned kind = component>>2;
	return kind>15 ? kind-16 : kind;
}

// Puts the element-array binding back as it was when made.
class ElementArrayRestorer
{
private:
	const Buffer* previous;

public:
	// The binding is read at construction; the destructor binds again only when it changed.
	ElementArrayRestorer(): previous(Buffer::current(ELEMENT_ARRAY_BUFFER)) { }
	~ElementArrayRestorer()
	{
		if(Buffer::current(ELEMENT_ARRAY_BUFFER)==previous)
			return;
		if(previous)
			previous->bind_to(ELEMENT_ARRAY_BUFFER);
		else
			Buffer::unbind_from(ELEMENT_ARRAY_BUFFER);
	}
};

// Decides the extensions that reading vertices and batches consults.
void decide_extensions_of_loading()
{
	// Each extension is converted to bool only for the effect of the conversion; the value is
	// discarded.
	for(const Extension* extension: { &ARB_multitexture, &ARB_vertex_shader, &VYN_legacy_features,
		&VYN_primitive_restart, &NV_primitive_restart })
		static_cast<void>(static_cast<bool>(*extension));
}

} // namespace

Mesh::Mesh(ResourceManager* manager):
	Mesh(VertexFormat(VERTEX3), manager)
{ }

Mesh::Mesh(const VertexFormat& format, ResourceManager* manager):
	vertices(format),
	defer_buffers(ARB_vertex_buffer_object)
{
	if(manager)
		set_manager(manager);
}

Mesh::~Mesh()
{
	set_manager(nullptr);
	if(is_current())
		unbind();
	// The vertices and batches let go of the buffers before the buffers are destroyed.
	vertices.use_buffer(nullptr);
	unplace_batches();
	index_buffer.reset();
	vertex_buffer.reset();
	if(vao_id)
		glDeleteVertexArrays(1, &vao_id);
}

void Mesh::create_buffers()
{
	// Cleared first, so the add_batch calls that follow do not come back here.
	defer_buffers = false;
	if(!vertex_buffer)
	{
		vertex_buffer = std::make_unique<Buffer>(ARRAY_BUFFER);
		// A new buffer makes the bindings recorded in the vertex array object out of date.
		vao_dirty = true;
	}
	vertices.use_buffer(vertex_buffer.get());
	if(!index_buffer)
	{
		index_buffer = std::make_unique<Buffer>(ELEMENT_ARRAY_BUFFER);
		vao_dirty = true;
		// Batches are placed only with a new index buffer; with an existing one they are already
		// placed.
		place_batches();
	}
	// The vertex array object name is made once and kept when the buffers are made again.
	if(ARB_vertex_array_object && !vao_id)
		glGenVertexArrays(1, &vao_id);
}

void Mesh::place_batches()
{
	// Each batch gets its predecessor's address, so the vector must not move its elements while
	// they are placed.
	for(unsigned i=0; i<batches.size(); ++i)
		batches[i].use_buffer(index_buffer.get(), i ? &batches[i-1] : nullptr);
}

void Mesh::unplace_batches()
{
	for(auto batch=batches.rbegin(); batch!=batches.rend(); ++batch)
		batch->use_buffer(nullptr);
}

void Mesh::add_batch(const Batch& batch)
{
	// The first batch of a deferred mesh makes the buffers.
	if(defer_buffers)
		create_buffers();

	// A batch of a type the last batch can take is appended to it instead of becoming a new batch.
	if(!batches.empty() && batches.back().can_append(batch.get_type()))
	{
		batches.back().append(batch);
		return;
	}

	// The batches are chained by address: a growing vector moves them all.
	if(index_buffer && batches.size()==batches.capacity())
	{
		// The vector is full, so push_back reallocates: for example, with four batches in a
		// capacity of four, all are unplaced, moved and placed again at their new addresses.
		unplace_batches();
		batches.push_back(batch);
		place_batches();
	}
	else
	{
		// With room left no element moves, so only the new batch is chained after its predecessor.
		batches.push_back(batch);
		if(index_buffer)
			batches.back().use_buffer(index_buffer.get(), batches.size()>1 ? &batches[batches.size()-2] : nullptr);
	}
}

void Mesh::clear()
{
	// The buffers stay, so batches added later use them again.
	vertices.clear();
	unplace_batches();
	batches.clear();
}

void Mesh::use_buffers(bool use)
{
	// An explicit choice either way ends deferral, so after use_buffers(false) add_batch does not
	// make buffers.
	defer_buffers = false;
	if(use)
	{
		create_buffers();
		return;
	}
	// A bound vertex array object records the buffers that are about to be destroyed.
	if(is_current())
		unbind();
	vertices.use_buffer(nullptr);
	unplace_batches();
	index_buffer.reset();
	vertex_buffer.reset();
	// The next bind records the vertex array object again.
	vao_dirty = true;
}

void Mesh::draw(Renderer& renderer) const
{
	// Use is noted even while rendering is disallowed during asynchronous loading.
	if(ResourceManager* manager = get_manager())
		manager->note_use(this);
	if(disallow_rendering)
		return;
	renderer.set_mesh(this);
	renderer.set_face_culling(face_culling);
	for(const Batch& batch: batches)
		renderer.draw(batch);
}

void Mesh::draw() const
{
	const Mesh* bound = current();
	// Only this mesh or no mesh may be bound; another mesh's vertex array object would supply the
	// arrays.
	if(bound && bound!=this)
		throw invalid_operation("Mesh::draw");
	if(ResourceManager* manager = get_manager())
		manager->note_use(this);
	if(disallow_rendering)
		return;

	// The element-array binding is put back when draw returns, also when it throws.
	ElementArrayRestorer restorer;
	if(bound)
		// The vertex array object holds the index buffer.
		upload_vertices();
	else
	{
		// Without a vertex array object the arrays are applied directly, and the index buffer is
		// bound, or the binding is cleared when there is none.
		vertices.apply(true);
		if(index_buffer)
			index_buffer->bind_to(ELEMENT_ARRAY_BUFFER);
		else
			Buffer::unbind_from(ELEMENT_ARRAY_BUFFER);
	}

	if(face_culling)
		face_culling->bind();
	else
		FaceCulling::unbind();
	for(const Batch& batch: batches)
		batch.draw();
	// Culling is turned off again after a mesh that set it, so it does not carry over into the
	// next draw.
	if(face_culling)
		FaceCulling::unbind();
}

void Mesh::bind() const
{
	// Recording needs the buffers, and they bring the vertex array object.
	if(defer_buffers && ARB_vertex_array_object)
		const_cast<Mesh*>(this)->create_buffers();

	// The vertex array object is unbound first, so that apply sets up the default vertex array
	// state.
	if(!vao_id || !vertex_buffer)
	{
		unbind();
		vertices.apply(false);
		return;
	}

	// The array object is bound only when the current mesh changes.
	if(set_current(this))
		glBindVertexArray(vao_id);
	// Changed vertex data is uploaded even when this mesh was already current.
	upload_vertices();
	if(vao_dirty)
		setup_vao();
}

void Mesh::unbind()
{
	if(set_current(nullptr))
		glBindVertexArray(0);
}

void Mesh::upload_vertices() const
{
	if(vertices.is_dirty())
		vertices.update_buffer();
}

void Mesh::setup_vao() const
{
	// Loads the attribute entry points; every GL with array objects has them.
	static ExtensionRequirement attributes(ARB_vertex_shader);
	vertex_buffer->bind_to(ARRAY_BUFFER);
	// The stride is counted in floats and converted to bytes; a format of six floats gives 24.
	const unsigned stride = vertices.get_format().stride()*sizeof(float);
	std::uintptr_t offset = 0;
	std::uint64_t enabled = 0;
	for(VertexComponent component: vertices.get_format())
	{
		const unsigned index = attribute_index(component);
		// The low two bits hold the count minus one; COLOR4_UBYTE is instead four normalised
		// bytes.
		const unsigned count = (component&3)+1;
		if(component==COLOR4_UBYTE)
			glVertexAttribPointer(index, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offset));
		else
			glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
		glEnableVertexAttribArray(index);
		// One bit for each attribute index; the 64-bit mask covers indices 0 to 63.
		enabled |= std::uint64_t(1)<<index;
		offset += count*sizeof(float);
	}
	// An earlier format may have used more arrays.
	for(unsigned index=0; index<64; ++index)
		if((vao_attributes&~enabled)>>index&1)
			glDisableVertexAttribArray(index);
	vao_attributes = enabled;
	// Binding the element array while the array object is bound stores the index buffer, or 0, in
	// it.
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer ? index_buffer->get_id() : 0);
	// The attribute pointers already hold the array buffer, so it can be unbound without changing
	// the recorded state.
	Buffer::unbind_from(ARRAY_BUFFER);
	vao_dirty = false;
}

Resource::AsyncLoader* Mesh::load(IO::Seekable& stream, const ImageSettings*)
{
	// A new loader for each call; the image settings are not used.
	return new AsyncLoader(*this, stream);
}

std::uint64_t Mesh::get_data_size() const
{
	if(!vertex_buffer)
		return 0;
	// The sum is taken in 64 bits; a mesh without a vertex buffer counts as 0.
	return std::uint64_t(vertex_buffer->get_size())+(index_buffer ? index_buffer->get_size() : 0);
}

void Mesh::unload()
{
	vertices.clear();
	vertices.use_buffer(nullptr);
	unplace_batches();
	batches.clear();
	if(is_current())
		unbind();
	// A mesh that had buffers goes back to deferring them, so the next add_batch or asynchronous
	// load makes them again.
	if(vertex_buffer || index_buffer)
		defer_buffers = true;
	index_buffer.reset();
	vertex_buffer.reset();
}


Mesh::Loader::Loader(Mesh& mesh):
	DataFile::ObjectLoader<Mesh>(mesh)
{
	add("batch", &Loader::batch);
	add("vertices", &Loader::vertices);
	add("winding", &Loader::winding);
}

void Mesh::Loader::batch(PrimitiveType type)
{
	// The source is kept for finish's error message.
	source = get_source();
	Batch batch(type);
	Batch::Loader loader(batch);
	load_sub_with(loader);
	// Batches are held until finish, so their indices can be checked against the final vertex
	// count.
	new_batches.push_back(batch);
}

void Mesh::Loader::vertices(const std::vector<VertexComponent>& components)
{
	if(components.empty())
		throw std::invalid_argument("No vertex components");
	source = get_source();
	VertexFormat format;
	for(VertexComponent component: components)
		format = (format, component);
	new_vertices = std::make_unique<VertexArray>(format);
	VertexArray::Loader loader(*new_vertices);
	// The vertices load into a separate array; the mesh's own array is replaced only in finish.
	load_sub_with(loader);
}

void Mesh::Loader::winding(FaceWinding w)
{
	// Any other winding leaves the mesh's face culling unchanged.
	if(w==CLOCKWISE)
		obj.set_winding(&FaceCulling::clockwise());
	else if(w==COUNTERCLOCKWISE)
		obj.set_winding(&FaceCulling::counterclockwise());
}

void Mesh::Loader::finish()
{
	// New vertices replace the old ones, so existing batches are checked too: an existing batch
	// with index 9 fails against eight new vertices.
	const unsigned n_vertices = new_vertices ? new_vertices->size() : obj.get_n_vertices();
	// Both checks run before any change, so an exception leaves the mesh as it was.
	check_indices(obj.batches, n_vertices);
	check_indices(new_batches, n_vertices);
	if(new_vertices)
		take_vertices();
	for(const Batch& batch: new_batches)
		obj.add_batch(batch);
	new_batches.clear();
}

void Mesh::Loader::check_indices(const std::vector<Batch>& batches, unsigned n_vertices) const
{
	for(const Batch& batch: batches)
		if(batch.size() && batch.get_max_index()>=n_vertices)
			throw std::runtime_error(format("%s: index %d is beyond the %d vertices", source, batch.get_max_index(), n_vertices));
}

void Mesh::Loader::take_vertices()
{
	VertexArray& vertices = obj.vertices;
	// Vertices are copied one stride at a time into the mesh's own array; 36 floats with stride 6
	// make six vertices.
	vertices.reset(new_vertices->get_format());
	const unsigned stride = vertices.get_stride();
	vertices.reserve(new_vertices->size());
	const std::vector<float>& data = new_vertices->get_data();
	for(std::size_t start=0; start<data.size(); start+=stride)
		std::copy_n(data.begin()+start, stride, vertices.append());
	// The format may have changed, so the array object is recorded again.
	obj.vao_dirty = true;
	new_vertices.reset();
}


Mesh::AsyncLoader::AsyncLoader(Mesh& m, IO::Seekable& s):
	mesh(m),
	stream(s)
{
	// Draws are skipped until the loader is destroyed.
	mesh.disallow_rendering = true;
	// Buffers are made here, before step maps them.
	if(mesh.defer_buffers)
		mesh.create_buffers();
	// Here, with the context, rather than by the parse on the loading thread.
	decide_extensions_of_loading();
}

Mesh::AsyncLoader::~AsyncLoader()
{
	mesh.disallow_rendering = false;
	release_mappings();
}

// Unmapping binds the buffers, which another mesh's vertex array object would refuse.
void Mesh::AsyncLoader::release_mappings()
{
	if(!vertex_mapping && !index_mapping)
		return;
	// The current vertex array object is unbound before unmapping.
	Mesh::unbind();
	vertex_mapping.reset();
	index_mapping.reset();
}

bool Mesh::AsyncLoader::step()
{
	// Phases: 0 parses, 1 maps, 2 uploads, 3 unmaps, and 4 on means done; step returns true when
	// done. A mesh without buffers goes from 0 straight to 4.
	switch(phase)
	{
	case 0:
		{
			DataFile::Parser parser(stream, "async");
			Mesh::Loader loader(mesh);
			loader.load(parser);
		}
		phase = 1;
		if(!mesh.vertex_buffer && !mesh.index_buffer)
		{
			phase = 4;
			return true;
		}
		return false;
	case 1:
		Mesh::unbind();
		vertex_mapping.reset(mesh.vertices.refresh_async());
		if(!mesh.batches.empty())
			index_mapping.reset(mesh.batches.front().refresh_async());
		phase = 2;
		return false;
	case 2:
		if(vertex_mapping)
			vertex_mapping->upload_data();
		if(index_mapping)
			index_mapping->upload_data();
		phase = 3;
		return false;
	case 3:
		release_mappings();
		phase = 4;
		return true;
	default:
		// Each later call keeps returning true.
		++phase;
		return true;
	}
}

} // namespace Vyn::GL
