/*
 * Reads the renderer's output into a plain RGBA buffer and writes such a buffer as a PNG. A failed
 * read gives an empty Pixels, which WritePng() turns down with a message, so callers can chain the
 * two and check only the last.
 */
#include "app/desktop/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

namespace desktop {

// Gives 0xRRGGBB without alpha: red 240, green 130, blue 20 is 0xF08214. Outside the picture it
// gives 0, the same as black.
std::uint32_t Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

Pixels ReadPixels(SDL_Renderer* renderer) {
    Pixels pixels;
    if (SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height) != 0) {
        return {};
    }
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    // ABGR8888 names the order within a 32-bit word; on a little-endian machine the bytes lie as
    // R, G, B, A, the order WritePng() expects.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.rgba.data(),
                             pixels.width * 4) != 0) {
        return {};
    }
    // The window is opaque whatever the renderer's alpha channel holds.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        pixels.rgba[i] = 255;
    }
    return pixels;
}

bool WritePng(const Pixels& pixels, const std::filesystem::path& file, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "nothing was drawn";
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"),
                                                              &std::fclose);
    if (out == nullptr) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // libpng reports errors by jumping back here. `out` was made before this point, so the file is
    // still closed on return; nothing with a destructor should be created between here and the end
    // of the writing, since the jump would skip it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + file.string();
        return false;
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
                 static_cast<png_uint_32>(pixels.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are packed without padding, so row y starts at y * width * 4.
        png_write_row(png, pixels.rgba.data() + static_cast<std::size_t>(y) * pixels.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace desktop
