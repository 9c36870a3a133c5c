#pragma once
// The build step's check that every instruction of the series data can be
// written to the controller and read back: the program-transfer library
// walks a program by the step lengths of the address-range file, writes the
// step words the conversion gives and reads them back by the operand form.
// All three counts must equal each instruction's step count, and no word
// device an instruction may take may be numbered in step words that read back
// as another area.

#include "data/InsSysSource.h"

#include <string>

namespace data {

// False with a message "<line>: <what>" naming the first instruction or
// operand kind that would not survive the trip.
bool CheckStepWords(const InsSysSource& source, std::string& error);

} // namespace data
