#pragma once
// The window list dialog without its window: the open project's frames in
// tab order, the ones the user chose, which of the dialog's buttons apply to
// that choice, and the activate, save and close operations. Each operation
// is the frame's own: a frame is activated as its tab is, closed as its
// tab's close button closes it (with the same questions, and the same right
// to stay), and the project is saved by its save command.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace workbench {

// What the window list uses of the main frame, which holds the project
// frames as tabs.
class WindowListHost {
public:
    struct Frame {
        // model::ViewKind: a project has at most one frame of each kind, so
        // the kind names the frame.
        std::uint8_t viewKind = 0;
        std::string title; // GBK, as its tab shows it
        bool active = false;
        bool operator==(const Frame&) const = default;
    };

    virtual ~WindowListHost() = default;
    // The open project frames in tab order; empty without a project.
    virtual std::vector<Frame> ListFrames() const = 0;
    virtual void ActivateFrame(std::uint8_t viewKind) = 0;
    // As the frame's tab close button: it may ask, and the frame may stay;
    // closing the last frame closes the project.
    virtual void CloseFrame(std::uint8_t viewKind) = 0;
    // Whether the project's save command is enabled, and running it.
    virtual bool CanSave() const = 0;
    virtual void Save() = 0;
};

class WindowList {
public:
    // What the dialog does after an operation.
    enum class After {
        kStay,
        kEnd, // the frame was activated, or no frame is left to list
    };
    // Which of the dialog's buttons are enabled (closing the dialog always is).
    struct Buttons {
        bool activate = false; // exactly one frame chosen
        bool save = false;     // a frame chosen and the project's save command enabled
        bool close = false;    // a frame chosen
        bool operator==(const Buttons&) const = default;
    };

    // Lists the frames with the active one chosen.
    explicit WindowList(WindowListHost& host);

    const std::vector<WindowListHost::Frame>& Frames() const { return frames_; }
    // The user's choice, as rows of Frames(); a row past the list throws
    // std::out_of_range.
    void Choose(const std::vector<std::size_t>& rows);
    std::vector<std::size_t> Chosen() const;
    Buttons GetButtons() const;

    // Each does nothing while its button is disabled.
    After Activate();
    void Save();
    // Closes the chosen frames one after the other in tab order. A frame
    // that stays stays chosen; a frame that went with the project is not
    // closed again.
    After Close();

private:
    bool IsChosen(std::uint8_t viewKind) const;
    // Lists the frames again, keeping chosen those that are still open.
    void Reload();
    // The chosen frames that are open, in tab order.
    void KeepTabOrder();

    WindowListHost& host_;
    std::vector<WindowListHost::Frame> frames_;
    std::vector<std::uint8_t> chosen_; // view kinds, in tab order
};

} // namespace workbench
