#include "demoscene/action.h"

#include <gtest/gtest.h>
#include <type_traits>

#include "datafile/object_loader.h"

using namespace Vyn;
using namespace Vyn::DemoScene;

namespace {

// An action with the loader shape every action type has.
class Blink: public Action
{
public:
	int count = 0;

	void validate() const override { }

	class Loader: public DataFile::DerivedObjectLoader<Blink, Action::Loader>
	{
	public:
		Loader(Blink& blink, Demo& demo): DataFile::DerivedObjectLoader<Blink, Action::Loader>(blink, demo)
		{
			add("count", &Loader::count);
		}

		Demo& get_demo() const { return demo; }

	private:
		void count(int c) { get_object().count = c; }
	};
};

} // namespace

// The demo is only referred to by the action loaders, so this compiles without its definition.
static_assert(std::is_constructible_v<Blink::Loader, Blink&, Demo&>);
static_assert(std::is_same_v<decltype(std::declval<Blink::Loader&>().get_object()), Blink&>);
