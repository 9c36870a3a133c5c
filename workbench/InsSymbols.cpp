/*
 * Turns a ladder symbol and a typed text into the instruction texts that a find or replace should
 * try. Candidates picks the instruction classes for the symbol, and ClassName looks up their names
 * in the loaded instruction system, so no mnemonic is fixed here.
 */
#include "workbench/InsSymbols.h"

#include "model/InsSys.h"
#include "workbench/EditTexts.h"

#include <array>
#include <stdexcept>

namespace workbench {

namespace {

namespace InsClass = model::inssys::InsClass;

// Gives an empty name when the system has no instruction of the class.
std::string ClassName(const model::InsSys& sys, std::uint16_t classCode)
{
    const std::uint16_t ins = sys.FindInsByClass(classCode);
    return ins == model::kNone ? std::string() : sys.GetInsName(ins);
}

// The load, series and parallel forms of one contact, each with a blank
// before the typed operands.
std::vector<std::string> ContactForms(const model::InsSys& sys, std::uint16_t loadClass,
                                      const std::string& text)
{
    std::vector<std::string> out;
    // The series and parallel codes lie 4 and 8 above the load code, so the class numbering must
    // keep that spacing. The casts give the list one element type, as the sums are int.
    for (const std::uint16_t c :
         {loadClass, static_cast<std::uint16_t>(loadClass + 4), static_cast<std::uint16_t>(loadClass + 8)})
        out.push_back(ClassName(sys, c) + " " + text);
    return out;
}

bool IsBlankOnly(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

const char* InsSymbols::Text(int symbol)
{
    // Entries stand in the order of the symbol constants, 0 to 6.
    static constexpr std::array<const char*, kCount> kTexts{
        "",
        edittexts::kSymContact,
        edittexts::kSymBreak,
        edittexts::kSymCoil,
        edittexts::kSymBox,
        edittexts::kSymRising,
        edittexts::kSymFalling,
    };
    // A negative symbol becomes a huge index, so at() throws for it too.
    return kTexts.at(static_cast<std::size_t>(symbol));
}

std::vector<std::string> InsSymbols::Candidates(const model::InsSys& sys, int symbol, const std::string& text)
{
    switch (symbol) {
    case kNone:
        return {text};
    case kContact:
        return ContactForms(sys, InsClass::kLoad, text);
    case kBreakContact:
        return ContactForms(sys, InsClass::kLoadInverse, text);
    case kCoil:
        return {ClassName(sys, InsClass::kCoil) + " " + text};
    case kBox:
        // A box of nothing would find every contact's name alone.
        if (IsBlankOnly(text))
            return {};
        // No blank is put between name and text: with a contact named LD, "> D0 D1" gives "LD> D0
        // D1". The bare text comes first.
        return {text, ClassName(sys, InsClass::kLoad) + text, ClassName(sys, InsClass::kAnd) + text,
                ClassName(sys, InsClass::kOr) + text};
    case kRisingContact:
        return ContactForms(sys, InsClass::kLoadRising, text);
    case kFallingContact:
        return ContactForms(sys, InsClass::kLoadFalling, text);
    default:
        throw std::out_of_range("no such ladder symbol");
    }
}

} // namespace workbench
