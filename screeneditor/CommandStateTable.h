#pragma once
// Which of the editor's commands are enabled: one flag per entry, in the
// order the document has always kept them. The project and screen entries
// follow a new or opened project and the screen commands; the edit entries
// follow the current screen on every tick of the view's timer. A command
// names the entry it reads in its own row of the command table, so the
// identifiers are numbered in one place only.

#include <array>
#include <cstdint>
#include <stdexcept>

namespace vyra {

// Entries (slots) of the table.
namespace CmdState {
inline constexpr int kSave = 0;
inline constexpr int kSaveAs = 1;
inline constexpr int kProjectSettings = 2;
inline constexpr int kPanelSettings = 3;
inline constexpr int kRecipeSettings = 4;
inline constexpr int kAlarmList = 5;
inline constexpr int kDownload = 6;
inline constexpr int kCopyScreen = 7;
inline constexpr int kDeleteScreen = 8;
inline constexpr int kNewScreen = 9;
inline constexpr int kUndo = 10;
inline constexpr int kRedo = 11;
inline constexpr int kCopy = 12;
inline constexpr int kCut = 13;
inline constexpr int kPaste = 14;
inline constexpr int kDelete = 15;
inline constexpr int kSelectAll = 16;
inline constexpr int kSelectNone = 17;
inline constexpr int kBringToFront = 18;
inline constexpr int kBringForward = 19;
inline constexpr int kSendBackward = 20;
inline constexpr int kSendToBack = 21;
inline constexpr int kAlignLeft = 22;
inline constexpr int kAlignTop = 23;
inline constexpr int kAlignRight = 24;
inline constexpr int kAlignBottom = 25;
inline constexpr int kCount = 26;
} // namespace CmdState

class CommandStateTable {
public:
    // Throw std::out_of_range for a slot outside the table.
    bool IsOn(int slot) const { return flags_.at(Index(slot)) != 0; }
    void Set(int slot, bool on) { flags_.at(Index(slot)) = on ? 1 : 0; }

private:
    static std::size_t Index(int slot)
    {
        if (slot < 0 || slot >= CmdState::kCount)
            throw std::out_of_range("CommandStateTable: no such entry");
        return static_cast<std::size_t>(slot);
    }

    std::array<std::uint8_t, CmdState::kCount> flags_{};
};

} // namespace vyra
