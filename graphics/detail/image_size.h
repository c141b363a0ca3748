// The size limit that every decoded or copied pixel buffer is checked against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vyn::Graphics::Detail {

// An 8192 × 8192 RGBA picture: larger than any texture this engine loads,
// small enough that a forged header cannot exhaust memory.
constexpr std::uint64_t max_image_bytes = std::uint64_t(1)<<28;

// stride × height in bytes; throws bad_image_data "image too large" when the
// stride or the product exceeds max_image_bytes.
std::size_t checked_image_size(std::uint64_t stride, std::uint64_t height);

// An uninitialised pixel buffer of the given size.
std::unique_ptr<unsigned char[]> allocate_pixels(std::size_t size);

} // namespace Vyn::Graphics::Detail
