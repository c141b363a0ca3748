// Small item classes with the member kinds of the engine's resources, and a collection of them.
#pragma once

#include <string>

#include "datafile/collection.h"
#include "datafile/load_value.h"
#include "datafile/object_loader.h"

namespace Vyn::DataFile::Testing {

// Counts live instances, so that tests see deleted half-loaded items.
struct Counted
{
	static inline int live = 0;

	Counted() { ++live; }
	Counted(const Counted&) { ++live; }
	virtual ~Counted() { --live; }
};

struct Texture: Counted
{
};

struct Texture2D: Texture
{
	std::string source;

	class Loader: public CollectionObjectLoader<Texture2D>
	{
	public:
		explicit Loader(Texture2D& texture): CollectionObjectLoader<Texture2D>(texture) { init(); }
		Loader(Texture2D& texture, Collection& collection): CollectionObjectLoader<Texture2D>(texture, collection) { init(); }

	private:
		void init() { add("source", &Texture2D::source); }
	};
};

struct Texture3D: Texture
{
	unsigned depth = 0;

	class Loader: public CollectionObjectLoader<Texture3D>
	{
	public:
		Loader(Texture3D& texture, Collection& collection): CollectionObjectLoader<Texture3D>(texture, collection)
		{
			add("depth", &Texture3D::depth);
		}
	};
};

struct Texture2DArray: Texture3D
{
	unsigned layers = 0;

	class Loader: public CollectionObjectLoader<Texture2DArray>
	{
	public:
		Loader(Texture2DArray& texture, Collection& collection): CollectionObjectLoader<Texture2DArray>(texture, collection)
		{
			add("layers", &Texture2DArray::layers);
		}
	};
};

// Loaded without a collection.
struct Armature: Counted
{
	unsigned links = 0;

	class Loader: public ObjectLoader<Armature>
	{
	public:
		explicit Loader(Armature& armature): ObjectLoader<Armature>(armature)
		{
			add("links", &Armature::links);
		}
	};
};

// Names another item, like an animation naming its armature.
struct Animation: Counted
{
	const Armature* armature = nullptr;
	bool looping = false;

	class Loader: public CollectionObjectLoader<Animation>
	{
	public:
		explicit Loader(Animation& animation): CollectionObjectLoader<Animation>(animation) { init(); }
		Loader(Animation& animation, Collection& collection): CollectionObjectLoader<Animation>(animation, collection) { init(); }

	private:
		void init()
		{
			add("armature", &Animation::armature);
			add("looping", &Animation::looping);
		}
	};
};

// Names an item of its own kind, so that files can refer to each other.
struct Technique: Counted
{
	const Technique* base = nullptr;

	class Loader: public CollectionObjectLoader<Technique>
	{
	public:
		Loader(Technique& technique, Collection& collection): CollectionObjectLoader<Technique>(technique, collection)
		{
			add("inherit", &Technique::base);
		}
	};
};

} // namespace Vyn::DataFile::Testing
