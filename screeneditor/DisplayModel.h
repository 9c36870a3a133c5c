#pragma once
// The project's display (panel) model as the screen store keeps it, decoded
// from its display record: canvas size in pixels, scale, spacing, download
// range and the panel's keys with the project's key-style table.

#include <array>
#include <cstdint>
#include <string>

namespace vyra {

struct DisplayModel {
    static constexpr int kMaxKeys = 40;

    std::string name;
    int canvasWidth = 432; // resolution in dots x scale, truncated
    int canvasHeight = 144;
    float scale = 2.25f; // 2.25 for pixel-ratio index 0, 1.0 for index 1
    int spacing = 4;     // minimum spacing in dots
    int downloadStart = 0;
    int downloadEnd = 0;
    int downloadSize = 0; // end - start + 1
    int keyCount = 0;
    std::array<std::string, kMaxKeys> keyNames;
    std::array<int, kMaxKeys> keyStyles{};         // the key-style table, saved in the project
    std::array<std::uint8_t, kMaxKeys> keyFlags{}; // 1 system key
};

} // namespace vyra
