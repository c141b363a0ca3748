// Uniform values written into block images: only their own bytes, spread by
// the member's strides, never past the end of the image.
#include "gl/uniform_array.h"

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace GL = Vyn::GL;

// Fill byte for the images; any byte still holding it after a store was not written.
constexpr unsigned char untouched = 0xAA;

// A block image of untouched bytes.
struct Image
{
	std::vector<unsigned char> bytes;

	explicit Image(std::size_t size): bytes(size, untouched) { }

	// The value stored at offset, as the member describes it.
	void store(const GL::Uniform& value, const GL::Program::UniformInfo& member, std::size_t offset)
	{
		// The value gets a pointer at offset and only the bytes from there to the end of the
		// image; offset must not exceed the size, since the subtraction is unsigned, and an offset
		// equal to the size leaves zero bytes.
		value.store(member, reinterpret_cast<char*>(bytes.data())+offset, bytes.size()-offset);
	}

	// Expected contents: floats or ints written at offset.
	template<typename T>
	void put(std::size_t offset, std::initializer_list<T> values)
	{
		// Copies each value's bytes in turn without checking bounds, so the caller keeps offset
		// plus the values inside the image.
		for(T value: values)
		{
			std::memcpy(bytes.data()+offset, &value, sizeof(T));
			offset += sizeof(T);
		}
	}
};

// Only the strides are set; the non-array, non-matrix cases pass 0 for both.
GL::Program::UniformInfo member(unsigned array_stride, unsigned matrix_stride)
{
	GL::Program::UniformInfo info;
	info.array_stride = array_stride;
	info.matrix_stride = matrix_stride;
	return info;
}

const float floats[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
	17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 };
// Six alternating-sign ints cover an ivec4 and three scalar elements.
const int ints[] = { -1, 2, -3, 4, -5, 6 };

struct StoreCase
{
	const char* name;
	std::shared_ptr<GL::Uniform> value;
	GL::Program::UniformInfo member;
	std::size_t image_size;
	std::size_t offset;
	// The image after the store, from an untouched one.
	void (*expect)(Image&);
};

class StoreTest: public testing::TestWithParam<StoreCase> { };

TEST_P(StoreTest, WritesOnlyTheValuesBytes)
{
	const StoreCase& c = GetParam();
	Image image(c.image_size);
	image.store(*c.value, c.member, c.offset);
	Image expected(c.image_size);
	c.expect(expected);
	// Whole images are compared, so a stray write anywhere, even in the padding between strided
	// elements, fails the case.
	EXPECT_EQ(image.bytes, expected.bytes);
}

using Vec3 = GL::UniformVector<float, 3>;
using Vec4 = GL::UniformVector<float, 4>;
using Mat3 = GL::UniformMatrix<float, 3, 3>;
using Mat4 = GL::UniformMatrix<float, 4, 4>;

// Worked strides: Matrix2Stride16 puts column 0 (1, 2) at byte 0 and column 1 (3, 4) at 16,
// leaving bytes 8 to 15 untouched; the clipped cases keep what fits before the end, so 24 - 16 = 8
// bytes hold 1 and 2, and a 40-byte image holds ten floats of a three-element vec4 array, or of a
// mat4 whose third column is cut after 9 and 10.
const StoreCase store_cases[] = {
	{ "IntScalar", std::make_shared<GL::UniformScalar<int>>(-7), member(0, 0), 12, 4,
		[](Image& i) { i.put(4, { -7 }); } },
	{ "FloatScalar", std::make_shared<GL::UniformScalar<float>>(0.5f), member(0, 0), 8, 0,
		[](Image& i) { i.put(0, { 0.5f }); } },
	{ "IntVector2", std::make_shared<GL::UniformVector<int, 2>>(ints), member(0, 0), 16, 8,
		[](Image& i) { i.put(8, { -1, 2 }); } },
	{ "Vector3AtOffset16", std::make_shared<Vec3>(floats), member(0, 0), 32, 16,
		[](Image& i) { i.put(16, { 1.f, 2.f, 3.f }); } },
	{ "IntVector4", std::make_shared<GL::UniformVector<int, 4>>(ints), member(0, 0), 16, 0,
		[](Image& i) { i.put(0, { -1, 2, -3, 4 }); } },
	{ "Matrix2Stride16", std::make_shared<GL::UniformMatrix<float, 2, 2>>(floats), member(0, 16), 32, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f }); i.put(16, { 3.f, 4.f }); } },
	{ "Matrix3KeepsFourthWords", std::make_shared<Mat3>(floats), member(0, 16), 48, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f, 3.f }); i.put(16, { 4.f, 5.f, 6.f }); i.put(32, { 7.f, 8.f, 9.f }); } },
	{ "Matrix4Stride16", std::make_shared<Mat4>(floats), member(0, 16), 64, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f, 13.f, 14.f, 15.f, 16.f }); } },
	{ "Vector4ArrayContiguous", std::make_shared<GL::UniformArray<Vec4>>(3, floats), member(16, 0), 48, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f }); } },
	{ "Vector3ArrayUses12BytesOfEachStride", std::make_shared<GL::UniformArray<Vec3>>(2, floats), member(16, 0), 32, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f, 3.f }); i.put(16, { 4.f, 5.f, 6.f }); } },
	{ "IntScalarArrayStride16", std::make_shared<GL::UniformArray<GL::UniformScalar<int>>>(3, ints), member(16, 0), 48, 0,
		[](Image& i) { i.put(0, { -1 }); i.put(16, { 2 }); i.put(32, { -3 }); } },
	{ "Matrix4ArrayWithBothStrides", std::make_shared<GL::UniformArray<Mat4>>(2, floats), member(80, 20), 160, 0,
		[](Image& i) {
			// Element e starts at e*80 and its column j at e*80+j*20, so each 16-byte column is
			// followed by 4 untouched bytes.
			for(unsigned e = 0; e<2; ++e)
				for(unsigned j = 0; j<4; ++j)
				{
					// Columns come from the source in order, 16 floats per element; e = 1, j = 2
					// reads floats 24 to 27, the values 25 to 28, and puts them at byte 120.
					const float* column = floats+e*16+j*4;
					i.put(e*80+j*20, { column[0], column[1], column[2], column[3] });
				}
		} },
	{ "EmptyArrayStoresNothing", std::make_shared<GL::UniformArray<Vec4>>(0, floats), member(16, 0), 16, 0,
		[](Image&) { } },
	// Values reaching past the end of the image are cut there.
	{ "LargerTypeClippedAtImageEnd", std::make_shared<Vec4>(floats), member(0, 0), 24, 16,
		[](Image& i) { i.put(16, { 1.f, 2.f }); } },
	{ "LongerArrayClippedAtImageEnd", std::make_shared<GL::UniformArray<Vec4>>(3, floats), member(16, 0), 40, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f }); } },
	{ "MatrixColumnsClippedAtImageEnd", std::make_shared<Mat4>(floats), member(0, 16), 40, 0,
		[](Image& i) { i.put(0, { 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f }); } },
	{ "MemberAtImageEndStoresNothing", std::make_shared<GL::UniformScalar<float>>(1.f), member(0, 0), 16, 16,
		[](Image&) { } },
};

// Each case appears in the test output under its name field.
INSTANTIATE_TEST_SUITE_P(Uniform, StoreTest, testing::ValuesIn(store_cases),
	[](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

TEST(UniformTest, CloneOfArrayOwnsItsData)
{
	std::vector<float> source(floats, floats+8);
	auto original = std::make_unique<GL::UniformArray<Vec4>>(2, source.data());
	// The source is zeroed after construction, so the later store shows that the array kept its
	// own copy of the values.
	source.assign(8, 0.f);
	std::unique_ptr<GL::Uniform> copy(original->clone());
	// The original is destroyed before the copy is used, so the copy cannot be reading storage
	// that belonged to it.
	original.reset();

	Image image(32);
	image.store(*copy, member(16, 0), 0);
	Image expected(32);
	expected.put(0, { 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f });
	EXPECT_EQ(image.bytes, expected.bytes);
	// clone keeps the dynamic type and returns a UniformArray of Vec4 through the base pointer.
	EXPECT_NE(dynamic_cast<GL::UniformArray<Vec4>*>(copy.get()), nullptr);
}

} // namespace
