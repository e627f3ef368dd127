#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace desktop {

/// The pixels of a picture, 8-bit red, green, blue, alpha, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The colour at a pixel as 0xRRGGBB; 0 outside the picture.
    std::uint32_t At(int x, int y) const;
};

/// Reads what the renderer has drawn so far.
Pixels ReadPixels(SDL_Renderer* renderer);

/// Writes a PNG; false (with the reason on `error`) when the file cannot be written.
bool WritePng(const Pixels& pixels, const std::filesystem::path& file, std::string& error);

}  // namespace desktop
