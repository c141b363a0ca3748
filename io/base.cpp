// Defaults of the stream interface: byte and line reading, access checks, end of file.
#include "io/base.h"

namespace Vyn::IO {

Base::Synchronize::Synchronize(Base& s):
	stream(s)
{
	// The mutex is made on the first guard, not with the stream.
	if(!stream.mutex)
		stream.mutex = std::make_unique<Mutex>();
	stream.mutex->lock();
}

Base::Synchronize::~Synchronize()
{
	stream.mutex->unlock();
}

Base::~Base()
{
	signal_destroyed.emit();
}

unsigned Base::put(char byte)
{
	return write(&byte, 1);
}

bool Base::getline(std::string& line)
{
	line.clear();
	// After the end has been reached no further read is tried and the line stays empty.
	if(eof_flag)
		return false;

	while(true)
	{
		int byte = get();
		if(byte==-1 || byte=='\n')
			break;
		line += static_cast<char>(byte);
		// A read that hit the end returns the line gathered so far, even without a newline.
		if(eof_flag)
			return true;
	}

	return !eof_flag || !line.empty();
}

int Base::get()
{
	char byte;
	if(read(&byte, 1)==0)
		return -1;
	// The cast keeps a byte of 0xFF at 255, apart from -1.
	return static_cast<unsigned char>(byte);
}

void Base::set_eof()
{
	if(eof_flag)
		return;
	eof_flag = true;
	signal_eof_reached.emit();
}

} // namespace Vyn::IO
