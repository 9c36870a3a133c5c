#pragma once
// What the ladder block store reaches of the project document that owns it:
// the instruction list, the converted flag, the comment table's display flags
// and the comment row settings, and for editing and conversion the command
// states, the undo buffer and the view refresh. Every hook has a harmless
// default so that a store can live without a document (tests, tools).

#include <cstdint>

namespace model {

class CUndoBuffer;
class CUserPro;

class LadderModelHost {
public:
    virtual ~LadderModelHost() = default;

    // The program whose lines the converted blocks point at.
    virtual const CUserPro* GetUserPro() const { return nullptr; }
    // The document's converted flag: true when no pending edit waits for
    // conversion.
    virtual bool IsConverted() const { return true; }
    // Comment table display flags: 0 machine names shown, 1 a machine name
    // replaces the device text, 2 device comments shown, 3 output comments
    // shown, 4 block comments shown.
    virtual bool GetCommentDisplayFlag(int /*flag*/) const { return false; }
    // Text rows of a device comment (1..3) and of an output comment (1..4).
    virtual std::uint8_t GetDeviceCommentRows() const { return 3; }
    virtual std::uint8_t GetOutputCommentRows() const { return 4; }

    // --- editing and conversion ---------------------------------------------
    // The program conversion replaces lines in; null without a document.
    virtual CUserPro* GetEditableUserPro() { return nullptr; }
    // Clears the converted flag when an edit opens a pending edit block and
    // sets it after a conversion.
    virtual void SetConverted(bool /*converted*/) {}
    // Writes one entry of the document's command-state table.
    virtual void SetCommandState(int /*entry*/, int /*state*/) {}
    // The undo buffer that records a pending edit block before an edit
    // changes it; null when nothing records.
    virtual CUndoBuffer* GetUndoBuffer() { return nullptr; }
    // After a conversion: the instruction-list view refreshed with its
    // cursor reset, the ladder view without.
    virtual void RefreshAfterConvert() {}
};

} // namespace model
