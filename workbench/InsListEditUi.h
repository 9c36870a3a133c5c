#pragma once
// What the instruction-list editor uses of its window beyond the dialogs
// both editors share: the line input and step find dialogs and the
// clipboard's "INSLIST_FORMAT" block.

#include "workbench/EditDialogsUi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace model {
struct InsLine;
}

namespace workbench {

class InsListEditUi : public EditDialogsUi {
public:
    // The line input dialog with the initial text; the parsed line, or null
    // when it was cancelled.
    virtual std::unique_ptr<model::InsLine> RunLineInput(const DialogAnchor& at,
                                                         const std::string& initialText) = 0;
    // The step find dialog; the step typed (0 and up), or -1 when it was
    // cancelled.
    virtual int RunStepFind(const DialogAnchor& at) = 0;
    // Puts the block on the clipboard; false when the clipboard could not be
    // opened.
    virtual bool PutInsListBlock(std::span<const std::uint8_t> block) = 0;
    // The block on the clipboard, nothing when there is none.
    virtual std::optional<std::vector<std::uint8_t>> GetInsListBlock() = 0;
    virtual bool HasInsListBlock() const = 0;
};

} // namespace workbench
