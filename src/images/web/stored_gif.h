#pragma once
// GIF files where there is no giflib (the WebAssembly builds): every pixel is one code of nine bits, and
// a clear code comes before the decoder's code table could grow a bit wider, so nothing is compressed and
// every reader shows the frames giflib's encoder would have made. The files are larger.

#include <string>

#include "images/gif_encoder.h"

namespace chidon::images::web {

// A GIF's start: the header, the logical screen with its global colour table, and the loop forever.
std::string storedGifStart(int width, int height, const GifColours& colours);

// One frame: its control extension (left in place, its delay and transparent index), its image
// descriptor and local colour table, and its pixels as stored codes.
std::string storedGifFrame(const GifFrame& frame);

// The last byte of a GIF.
inline constexpr char kGifTrailer = 0x3B;

}  // namespace chidon::images::web
