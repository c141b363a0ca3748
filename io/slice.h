// A seekable window into a parent stream, with a position of its own.
#pragma once

#include <sigc++/trackable.h>
#include "io/seekable.h"

namespace Vyn::IO {

// Several slices may share one parent; each operation runs under the
// parent's lock and puts the parent back where this slice left it.
class Slice: public Seekable, public sigc::trackable
{
private:
	Seekable& parent;
	FileOffset start;
	FileOffset length;
	FileOffset position = 0;
	bool parent_moved = true;

public:
	// Throws std::invalid_argument "Slice" for a negative start or length.
	Slice(Seekable& parent, FileOffset start, FileOffset length);

	void set_block(bool) override;
	void set_inherit(bool) override;

	unsigned write(const char* data, unsigned size) override;
	unsigned read(char* data, unsigned size) override;
	unsigned put(char byte) override;
	int get() override;
	const Handle& get_handle(Mode) override;

	// Throws bad_seek with the target offset in the parent when it lies
	// outside the window; std::invalid_argument "Slice::seek" for an unknown type.
	FileOffset seek(FileOffset offset, SeekType type) override;
	FileOffset tell() const override { return position; }

private:
	void set_parent_moved() { parent_moved = true; }
	// Checks the mode, restores the parent's position when someone else moved
	// it and returns how many of size bytes the window still holds.
	unsigned prepare_op(unsigned size, Mode op);
};

} // namespace Vyn::IO
