#pragma once
// Fresh memory is mapped page by page on first touch, and on a virtual
// machine each such fault can cost tens of microseconds: the tables a
// 16000-step program fills (megabytes) would take longer to map than to
// fill. Prefaulting maps a whole range in one call instead.

#include <cstddef>

namespace platform {

// Maps every whole page of [data, data + bytes) for writing now. Only a
// hint: false when the system cannot do it, and the memory then maps as it
// is touched, as before.
bool PrefaultForWriting(void* data, std::size_t bytes);

} // namespace platform
