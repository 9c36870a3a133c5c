#pragma once
// Builds expected comment-file bytes by hand, field by field, for the tests.

#include "platform/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace model {

struct CommentFileBytes {
    std::vector<std::uint8_t> b;

    CommentFileBytes& U16(std::uint16_t v)
    {
        platform::ByteWriter(b).U16LE(v);
        return *this;
    }
    CommentFileBytes& Text(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    CommentFileBytes& Zero()
    {
        b.push_back(0);
        return *this;
    }
    CommentFileBytes& Ff(std::size_t n)
    {
        b.insert(b.end(), n, 0xFF);
        return *this;
    }
    // Signature, flag word and its filler: 64 bytes.
    CommentFileBytes& Head(std::uint16_t flags)
    {
        return Text("Ladix Standard Project Comment File").Zero().U16(flags).Ff(26);
    }
    // A section's count and its filler.
    CommentFileBytes& Count(std::uint16_t n) { return U16(n).Ff(14); }
};

} // namespace model
