// The size limit that every decoded or copied pixel buffer is checked against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vyn::Graphics::Detail {

// A 16384 × 16384 RGBA picture, the largest texture OpenGL implementations take.
constexpr std::uint64_t max_image_bytes = std::uint64_t(1)<<30;

// stride × height in bytes; throws bad_image_data "image too large" when the
// stride or the product exceeds max_image_bytes.
std::size_t checked_image_size(std::uint64_t stride, std::uint64_t height);

// An uninitialised pixel buffer of the given size.
std::unique_ptr<unsigned char[]> allocate_pixels(std::size_t size);

} // namespace Vyn::Graphics::Detail
