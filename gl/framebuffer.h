// An OpenGL framebuffer object, or the window's own framebuffer, with the
// images attached to it, its size and its viewport.
#pragma once

#include <vector>

#include "core/non_copyable.h"
#include "gl/bindable.h"
#include "gl/framebuffer_attachment.h"
#include "gl/framebuffer_status.h"
#include "gl/texture_cube_face.h"

namespace Vyn::GL {

class Renderbuffer;
class Texture;
class Texture2D;
class Texture3D;
class TextureCube;

/* Attachment changes are recorded here and reach the GL at once with direct
state access or while the framebuffer is bound, otherwise at its next bind.
Binding sets the viewport too. Attached textures and render buffers are
borrowed: they must outlive every later bind of the framebuffer.

One framebuffer is current for the whole program; before any bind that is the
system framebuffer. */
class Framebuffer: public Bindable<Framebuffer>, private NonCopyable
{
public:
	struct Attachment
	{
		FramebufferAttachment attachment;
		// 0 when nothing is attached, GL_RENDERBUFFER, or the texture's target.
		unsigned type = 0;
		union
		{
			Renderbuffer* renderbuffer;
			Texture* texture;
		};
		unsigned level = 0;
		// Layer of a 3-D or array texture, face index of a cube map.
		unsigned layer = 0;

		explicit Attachment(FramebufferAttachment attachment);
		void set(Renderbuffer& renderbuffer);
		void set(Texture& texture, unsigned level, unsigned layer);
		void clear();
	};

	struct Viewport
	{
		int left = 0;
		int bottom = 0;
		unsigned width = 0;
		unsigned height = 0;

		bool operator==(const Viewport&) const = default;
	};

private:
	unsigned id = 0;
	std::vector<Attachment> attachments;
	unsigned width = 0;
	unsigned height = 0;
	Viewport view;
	// Bit i: entry i changed and waits for the next bind.
	mutable unsigned dirty = 0;

	// The system framebuffer, which must have the name 0 (else
	// std::invalid_argument "System framebuffer must have id 0"); its size is
	// the GL viewport at that moment.
	explicit Framebuffer(unsigned id);

public:
	// Requires GL_EXT_framebuffer_object (unsupported_extension); no attachments.
	Framebuffer();
	// Deletes the name; when current, the system framebuffer is bound.
	~Framebuffer();

	// Built at first use, kept until the process ends.
	static Framebuffer& system();
	// Never null: the system framebuffer when nothing has been bound.
	static const Framebuffer* current();

	// Binds for drawing and reading, applies pending attachments and sets the
	// viewport when the size is known; nothing when current already.
	void bind() const;
	// Binds the system framebuffer.
	static void unbind();

	/* Attach an image, or detach what is at the point. The system framebuffer
	throws invalid_operation "Framebuffer::attach" ("Framebuffer::detach"), and
	so does a 33rd attachment point. The size becomes that of the first
	attached image; a viewport covering the whole old size follows it. */
	void attach(FramebufferAttachment attachment, Renderbuffer& renderbuffer);
	void attach(FramebufferAttachment attachment, Texture2D& texture, unsigned level);
	// Also takes a Texture2DArray.
	void attach(FramebufferAttachment attachment, Texture3D& texture, unsigned layer, unsigned level);
	void attach(FramebufferAttachment attachment, TextureCube& texture, TextureCubeFace face, unsigned level);
	void detach(FramebufferAttachment attachment);

	// Stores the viewport, and sets it in the GL when current.
	void viewport(int left, int bottom, unsigned width, unsigned height);
	// The viewport covering the whole size.
	void reset_viewport();

	// glClear with GL buffer bits on this framebuffer, bound for the call.
	void clear(unsigned mask);

	// glCheckFramebufferStatus, binding this framebuffer for the call.
	FramebufferStatus check_status() const;
	// Throws framebuffer_incomplete unless the status is complete.
	void require_complete() const;

	/* Copy a rectangle of the source into this framebuffer; all require
	GL_EXT_framebuffer_blit. The first scales with GL_LINEAR or GL_NEAREST; the
	second copies width by height unscaled; the third scales the source's whole
	size onto this one's. Bindings are as before afterwards. */
	void blit_from(const Framebuffer& source, int src_x0, int src_y0, int src_x1, int src_y1,
		int dst_x0, int dst_y0, int dst_x1, int dst_y1, unsigned mask, bool linear);
	void blit_from(const Framebuffer& source, int x, int y, unsigned width, unsigned height,
		int to_x, int to_y, unsigned mask);
	void blit_from(const Framebuffer& source, unsigned mask, bool linear);

	unsigned get_id() const { return id; }
	unsigned get_width() const { return width; }
	unsigned get_height() const { return height; }
	const Viewport& get_viewport() const { return view; }

private:
	// The index of the point's entry, appended when new.
	unsigned find_attachment(FramebufferAttachment attachment, const char* operation);
	void attachment_changed(unsigned index);
	void update_attachment(unsigned mask) const;
	void apply_attachment(const Attachment& entry) const;
	void set_draw_buffers(const std::vector<unsigned>& draw_buffers) const;
	void check_size();
	void apply_viewport() const;
};

} // namespace Vyn::GL
