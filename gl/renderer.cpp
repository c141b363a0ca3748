// The per-frame drawing context: a stack of states that reach the GL lazily, batch by batch.
#include "gl/renderer.h"

#include <algorithm>
#include <stdexcept>

#include "gl/batch.h"
#include "gl/buffer.h"
#include "gl/camera.h"
#include "gl/clipping.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/face_culling.h"
#include "gl/invalid_operation.h"
#include "gl/lighting.h"
#include "gl/material.h"
#include "gl/matrix_stack.h"
#include "gl/mesh.h"
#include "gl/program.h"
#include "gl/renderable.h"
#include "gl/tex_unit.h"
#include "gl/texture.h"
#include "gl/texturing.h"
#include "gl/vertex_array.h"

namespace Vyn::GL {

namespace {

// Applying only refreshes the set's caches of GL objects, never its values.
void apply_data(const ProgramData& data)
{
	const_cast<ProgramData&>(data).apply();
}

bool is_legacy(const Renderer::State& state)
{
	// No program, or a program using the legacy built-in variables, means the fixed-function path.
	return !state.program || state.program->uses_legacy_variables();
}

// The cofactors of the upper left 3×3, column-major.
void cofactor_matrix(const Matrix& m, float (&cofactors)[9])
{
	for(unsigned c=0; c<3; ++c)
		for(unsigned r=0; r<3; ++r)
		{
			// The cyclic indices give each cofactor its sign: for r=0, c=0 this is
			// m(1,1)m(2,2)-m(1,2)m(2,1).
			const unsigned r1 = (r+1)%3, r2 = (r+2)%3;
			const unsigned c1 = (c+1)%3, c2 = (c+2)%3;
			cofactors[c*3+r] = m(r1, c1)*m(r2, c2)-m(r1, c2)*m(r2, c1);
		}
}

/* The transpose of the inverse of the upper left 3×3, column-major.  The
4×4 elimination pivots within those three rows, as a 3×3 one would.  A
singular 3×3 (a scale of 0 on some axis) has no inverse: its cofactor matrix
is the inverse-transpose up to scale, which is all a normal needs. */
void normal_matrix(const Matrix& eye, float (&normal)[9])
{
	Matrix upper_left;
	for(unsigned c=0; c<3; ++c)
		for(unsigned r=0; r<3; ++r)
			upper_left(r, c) = eye(r, c);
	try
	{
		const Matrix inverse = upper_left.inverse();
		// Reading (c, r) while storing column-major transposes the inverse.
		for(unsigned c=0; c<3; ++c)
			for(unsigned r=0; r<3; ++r)
				normal[c*3+r] = inverse(c, r);
	}
	catch(const LinAl::not_invertible&)
	{
		cofactor_matrix(eye, normal);
	}
}

const Matrix& projection_of(const Camera* camera)
{
	static const Matrix identity;
	// This is the same matrix reset_projection sends when there is no camera.
	return camera ? camera->get_projection_matrix() : identity;
}

} // namespace

Renderer::Renderer(const Camera* camera):
	construction_camera(camera)
{
	states.reserve(16);
	data_stack.reserve(32);
	// The base state is always present; pop_state refuses to remove it.
	states.push_back(fresh_state());
	if(camera)
		set_camera(*camera);
	else
		reset_projection();
}

Renderer::~Renderer()
{
	// Pushed states are dropped first, because end throws while more than one remains.
	states.resize(1);
	end();
}

Renderer::State Renderer::fresh_state() const
{
	State state;
	// Reserved units count down from the top of the unit range.
	state.reserved_unit_base = TexUnit::get_n_units();
	return state;
}

// A renderer without a camera still sends its matrices.
void Renderer::reset_projection()
{
	standard_data.uniform("projection_matrix", Matrix());
	// All four flags are set, so the next draw resends the projection and the eye matrix on either
	// path.
	dirty |= DIRTY_LEGACY_PROJECTION|DIRTY_STANDARD_DATA|DIRTY_EYE_MATRIX|DIRTY_LEGACY_MODELVIEW;
}

void Renderer::begin(const Camera* camera)
{
	// Resets to the construction state first, so a begin with states still pushed throws. A camera
	// given here then replaces the construction one until the next end.
	end();
	if(camera)
		set_camera(*camera);
}

void Renderer::end()
{
	if(states.size()>1)
		throw invalid_operation("Renderer::end");

	// The camera is reapplied because the fresh state replaced the one that held it.
	states.back() = fresh_state();
	if(construction_camera)
		set_camera(*construction_camera);
	else
		reset_projection();
	data_stack.clear();
	excluded.clear();

	// Leaves the GL with no mesh, texture set, unit-0 texture, lighting, clipping, program, index
	// buffer or face culling bound.
	Mesh::unbind();
	Texturing::unbind();
	Texture::unbind_from(0);
	// Only the fixed-function path ever binds a material.
	if(Bindable<Material>::current())
		Material::unbind();
	Lighting::unbind();
	Clipping::unbind();
	Program::unbind();
	Buffer::unbind_from(ELEMENT_ARRAY_BUFFER);
	FaceCulling::unbind();

	// Pops what push_legacy_matrices pushed at the first legacy draw, giving back the matrices
	// found then.
	if(legacy_matrices_pushed)
	{
		MatrixStack::legacy_projection().pop();
		MatrixStack::legacy_modelview().pop();
		legacy_matrices_pushed = false;
	}
}

void Renderer::set_camera(const Camera& camera)
{
	State& state = states.back();
	state.camera = &camera;
	standard_data.uniform("projection_matrix", camera.get_projection_matrix());
	// The view matrix replaces the eye matrix, dropping any transforms made in this state.
	state.eye_matrix = camera.get_view_matrix();
	dirty |= DIRTY_LEGACY_PROJECTION|DIRTY_STANDARD_DATA|DIRTY_EYE_MATRIX|DIRTY_LEGACY_MODELVIEW;
}

void Renderer::set_matrix(const Matrix& matrix)
{
	states.back().eye_matrix = matrix;
	dirty |= DIRTY_EYE_MATRIX|DIRTY_LEGACY_MODELVIEW;
}

void Renderer::transform(const Matrix& matrix)
{
	Matrix& eye = states.back().eye_matrix;
	// The matrix is multiplied on the right: after set_camera, transform(model) gives view*model.
	eye = eye*matrix;
	dirty |= DIRTY_EYE_MATRIX|DIRTY_LEGACY_MODELVIEW;
}

void Renderer::set_texture(const Texture* texture)
{
	State& state = states.back();
	state.single_texture = texture;
	// A single texture and a texture set exclude each other.
	state.texture_set = nullptr;
}

void Renderer::set_texturing(const Texturing* textures)
{
	State& state = states.back();
	state.texture_set = textures;
	state.single_texture = nullptr;
}

unsigned Renderer::reserve_texture_unit()
{
	unsigned& base = states.back().reserved_unit_base;
	// For example, with 16 units the first call returns 15 and the next 14. A push copies the base
	// and a pop restores it, which frees the units reserved in between.
	if(base==0)
		throw std::out_of_range("Renderer::reserve_texture_unit");
	return --base;
}

void Renderer::set_material(const Material* material)
{
	states.back().material = material;
	dirty |= DIRTY_MATERIAL;
}

void Renderer::set_lighting(const Lighting* lighting)
{
	State& state = states.back();
	state.lighting = lighting;
	// The lights are placed by the eye matrix current now, and later transforms leave them where
	// they are.
	state.lighting_eye_matrix = state.eye_matrix;
	dirty |= DIRTY_LIGHTING;
	update_lighting_data(state);
}

void Renderer::set_clipping(const Clipping* clipping)
{
	State& state = states.back();
	state.clipping = clipping;
	state.clipping_eye_matrix = state.eye_matrix;
	dirty |= DIRTY_CLIPPING;
	update_clipping_data(state);
}

/* Without a lighting the lights written before go dark: the shaders would
otherwise keep the last values sent. */
void Renderer::update_lighting_data(const State& state)
{
	if(state.lighting)
		state.lighting->update_shader_data(standard_data, state.lighting_eye_matrix);
	else
	{
		bool cleared = false;
		// "light_sources[" is 14 characters long, so only uniforms of that array match, and each
		// is set to four zeros.
		for(const std::string& name: standard_data.get_uniform_names())
			if(name.compare(0, 14, "light_sources[")==0)
			{
				standard_data.uniform(name, 0.0f, 0.0f, 0.0f, 0.0f);
				cleared = true;
			}
		// When nothing was cleared, nothing needs to be resent.
		if(!cleared)
			return;
	}
	dirty |= DIRTY_STANDARD_DATA;
}

void Renderer::update_clipping_data(const State& state)
{
	if(!state.clipping)
		return;
	state.clipping->update_shader_data(standard_data, state.clipping_eye_matrix);
	dirty |= DIRTY_STANDARD_DATA;
}

void Renderer::set_shader_program(const Program* program, const ProgramData* data)
{
	states.back().program = program;
	// Without data the state's stack depth stays the same, so the data added before still applies.
	if(program && data)
		add_shader_data(*data);
}

void Renderer::add_shader_data(const ProgramData& data)
{
	State& state = states.back();
	const unsigned depth = state.data_stack_depth;
	// When the same data, unchanged since it was sent, sits at this depth, the entry is reused and
	// nothing is flagged. This happens, for example, when passes in a row add the same data.
	if(depth<data_stack.size() && data_stack[depth].data==&data && data_stack[depth].generation==data.get_generation())
	{
		state.data_stack_depth = depth+1;
		return;
	}
	// Entries at and above this depth are dropped, including those left by popped states.
	data_stack.resize(depth);
	data_stack.push_back(ShaderData{ &data, data.get_generation() });
	state.data_stack_depth = data_stack.size();
	dirty |= DIRTY_SHADER_DATA;
}

void Renderer::set_mesh(const Mesh* mesh)
{
	states.back().mesh = mesh;
}

void Renderer::set_face_culling(const FaceCulling* culling)
{
	states.back().face_culling = culling;
}

void Renderer::set_back_faces(bool back)
{
	states.back().back_faces = back;
}

void Renderer::push_state()
{
	// The copy keeps the stack depth and the reserved unit base, so a pop returns to them.
	states.push_back(states.back());
}

void Renderer::pop_state()
{
	if(states.size()==1)
		throw stack_underflow("Renderer::pop_state");
	// The state is copied because pop_back destroys it before the comparisons below.
	const State leaving = states.back();
	states.pop_back();
	const State& state = states.back();

	// The restored eye matrix may differ, so it is always resent.
	dirty |= DIRTY_LEGACY_MODELVIEW|DIRTY_EYE_MATRIX;
	const bool camera_changed = (state.camera!=leaving.camera);
	if(camera_changed)
	{
		standard_data.uniform("projection_matrix", projection_of(state.camera));
		dirty |= DIRTY_STANDARD_DATA|DIRTY_LEGACY_PROJECTION;
	}
	// A camera change matters even with the same lighting, because the standard data was last
	// written from the leaving state's eye matrices.
	if(camera_changed || state.lighting!=leaving.lighting)
	{
		update_lighting_data(state);
		dirty |= DIRTY_LIGHTING;
	}
	if(camera_changed || state.clipping!=leaving.clipping)
	{
		update_clipping_data(state);
		dirty |= DIRTY_CLIPPING;
	}
	if(state.material!=leaving.material)
		dirty |= DIRTY_MATERIAL;
}

void Renderer::exclude(const Renderable& renderable)
{
	excluded.insert(&renderable);
}

void Renderer::include(const Renderable& renderable)
{
	excluded.erase(&renderable);
}

void Renderer::render(const Renderable& renderable, const Tag& tag)
{
	// Excluded renderables are skipped silently, also when they are reached through a nested
	// render.
	if(excluded.count(&renderable))
		return;
	renderable.render(*this, tag);
}

void Renderer::draw(const Batch& batch)
{
	apply_state();
	const State& state = states.back();
	// A bound vertex array object holds the index buffer; otherwise it is bound once here.
	if(state.mesh && Mesh::current()!=state.mesh)
	{
		// The shader path binds the mesh in apply_state, so this only runs on the legacy path,
		// where the mesh was unbound.
		if(const Buffer* indices = state.mesh->get_index_buffer())
			indices->bind_to(ELEMENT_ARRAY_BUFFER);
		else
			Buffer::unbind_from(ELEMENT_ARRAY_BUFFER);
	}
	batch.draw();
}

void Renderer::apply_state()
{
	const State& state = states.back();
	const bool legacy = is_legacy(state);
	// Textures are set on both paths; the rest depends on whether the state is legacy.
	apply_textures(state);
	bool program_changed = false;
	if(legacy)
		apply_legacy_state(state, program_changed);
	else
		apply_shader_state(state, program_changed);
	// Shader data is sent whenever there is a program, including a legacy-variable one.
	if(state.program)
		apply_shader_data(program_changed);
	apply_mesh(state, legacy);
	apply_face_culling(state);
	// This comes last because the legacy lighting and clipping steps load their own eye matrices
	// into the modelview and flag it to be put back.
	if(legacy)
		apply_legacy_matrices(state);
}

void Renderer::apply_textures(const State& state)
{
	// Fixed-function texture enabling applies only when there is no program.
	const bool legacy_enable = !state.program;
	if(state.texture_set)
		state.texture_set->bind(legacy_enable);
	else
	{
		// The set is unbound before the single texture goes to unit 0.
		Texturing::unbind();
		if(state.single_texture)
			state.single_texture->bind_to(0, legacy_enable);
		else
			Texture::unbind_from(0);
	}
}

void Renderer::apply_legacy_state(const State& state, bool& program_changed)
{
	// Before anything loads a legacy matrix, so that end restores the ones found.
	push_legacy_matrices();

	if(state.material)
		state.material->bind();
	else
		Material::unbind();

	if(dirty&DIRTY_LIGHTING)
	{
		if(state.lighting)
		{
			// The fixed-function lights take their positions through the modelview matrix, so it
			// must hold the matrix they were set under.
			MatrixStack::legacy_modelview().set_top(state.lighting_eye_matrix);
			const bool was_bound = (Lighting::current()==state.lighting);
			state.lighting->bind();
			// A bound lighting's lights were placed under another eye matrix.
			if(was_bound)
				for(unsigned i=0; i<state.lighting->get_n_slots(); ++i)
					if(const Light* light = state.lighting->get_light(i))
						light->update_parameter(Light::POSITION|Light::SPOT_DIRECTION, i);
			// The modelview now holds the lighting's matrix, so it is flagged for
			// apply_legacy_matrices to reload.
			dirty = (dirty&~DIRTY_LIGHTING)|DIRTY_LEGACY_MODELVIEW;
		}
		else
			Lighting::unbind();
	}

	if(state.clipping)
	{
		if(dirty&DIRTY_CLIPPING)
		{
			MatrixStack::legacy_modelview().set_top(state.clipping_eye_matrix);
			state.clipping->bind(true);
			dirty = (dirty&~DIRTY_CLIPPING)|DIRTY_LEGACY_MODELVIEW;
		}
	}
	else
		Clipping::unbind();

	if(state.program)
	{
		// The comparison is made before binding, since binding makes the program current.
		program_changed = (Program::current()!=state.program);
		state.program->bind();
	}
	else
		Program::unbind();
}

void Renderer::apply_shader_state(const State& state, bool& program_changed)
{
	if(state.clipping)
		state.clipping->bind(false);
	else
		Clipping::unbind();

	program_changed = (Program::current()!=state.program);
	// The program is never null here, because the non-legacy path needs one.
	state.program->bind();

	bool matrices_sent = false;
	if(dirty&DIRTY_EYE_MATRIX)
	{
		static const std::string eye_obj_matrix = "eye_obj_matrix";
		static const std::string eye_obj_normal_matrix = "eye_obj_normal_matrix";
		float normal[9];
		// The normal matrix is recomputed from the eye matrix each time the eye matrix changes.
		normal_matrix(state.eye_matrix, normal);
		matrix_data.uniform(eye_obj_matrix, state.eye_matrix);
		matrix_data.uniform_matrix3(eye_obj_normal_matrix, normal);
		apply_data(matrix_data);
		matrices_sent = true;
		dirty &= ~DIRTY_EYE_MATRIX;
	}
	// Each GL program holds its own uniform values, so a new program gets the matrices even when
	// they did not change.
	if(program_changed && !matrices_sent)
		apply_data(matrix_data);

	// Material and standard data are resent to a new program for the same reason.
	if(state.material && ((dirty&DIRTY_MATERIAL) || program_changed))
	{
		apply_data(state.material->get_shader_data());
		dirty &= ~DIRTY_MATERIAL;
	}

	if((dirty&DIRTY_STANDARD_DATA) || program_changed)
	{
		apply_data(standard_data);
		dirty &= ~DIRTY_STANDARD_DATA;
	}
}

bool Renderer::shader_data_changed() const
{
	// The depth is clamped because another state's add_shader_data may have cut the stack below
	// this state's depth.
	const unsigned depth = std::min<std::size_t>(states.back().data_stack_depth, data_stack.size());
	// A changed generation means the data was modified after it was sent.
	for(unsigned i=0; i<depth; ++i)
		if(data_stack[i].generation!=data_stack[i].data->get_generation())
			return true;
	return false;
}

void Renderer::apply_shader_data(bool program_changed)
{
	const unsigned depth = states.back().data_stack_depth;
	// Sending is skipped only when nothing is flagged, no entries lie above this depth, the
	// program is the same and no sent data has changed.
	if(!(dirty&DIRTY_SHADER_DATA) && depth>=data_stack.size() && !program_changed && !shader_data_changed())
		return;
	data_stack.resize(depth);
	// Entries are sent bottom first, so a later entry's value for a uniform wins over an earlier
	// one's.
	for(ShaderData& entry: data_stack)
	{
		apply_data(*entry.data);
		// The generation sent is remembered for shader_data_changed and add_shader_data.
		entry.generation = entry.data->get_generation();
	}
	dirty &= ~DIRTY_SHADER_DATA;
}

void Renderer::apply_mesh(const State& state, bool legacy)
{
	if(!state.mesh)
		Mesh::unbind();
	else if(legacy)
	{
		// The legacy path unbinds the mesh and applies its vertex setup itself.
		Mesh::unbind();
		state.mesh->get_vertices().apply(true);
	}
	else
		state.mesh->bind();
}

void Renderer::apply_face_culling(const State& state)
{
	// With back faces on, the culling's reverse is bound instead, so the other side is culled.
	if(!state.face_culling)
		FaceCulling::unbind();
	else if(state.back_faces)
		state.face_culling->get_reverse().bind();
	else
		state.face_culling->bind();
}

void Renderer::push_legacy_matrices()
{
	// The matrices are pushed once between ends, however many legacy draws follow.
	if(legacy_matrices_pushed)
		return;
	// The requirement is checked once, at the first legacy draw.
	static ExtensionRequirement legacy(VYN_legacy_features);
	MatrixStack::legacy_modelview().push();
	MatrixStack::legacy_projection().push();
	legacy_matrices_pushed = true;
}

void Renderer::apply_legacy_matrices(const State& state)
{
	if(dirty&DIRTY_LEGACY_PROJECTION)
	{
		// Without a camera this is the identity.
		MatrixStack::legacy_projection().set_top(projection_of(state.camera));
		dirty &= ~DIRTY_LEGACY_PROJECTION;
	}
	if(dirty&DIRTY_LEGACY_MODELVIEW)
	{
		MatrixStack::legacy_modelview().set_top(state.eye_matrix);
		dirty &= ~DIRTY_LEGACY_MODELVIEW;
	}
}

} // namespace Vyn::GL
