// The loader of object instances, apart since it reads transforms.
#pragma once

#include "datafile/object_loader.h"
#include "gl/object_instance.h"

namespace Vyn::GL {

// "transform" replaces the whole placement.
class ObjectInstance::Loader: public DataFile::ObjectLoader<ObjectInstance>
{
public:
	explicit Loader(ObjectInstance& instance);

private:
	void transform();
};

} // namespace Vyn::GL
