#pragma once
// The general link library "dll/Serlo<series>1.so" loaded for Grafel: all
// nine exports are required, although Grafel never calls SetCommStatus.

#include "curve/GeneralLink.h"

#include <memory>
#include <string>

namespace curve {

// Null when the library cannot be loaded or lacks any of the nine exports.
std::unique_ptr<GeneralLink> BindGeneralLink(const std::string& absolutePath);

} // namespace curve
