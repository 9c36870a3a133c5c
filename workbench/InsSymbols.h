#pragma once
// The ladder symbols of the instruction find and replace dialogs, and the
// instruction texts a symbol and a typed text stand for: a contact symbol
// tries its load, series and parallel forms, the coil its output, the box
// the text itself and the text run on after each normal contact.

#include <string>
#include <vector>

namespace model {
class InsSys;
}

namespace workbench {

class InsSymbols {
public:
    static constexpr int kCount = 7;
    static constexpr int kNone = 0;
    static constexpr int kContact = 1;
    static constexpr int kBreakContact = 2;
    static constexpr int kCoil = 3;
    static constexpr int kBox = 4;
    static constexpr int kRisingContact = 5;
    static constexpr int kFallingContact = 6;
    // At most this many candidates come of one symbol.
    static constexpr int kMaxCandidates = 4;

    // The list entry of a symbol (GBK); a symbol outside 0..6 is a
    // programming error (std::out_of_range).
    static const char* Text(int symbol);
    // The instruction texts to try for the symbol and the typed text, in
    // the order they are tried.
    static std::vector<std::string> Candidates(const model::InsSys& sys, int symbol, const std::string& text);
};

} // namespace workbench
