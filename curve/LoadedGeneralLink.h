#pragma once
// The general link library "dll/Serlo<series>1.so" bound for Grafel: all
// nine exports are required, although Grafel never calls SetCommStatus.

#include "curve/GeneralLink.h"

#include <cstdint>
#include <memory>
#include <string>

namespace curve {

// Null when the library of the series cannot be loaded from rootFolder or
// lacks any of the nine exports.
std::unique_ptr<GeneralLink> BindGeneralLink(const std::string& rootFolder, std::uint16_t series);

} // namespace curve
