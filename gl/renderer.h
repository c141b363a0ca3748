// The per-frame drawing context: a stack of states that reach the GL lazily, batch by batch.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "gl/matrix.h"
#include "gl/program_data.h"

namespace Vyn::GL {

class Batch;
class Camera;
class Clipping;
class FaceCulling;
class Lighting;
class Material;
class Mesh;
class Program;
class Renderable;
struct Tag;
class Texture;
class Texturing;

/* Renderables push a copy of the current state, set what they need, draw
batches and pop the state again; every push is paired with a pop.  Nothing a
state points to is owned.  GL calls wait for the next batch, which sends only
what changed since the last one: on the shader path as the standard uniforms
of get_standard_data, on the fixed-function path (no program, or one reading
the GL's built-in state) through the legacy matrix stacks, glMaterial and
glLight. */
class Renderer
{
public:
	struct State
	{
		const Camera* camera = nullptr;
		Matrix eye_matrix;
		const Texture* single_texture = nullptr;
		const Texturing* texture_set = nullptr;
		unsigned reserved_unit_base = 0;
		const Material* material = nullptr;
		const Lighting* lighting = nullptr;
		Matrix lighting_eye_matrix;
		const Clipping* clipping = nullptr;
		Matrix clipping_eye_matrix;
		const Program* program = nullptr;
		unsigned data_stack_depth = 0;
		const Mesh* mesh = nullptr;
		const FaceCulling* face_culling = nullptr;
		bool back_faces = false;
	};

	// What the next batch sends.
	enum DirtyFlags: std::uint8_t
	{
		DIRTY_LEGACY_MODELVIEW = 0x01,
		DIRTY_EYE_MATRIX = 0x02,
		DIRTY_LIGHTING = 0x04,
		DIRTY_CLIPPING = 0x08,
		DIRTY_SHADER_DATA = 0x10,
		DIRTY_MATERIAL = 0x20,
		DIRTY_STANDARD_DATA = 0x40,
		DIRTY_LEGACY_PROJECTION = 0x80
	};

private:
	// An entry of the shader data stack and the generation of its values when added or applied.
	struct ShaderData
	{
		const ProgramData* data;
		std::uint64_t generation;
	};

	const Camera* construction_camera;
	std::uint8_t dirty = 0;
	bool legacy_matrices_pushed = false;
	std::vector<State> states;
	ProgramData standard_data;
	/* The eye matrices, which change with nearly every batch, kept apart so
	that sending them does not send the rest of the standard data again. */
	ProgramData matrix_data;
	std::vector<ShaderData> data_stack;
	std::set<const Renderable*> excluded;

public:
	// The camera is applied again by end.
	explicit Renderer(const Camera* camera = nullptr);
	// Pops any states still pushed, then ends.
	~Renderer();
	Renderer(const Renderer&) = delete;
	Renderer& operator=(const Renderer&) = delete;

	void begin(const Camera* camera = nullptr);
	/* Back to one fresh state, releasing what the renderer bound and popping
	the legacy matrix stacks it pushed.  Throws invalid_operation
	"Renderer::end", changing nothing, while states are pushed. */
	void end();

	// The camera's projection and its view matrix as the eye matrix.
	void set_camera(const Camera& camera);
	void set_matrix(const Matrix& matrix);
	// The eye matrix times the matrix, which applies first.
	void transform(const Matrix& matrix);
	void set_texture(const Texture* texture);
	void set_texturing(const Texturing* textures);
	/* The highest texture unit not yet handed out in this state, for textures
	an effect binds itself; popping the state gives it back.  Throws
	std::out_of_range "Renderer::reserve_texture_unit" when none is left. */
	unsigned reserve_texture_unit();
	void set_material(const Material* material);
	// Lights are placed by the eye matrix current now.
	void set_lighting(const Lighting* lighting);
	// Clip planes are placed by the eye matrix current now.
	void set_clipping(const Clipping* clipping);
	// Null draws with the fixed-function pipeline.
	void set_shader_program(const Program* program, const ProgramData* data = nullptr);
	/* Applied after the standard data, in the order added; the same set added
	again at the same depth, its values unchanged, is not sent again. */
	void add_shader_data(const ProgramData& data);
	void set_mesh(const Mesh* mesh);
	void set_face_culling(const FaceCulling* culling);
	// Cull with the opposite winding, for passes that draw back faces.
	void set_back_faces(bool back);

	void push_state();
	// Throws stack_underflow "Renderer::pop_state", changing nothing, at the bottom state.
	void pop_state();

	void exclude(const Renderable& renderable);
	void include(const Renderable& renderable);
	// Nothing for an excluded renderable.
	void render(const Renderable& renderable, const Tag& tag);

	/* Sends the state, then draws.  On the shader path a singular eye
	matrix throws LinAl::not_invertible and nothing is drawn; errors of the
	state's objects pass through. */
	void draw(const Batch& batch);

	const State& get_state() const { return states.back(); }
	const Camera* get_camera() const { return states.back().camera; }
	const Matrix& get_matrix() const { return states.back().eye_matrix; }
	// Without the eye matrices, which get_matrix_data holds from the first draw on.
	const ProgramData& get_standard_data() const { return standard_data; }
	const ProgramData& get_matrix_data() const { return matrix_data; }
	std::uint8_t get_dirty() const { return dirty; }

private:
	void reset_projection();
	void update_lighting_data(const State& state);
	void update_clipping_data(const State& state);
	bool shader_data_changed() const;

	void apply_state();
	void apply_textures(const State& state);
	void apply_legacy_state(const State& state, bool& program_changed);
	void apply_shader_state(const State& state, bool& program_changed);
	void apply_shader_data(bool program_changed);
	void apply_mesh(const State& state, bool legacy);
	void apply_face_culling(const State& state);
	void apply_legacy_matrices(const State& state);
	void push_legacy_matrices();
	State fresh_state() const;
};

} // namespace Vyn::GL
