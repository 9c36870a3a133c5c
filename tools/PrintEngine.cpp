#include "tools/PrintEngine.h"

namespace tools {

CPrintEngine::CPrintEngine(ActiveDocumentFn activeDocument) : activeDocument_(activeDocument)
{}

void CPrintEngine::Reset()
{
    document = activeDocument_ != nullptr ? activeDocument_() : nullptr;
    firstBlock = 0;
    lastBlock = 0;
    firstLine = 0;
    lastLine = 0;
    printKind = kPrintLadder;
    ladder = LadderOptions{};
    insList = InsListOptions{};
}

} // namespace tools
