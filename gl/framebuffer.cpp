/*
 * Keeps a framebuffer's attachment points as a list of entries, each entry's index being one bit
 * in a mask of pending changes. Attach and detach edit an entry and push it to the GL at once with
 * direct state access or while bound; otherwise the bit waits in dirty until bind applies it.
 * Every push also rebuilds the draw and read buffers from the first four colour points. The size
 * follows the first entry with an image, and a viewport that covered the old whole size is widened
 * with it. The current framebuffer is kept in the Bindable record, with the system framebuffer
 * standing in when that record is empty.
 */
#include "gl/framebuffer.h"

#include <algorithm>
#include <stdexcept>

#include "gl/binding_guard.h"
#include "gl/extension_requirement.h"
#include "gl/extensions.h"
#include "gl/framebuffer_incomplete.h"
#include "gl/invalid_operation.h"
#include "gl/renderbuffer.h"
#include "gl/texture_2d.h"
#include "gl/texture_3d.h"
#include "gl/texture_cube.h"

namespace Vyn::GL {

namespace {

// Each entry has a bit in the masks of pending changes.
constexpr unsigned max_attachments = 32;

// The size of a mipmap level in one direction.
unsigned level_size(unsigned size, unsigned level)
{
	// Halves the size once per level but never goes below 1, e.g. 100 at level 3 gives 12, at
	// level 7 gives 1; levels of 32 or more give 1 directly, since shifting a 32-bit unsigned by
	// its width or more is undefined.
	return level < 32 ? std::max(size >> level, 1u) : 1u;
}

bool is_draw_buffer(FramebufferAttachment attachment)
{
	// The four colour enums are consecutive, so a range test suffices; depth and any other point
	// never become draw buffers.
	return attachment >= COLOR_ATTACHMENT0 && attachment <= COLOR_ATTACHMENT3;
}

} // namespace

// type starts at 0 and the union at null, so a new entry reads as detached until set.
Framebuffer::Attachment::Attachment(FramebufferAttachment attachment_):
	attachment(attachment_),
	renderbuffer(nullptr)
{ }

void Framebuffer::Attachment::set(Renderbuffer& renderbuffer_)
{
	// A renderbuffer has no mipmap level or layer, so both are zeroed rather than left from an
	// earlier texture.
	type = GL_RENDERBUFFER;
	renderbuffer = &renderbuffer_;
	level = 0;
	layer = 0;
}

void Framebuffer::Attachment::set(Texture& texture_, unsigned level_, unsigned layer_)
{
	// The texture's target picks the cast that apply_attachment and check_size later make on the
	// union.
	type = texture_.get_target();
	texture = &texture_;
	level = level_;
	layer = layer_;
}

void Framebuffer::Attachment::clear()
{
	// type 0 makes apply_attachment detach the point and check_size skip the entry; the entry
	// itself stays in the list.
	type = 0;
	renderbuffer = nullptr;
	level = 0;
	layer = 0;
}

Framebuffer::Framebuffer(unsigned id_):
	id(id_)
{
	if(id)
		throw std::invalid_argument("System framebuffer must have id 0");
	int values[4];
	// The size is taken from the GL viewport at construction, so the view starts out equal to the
	// whole size.
	glGetIntegerv(GL_VIEWPORT, values);
	view = { values[0], values[1], static_cast<unsigned>(values[2]), static_cast<unsigned>(values[3]) };
	width = view.width;
	height = view.height;
}

Framebuffer::Framebuffer()
{
	// Being static, the requirement is checked only on the first construction. With direct state
	// access the object is created at once; glGenFramebuffers only reserves the name until the
	// first bind.
	static ExtensionRequirement framebuffers(EXT_framebuffer_object);
	if(ARB_direct_state_access)
		glCreateFramebuffers(1, &id);
	else
		glGenFramebuffers(1, &id);
}

Framebuffer::~Framebuffer()
{
	if(id)
		glDeleteFramebuffers(1, &id);
	// The system framebuffer ends with the process; no record should point to it.
	else if(is_current())
		set_current(nullptr);
}

Framebuffer& Framebuffer::system()
{
	static Framebuffer system_framebuffer(0u);
	return system_framebuffer;
}

const Framebuffer* Framebuffer::current()
{
	// Fills the empty record lazily, which is why callers never get null.
	if(!Bindable<Framebuffer>::current())
		set_current(&system());
	return Bindable<Framebuffer>::current();
}

void Framebuffer::bind() const
{
	// Pending bits cannot exist here: while this framebuffer is current, update_attachment pushes
	// changes at once instead of storing them.
	if(current() == this)
		return;
	// The record is set before the pending bits are applied, so update_attachment sees this
	// framebuffer as current and pushes them instead of storing them again.
	set_current(this);
	glBindFramebuffer(GL_FRAMEBUFFER, id);
	if(dirty)
	{
		update_attachment(dirty);
		dirty = 0;
	}
	// A size of zero means nothing has been attached yet, and the viewport is then left as it is.
	if(width && height)
		apply_viewport();
}

void Framebuffer::unbind()
{
	system().bind();
}

void Framebuffer::attach(FramebufferAttachment attachment, Renderbuffer& renderbuffer)
{
	// Looked up before changing anything, so the system framebuffer throws with its entries
	// untouched.
	const unsigned index = find_attachment(attachment, "Framebuffer::attach");
	attachments[index].set(renderbuffer);
	attachment_changed(index);
}

void Framebuffer::attach(FramebufferAttachment attachment, Texture2D& texture, unsigned level)
{
	const unsigned index = find_attachment(attachment, "Framebuffer::attach");
	attachments[index].set(texture, level, 0);
	attachment_changed(index);
}

void Framebuffer::attach(FramebufferAttachment attachment, Texture3D& texture, unsigned layer, unsigned level)
{
	const unsigned index = find_attachment(attachment, "Framebuffer::attach");
	attachments[index].set(texture, level, layer);
	attachment_changed(index);
}

void Framebuffer::attach(FramebufferAttachment attachment, TextureCube& texture, TextureCubeFace face, unsigned level)
{
	// The face becomes the layer index, which apply_attachment turns back into a face target or
	// passes as a layer.
	const unsigned layer = TextureCube::get_face_index(face);
	const unsigned index = find_attachment(attachment, "Framebuffer::attach");
	attachments[index].set(texture, level, layer);
	attachment_changed(index);
}

void Framebuffer::detach(FramebufferAttachment attachment)
{
	const unsigned index = find_attachment(attachment, "Framebuffer::detach");
	attachments[index].clear();
	attachment_changed(index);
}

unsigned Framebuffer::find_attachment(FramebufferAttachment attachment, const char* operation)
{
	// The system framebuffer's points belong to the window and cannot be changed.
	if(!id)
		throw invalid_operation(operation);
	// An existing point is found first, so re-attaching to a known point never runs into the
	// limit.
	for(unsigned i = 0; i < attachments.size(); ++i)
		if(attachments[i].attachment == attachment)
			return i;
	// The entry's index must fit in a bit of the mask, so a 33rd distinct point throws.
	if(attachments.size() == max_attachments)
		throw invalid_operation(operation);
	attachments.emplace_back(attachment);
	return attachments.size() - 1;
}

void Framebuffer::attachment_changed(unsigned index)
{
	// A one-bit mask for the changed entry; check_size runs afterwards so that the size follows
	// the new image.
	update_attachment(1u << index);
	check_size();
}

void Framebuffer::update_attachment(unsigned mask) const
{
	// Without direct state access the GL calls act on whatever is bound, so the bits are kept for
	// this framebuffer's next bind.
	if(!ARB_direct_state_access && current() != this)
	{
		dirty |= mask;
		return;
	}

	// Draw buffers are gathered from every entry, not only the changed ones, in entry order:
	// attaching COLOR_ATTACHMENT1 and then COLOR_ATTACHMENT0 gives the list {1, 0} and read buffer
	// 1.
	std::vector<unsigned> draw_buffers;
	for(unsigned i = 0; i < attachments.size(); ++i)
	{
		const Attachment& entry = attachments[i];
		if(mask & (1u << i))
			apply_attachment(entry);
		if(is_draw_buffer(entry.attachment))
			draw_buffers.push_back(entry.attachment);
	}
	set_draw_buffers(draw_buffers);
}

void Framebuffer::apply_attachment(const Attachment& entry) const
{
	const bool dsa = static_cast<bool>(ARB_direct_state_access);
	const unsigned point = entry.attachment;
	switch(entry.type)
	{
	case GL_RENDERBUFFER:
		if(dsa)
			glNamedFramebufferRenderbuffer(id, point, GL_RENDERBUFFER, entry.renderbuffer->get_id());
		else
			glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, entry.renderbuffer->get_id());
		break;
	case GL_TEXTURE_2D:
		// allocate is called for the attached level before the texture's image is attached.
		static_cast<Texture2D*>(entry.texture)->allocate(entry.level);
		if(dsa)
			glNamedFramebufferTexture(id, point, entry.texture->get_id(), entry.level);
		else
			glFramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, entry.texture->get_id(), entry.level);
		break;
	case GL_TEXTURE_3D:
	case GL_TEXTURE_2D_ARRAY:
		// 2-D array textures take the Texture3D path too, since the header lets attach accept them
		// through Texture3D.
		static_cast<Texture3D*>(entry.texture)->allocate(entry.level);
		if(dsa)
			glNamedFramebufferTextureLayer(id, point, entry.texture->get_id(), entry.level, entry.layer);
		else if(entry.type == GL_TEXTURE_2D_ARRAY)
			glFramebufferTextureLayer(GL_FRAMEBUFFER, point, entry.texture->get_id(), entry.level, entry.layer);
		else
			glFramebufferTexture3D(GL_FRAMEBUFFER, point, GL_TEXTURE_3D, entry.texture->get_id(), entry.level, entry.layer);
		break;
	case GL_TEXTURE_CUBE_MAP:
		static_cast<TextureCube*>(entry.texture)->allocate(entry.level);
		// With direct state access the layer serves as the face index of the cube; otherwise it is
		// turned back into the face's own target.
		if(dsa)
			glNamedFramebufferTextureLayer(id, point, entry.texture->get_id(), entry.level, entry.layer);
		else
			glFramebufferTexture2D(GL_FRAMEBUFFER, point, TextureCube::enumerate_faces(entry.layer), entry.texture->get_id(), entry.level);
		break;
	default:
		// GL refuses a detach naming no target.
		if(dsa)
			glNamedFramebufferRenderbuffer(id, point, GL_RENDERBUFFER, 0);
		else
			glFramebufferRenderbuffer(GL_FRAMEBUFFER, point, GL_RENDERBUFFER, 0);
		break;
	}
}

void Framebuffer::set_draw_buffers(const std::vector<unsigned>& draw_buffers) const
{
	// More than one draw buffer needs ARB_draw_buffers; being static, this is checked only the
	// first time.
	if(draw_buffers.size() >= 2)
	{
		static ExtensionRequirement several_draw_buffers(ARB_draw_buffers);
	}
	// The read buffer is the first colour point in entry order, or GL_NONE for, say, a depth-only
	// framebuffer.
	const unsigned read_buffer = draw_buffers.empty() ? GL_NONE : draw_buffers.front();
	if(ARB_direct_state_access)
	{
		glNamedFramebufferDrawBuffers(id, draw_buffers.size(), draw_buffers.data());
		glNamedFramebufferReadBuffer(id, read_buffer);
		return;
	}
	// This framebuffer is bound for both drawing and reading here.
	if(ARB_draw_buffers)
		glDrawBuffers(draw_buffers.size(), draw_buffers.data());
	else if(VYN_buffer_control)
		glDrawBuffer(read_buffer);
	// The read buffer is set only with VYN_buffer_control, just as the single draw buffer is when
	// ARB_draw_buffers is missing.
	if(VYN_buffer_control)
		glReadBuffer(read_buffer);
}

void Framebuffer::check_size()
{
	// Measured against the old size before it changes: a fresh object has view and size both 0×0,
	// so its first 512×256 attachment also gives a 512×256 viewport, while a view such as {10, 10,
	// 100, 100} stays.
	const bool full_viewport = view == Viewport{ 0, 0, width, height };
	const auto attached = std::find_if(attachments.begin(), attachments.end(),
		[](const Attachment& entry){ return entry.type != 0; });
	if(attached != attachments.end())
	{
		// The first entry with an image in list order decides the size, e.g. a 256×128 texture at
		// level 2 gives 64×32; when no entry has an image, the size stays as it was.
		const unsigned level = attached->level;
		switch(attached->type)
		{
		case GL_RENDERBUFFER:
			width = attached->renderbuffer->get_width();
			height = attached->renderbuffer->get_height();
			break;
		case GL_TEXTURE_2D:
			width = level_size(static_cast<const Texture2D*>(attached->texture)->get_width(), level);
			height = level_size(static_cast<const Texture2D*>(attached->texture)->get_height(), level);
			break;
		case GL_TEXTURE_3D:
		case GL_TEXTURE_2D_ARRAY:
			width = level_size(static_cast<const Texture3D*>(attached->texture)->get_width(), level);
			height = level_size(static_cast<const Texture3D*>(attached->texture)->get_height(), level);
			break;
		case GL_TEXTURE_CUBE_MAP:
			width = height = level_size(static_cast<const TextureCube*>(attached->texture)->get_size(), level);
			break;
		}
	}
	if(full_viewport)
		viewport(0, 0, width, height);
}

void Framebuffer::viewport(int left, int bottom, unsigned width_, unsigned height_)
{
	view = { left, bottom, width_, height_ };
	// The view is always stored; when not current, it reaches the GL at the next bind.
	if(current() == this)
		apply_viewport();
}

void Framebuffer::reset_viewport()
{
	viewport(0, 0, width, height);
}

void Framebuffer::apply_viewport() const
{
	glViewport(view.left, view.bottom, view.width, view.height);
}

void Framebuffer::clear(unsigned mask)
{
	// Bound for the call because glClear acts on the bound framebuffer.
	BindingGuard<Framebuffer> bound(this);
	glClear(mask);
}

FramebufferStatus Framebuffer::check_status() const
{
	// Direct state access checks the named object with no binding.
	if(ARB_direct_state_access)
		return static_cast<FramebufferStatus>(glCheckNamedFramebufferStatus(id, GL_FRAMEBUFFER));
	BindingGuard<Framebuffer> bound(this);
	return static_cast<FramebufferStatus>(glCheckFramebufferStatus(GL_FRAMEBUFFER));
}

void Framebuffer::require_complete() const
{
	const FramebufferStatus status = check_status();
	if(status != FRAMEBUFFER_COMPLETE)
		throw framebuffer_incomplete(status);
}

void Framebuffer::blit_from(const Framebuffer& source, int src_x0, int src_y0, int src_x1, int src_y1,
	int dst_x0, int dst_y0, int dst_x1, int dst_y1, unsigned mask, bool linear)
{
	static ExtensionRequirement blit(EXT_framebuffer_blit);
	const unsigned filter = linear ? GL_LINEAR : GL_NEAREST;
	// Direct state access names both framebuffers, so no binding changes.
	if(ARB_direct_state_access)
	{
		glBlitNamedFramebuffer(source.id, id, src_x0, src_y0, src_x1, src_y1, dst_x0, dst_y0, dst_x1, dst_y1, mask, filter);
		return;
	}

	// Never null, so it can be rebound at the end.
	const Framebuffer* previous = current();
	const Framebuffer* read_bound = previous;
	// Mirrors bind(): the record is set before the pending bits are applied, though the viewport
	// is not touched.
	if(previous != this)
	{
		// Bound for reading too, so that pending read buffers land on this one.
		set_current(this);
		glBindFramebuffer(GL_FRAMEBUFFER, id);
		read_bound = this;
		if(dirty)
		{
			update_attachment(dirty);
			dirty = 0;
		}
	}
	// Only the read binding moves to the source; when the source is already bound for both, it is
	// left as it is.
	if(&source != read_bound)
		glBindFramebuffer(GL_READ_FRAMEBUFFER, source.id);
	glBlitFramebuffer(src_x0, src_y0, src_x1, src_y1, dst_x0, dst_y0, dst_x1, dst_y1, mask, filter);
	// Binding the previous framebuffer to GL_FRAMEBUFFER resets both draw and read, which also
	// undoes the read binding of the source.
	set_current(previous);
	glBindFramebuffer(GL_FRAMEBUFFER, previous->id);
}

void Framebuffer::blit_from(const Framebuffer& source, int x, int y, unsigned width_, unsigned height_,
	int to_x, int to_y, unsigned mask)
{
	// E.g. x 10 and width 100 give right 110; the destination has the same extent, so with
	// GL_NEAREST nothing is scaled.
	const int right = x + static_cast<int>(width_);
	const int top = y + static_cast<int>(height_);
	blit_from(source, x, y, right, top, to_x, to_y, to_x + static_cast<int>(width_), to_y + static_cast<int>(height_), mask, false);
}

void Framebuffer::blit_from(const Framebuffer& source, unsigned mask, bool linear)
{
	// Sizes come from each framebuffer's first attached image, or from the viewport at
	// construction for the system one.
	blit_from(source, 0, 0, source.width, source.height, 0, 0, width, height, mask, linear);
}

} // namespace Vyn::GL
