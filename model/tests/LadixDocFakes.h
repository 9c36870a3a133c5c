/*
 * Every view, window, sheet, print engine and the tools write plain text entries into one shared
 * CallLog, so a test can check the order of calls across different parts. Answers flow the other
 * way: a test sets public fields, and the overrides read them when they are called. What the
 * document shows the user (messages, titles, tree states, save dialog titles) goes into separate
 * lists on the UI fake, not into the log. DocumentRig joins the parts, builds the document over
 * them and empties the log, so that a test starts with only its own calls to look at.
 */
#pragma once
// Recording stand-ins for what a project document talks to: the application
// (the shipped controller types, settings a test sets), the
// windows (views that record the operations called on them, scripted save
// dialog answers, message boxes kept as texts) and the project tools.

#include "model/LadixDoc.h"
#include "model/LadixDocApp.h"
#include "model/LadixDocUi.h"
#include "model/ProjectTools.h"
#include "model/tests/FakeMonitorEngine.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace model {

// The getters read the public fields at call time, so a changed field counts from the next call
// on. GetPlcTypes returns a reference to the vector itself, so resizing plcTypes invalidates
// iterators and element references taken from it earlier.
class FakeDocApp : public LadixDocApp {
public:
    // The controller types of the shipped database, in its file order.
    std::vector<PlcTypeEntry> plcTypes = {{"A", 10, 1}, {"B", 11, 1}, {"C", 12, 1}, {"S0", 1, 0}};
    std::uint16_t defaultCapacity = 8000;
    std::uint8_t constMode = 0;
    int simRunHide = 0;
    int simStopSave = 0;
    int logTypeMask = 7;
    std::uint8_t logKeepDays = 7;
    std::string logPath = "/nonexistent/Ladix.LOG";
    std::time_t now = 1767261600; // 2026-01-01 10:00 UTC
    std::vector<std::string> recentFiles;

    const std::vector<PlcTypeEntry>& GetPlcTypes() const override { return plcTypes; }
    std::uint16_t GetDefaultCapacity() const override { return defaultCapacity; }
    std::uint8_t GetConstMode() const override { return constMode; }
    // Both comment row counts are constants, with no field behind them for a test to set.
    std::uint8_t GetDeviceCommentRows() const override { return 3; }
    std::uint8_t GetOutputCommentRows() const override { return 4; }
    int GetSimRunHide() const override { return simRunHide; }
    int GetSimStopSave() const override { return simStopSave; }
    int GetLogTypeMask() const override { return logTypeMask; }
    std::uint8_t GetLogKeepDays() const override { return logKeepDays; }
    std::string GetLogPath() const override { return logPath; }
    platform::WallClock GetClock() const override
    {
        // The clock reads now each time it is called, not once when it is handed out, so a test
        // can move time forward under a document that already holds the clock. It captures this,
        // so the application fake must outlive every copy of it.
        return [this] { return now; };
    }
    void AddRecentFile(const std::string& path) override { recentFiles.push_back(path); }
};

// Views that append the name of each operation called on them to a log.
class Recorder {
public:
    // The pointer is shared rather than the log copied, which is what makes entries from different
    // fakes land in one sequence.
    explicit Recorder(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

protected:
    void Record(const std::string& call) { log_->push_back(call); }

private:
    std::shared_ptr<CallLog> log_;
};

// View is the operations interface to implement, and the inherited constructor takes just the log,
// so View must be default constructible. The entries name the operation but not the view: "GoTop"
// reads the same from the ladder and from the instruction list, so a test that must tell them
// apart has to make one of them unavailable.
template <class View>
class RecordingProgramView : public View, protected Recorder {
public:
    using Recorder::Recorder;

    void SelectAll() override { Record("SelectAll"); }
    void GoTop() override { Record("GoTop"); }
    void GoBottom() override { Record("GoBottom"); }
    void FindStep() override { Record("FindStep"); }
    void EditDeviceComment() override { Record("EditDeviceComment"); }
    void EditOutputComment() override { Record("EditOutputComment"); }
    void EditBlockComment() override { Record("EditBlockComment"); }
    void FindDevice() override { Record("FindDevice"); }
    void FindIns() override { Record("FindIns"); }
    void ReplaceDevice() override { Record("ReplaceDevice"); }
    void ReplaceIns() override { Record("ReplaceIns"); }
    void SetDeviceValue() override { Record("SetDeviceValue"); }
    void OpenParamDialog() override { Record("OpenParamDialog"); }
    void ResetCursor() override { Record("ResetCursor"); }
};

class RecordingLadderView : public RecordingProgramView<LadderViewOps> {
public:
    using RecordingProgramView::RecordingProgramView;
    bool copyResult = true;

    // The comma operator records the call first and then yields copyResult, so a copy scripted to
    // fail is logged too.
    bool CopySelection() override { return Record("CopySelection"), copyResult; }
    void SelectCursorCell() override { Record("SelectCursorCell"); }
    void CutSelection() override { Record("CutSelection"); }
    void PasteSelection() override { Record("PasteSelection"); }
    void InsertRow() override { Record("InsertRow"); }
    void DeleteRow() override { Record("DeleteRow"); }
    void InsertColumn() override { Record("InsertColumn"); }
    void DeleteColumn() override { Record("DeleteColumn"); }
    void ConvertLadder() override { Record("ConvertLadder"); }
    // The argument becomes part of the entry: kind 3 gives "PlaceElement 3". The number is
    // converted with to_string because adding the uint8_t directly would append a raw character.
    void PlaceElement(std::uint8_t kind) override { Record("PlaceElement " + std::to_string(kind)); }
    void StartMonitor() override { Record("StartMonitor"); }
    void StopMonitor() override { Record("StopMonitor"); }
    void UpdateLayout() override { Record("UpdateLayout"); }
    void SetCursorToIns(std::uint16_t line) override { Record("SetCursorToIns " + std::to_string(line)); }
    void ShowCursor() override { Record("ShowCursor"); }
    LadderViewPosition GetViewPosition() const override { return position; }
    void SetViewPosition(const LadderViewPosition& at) override
    {
        // Setting a position is logged and stored, while GetViewPosition leaves no entry. A test
        // can therefore preset position for the document to read, or look there for what the
        // document restored.
        Record("SetViewPosition");
        position = at;
    }
    LadderViewPosition position;
};

class RecordingInsListView : public RecordingProgramView<InsListViewOps> {
public:
    using RecordingProgramView::RecordingProgramView;
    // Returned by UpdateLayout until the test sets another value; the call is logged before the
    // value is returned.
    int layoutResult = 7;

    void CopyLines() override { Record("CopyLines"); }
    void CutLines() override { Record("CutLines"); }
    void PasteLines() override { Record("PasteLines"); }
    void InsertLine() override { Record("InsertLine"); }
    void DeleteLine() override { Record("DeleteLine"); }
    void ShowLine(std::uint16_t line) override { Record("ShowLine " + std::to_string(line)); }
    int UpdateLayout() override { return Record("UpdateLayout"), layoutResult; }
    ListViewPosition GetViewPosition() const override { return position; }
    void SetViewPosition(const ListViewPosition& at) override
    {
        Record("SetViewPosition");
        position = at;
    }
    ListViewPosition position;
};

// One class serves both as the comment list and as a monitor view, and a single override answers
// for an operation that both interfaces declare. FakeDocUi holds three of these on the same log,
// and their entries do not say which grid was called.
class RecordingGridView : public CommentListViewOps, public MonitorViewOps, Recorder {
public:
    using Recorder::Recorder;

    void GridCopy() override { Record("GridCopy"); }
    void GridCut() override { Record("GridCut"); }
    void GridPaste() override { Record("GridPaste"); }
    void GridSelectAll() override { Record("GridSelectAll"); }
    void RefreshComment(const std::string& elemName, std::int32_t number, const std::string& comment) override
    {
        // The parts are joined by single spaces: "D", 5 and "pump" give "RefreshComment D 5 pump".
        // An empty comment leaves a trailing space, which an expected text must include.
        Record("RefreshComment " + elemName + " " + std::to_string(number) + " " + comment);
    }
    void OpenDeviceSetting() override { Record("OpenDeviceSetting"); }
    void StopMonitor() override { Record("StopMonitor"); }
};

// A modeless dialog whose visibility the test switches; it logs its
// destruction.
class FakeWindow : public ModelessWindow {
public:
    FakeWindow(std::shared_ptr<CallLog> log, std::string name) : log_(std::move(log)), name_(std::move(name))
    {
        // Uses the member name_, because the parameter name has already been moved from at this
        // point.
        log_->push_back("create " + name_);
    }
    ~FakeWindow() override { log_->push_back("destroy " + name_); }
    bool HasWindow() const override { return hasWindow; }
    // A window that is gone is never visible, whatever visible says, so clearing hasWindow alone
    // is enough to act out a closed dialog.
    bool IsVisible() const override { return hasWindow && visible; }

    bool hasWindow = true;
    bool visible = true;
    std::string Name() const { return name_; }

private:
    std::shared_ptr<CallLog> log_;
    std::string name_;
};

// Closing and destroying are separate events here: CloseSheet clears hasWindow but the object
// lives on until its owner releases it, which logs "destroy sheet". Hide only logs, and both
// HasWindow and IsVisible follow hasWindow.
class FakeSheet : public FuncLadderSheet {
public:
    FakeSheet(std::shared_ptr<CallLog> log, bool libraryLoaded) : log_(std::move(log)), loaded_(libraryLoaded)
    {}
    ~FakeSheet() override { log_->push_back("destroy sheet"); }
    bool HasWindow() const override { return hasWindow; }
    bool IsVisible() const override { return hasWindow; }
    bool IsLibraryLoaded() const override { return loaded_; }
    void Hide() override { log_->push_back("hide sheet"); }
    void CloseSheet() override
    {
        log_->push_back("close sheet");
        hasWindow = false;
    }
    bool hasWindow = true;

private:
    std::shared_ptr<CallLog> log_;
    bool loaded_;
};

class FakeDocUi : public LadixDocUi {
    std::shared_ptr<CallLog> log_;

public:
    // The log is copied into each member rather than moved, since the five views still need it
    // after log_ has been set.
    explicit FakeDocUi(std::shared_ptr<CallLog> log)
        : log_(log), ladder(log), insList(log), comments(log), deviceMonitor(log), batchMonitor(log)
    {}

    // --- state set by the test ------------------------------------------------
    bool hasLadderView = true;
    bool hasInsListView = true;
    bool hasCommentListView = true;
    bool hasDeviceMonitorView = true;
    bool hasBatchMonitorView = true;
    // Independent of the has...View flags and of views: a test that takes a view away must also
    // adjust these if the document is to see a consistent window state.
    std::uint8_t activeViewKind = ViewKind::kLadder;
    bool ladderFormat = false;
    bool insListFormat = false;
    bool textFormat = false;
    std::deque<std::optional<std::string>> saveAnswers; // scripted save dialog answers
    int views = 1;

    // --- what the document did --------------------------------------------------
    std::vector<std::string> messages;
    std::vector<std::string> titles;
    std::vector<std::string> trees; // "shown <name>" or "emptied"
    std::vector<std::string> saveTitles;
    FakeWindow* lastWindow = nullptr;

    RecordingLadderView ladder;
    RecordingInsListView insList;
    RecordingGridView comments;
    RecordingGridView deviceMonitor;
    RecordingGridView batchMonitor;

    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void SetMainTitle(const std::string& title) override { titles.push_back(title); }
    void ShowProjectTree(bool show, const std::string& name) override
    {
        // The name is kept only when the tree is shown; hiding it gives "emptied" whatever name is
        // passed.
        trees.push_back(show ? "shown " + name : "emptied");
    }
    std::optional<std::string> AskSavePath(const std::string& title) override
    {
        // The title is kept before the answer is chosen, so saveTitles counts every request,
        // including those that get no path.
        saveTitles.push_back(title);
        // Answers are used up from the front, and an exhausted queue acts like an answer without a
        // path. With {"a.x", nullopt} queued, the first call returns "a.x", the second takes the
        // nullopt entry, and a third returns nullopt because nothing is left.
        if (saveAnswers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool IsClipboardFormatAvailable(ClipFormat format) const override
    {
        switch (format) {
        case ClipFormat::kLadder:
            return ladderFormat;
        case ClipFormat::kInsList:
            return insListFormat;
        case ClipFormat::kText:
            return textFormat;
        }
        // Reached only for a format value outside the three cases, which counts as not available.
        return false;
    }
    std::uint8_t GetActiveViewKind() const override { return activeViewKind; }
    int CountViews() const override { return views; }
    // The Find methods return null when the matching flag is off, which is how a test acts out a
    // view that is not open. The pointers refer to members of this object, so the caller must not
    // delete them.
    LadderViewOps* FindLadderView() override { return hasLadderView ? &ladder : nullptr; }
    InsListViewOps* FindInsListView() override { return hasInsListView ? &insList : nullptr; }
    CommentListViewOps* FindCommentListView() override { return hasCommentListView ? &comments : nullptr; }
    MonitorViewOps* FindDeviceMonitorView() override
    {
        return hasDeviceMonitorView ? &deviceMonitor : nullptr;
    }
    MonitorViewOps* FindBatchMonitorView() override { return hasBatchMonitorView ? &batchMonitor : nullptr; }
    LadderViewOps* ShowLadderView() override
    {
        // Hands out the ladder view even when hasLadderView is false and leaves that flag alone,
        // so a later FindLadderView still answers by the flag.
        log_->push_back("ShowLadderView");
        return &ladder;
    }
    void FocusLadderView() override { log_->push_back("FocusLadderView"); }
    void FocusMainWindow() override { log_->push_back("FocusMainWindow"); }
    std::unique_ptr<ModelessWindow> CreateProCheckDlg() override { return Make("ProCheck"); }
    std::unique_ptr<ModelessWindow> CreateResUsedListDlg() override { return Make("ResUsedList"); }
    std::unique_ptr<ModelessWindow> CreateSimDlg(bool minimised) override
    {
        // The minimised request shows up only in the window's name, so the log reads "create Sim
        // minimised" or "create Sim".
        return Make(minimised ? "Sim minimised" : "Sim");
    }

private:
    std::unique_ptr<ModelessWindow> Make(const std::string& name)
    {
        auto window = std::make_unique<FakeWindow>(log_, name);
        // The raw pointer is taken before ownership passes to the caller. It is valid only while
        // the caller keeps the window, and the next window made here replaces it; a "destroy"
        // entry in the log marks the end of its use.
        lastWindow = window.get();
        return window;
    }
};

class FakePrintEngine : public PrintEngineLink {
public:
    explicit FakePrintEngine(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void Reset() override { log_->push_back("PrintEngine Reset"); }

private:
    std::shared_ptr<CallLog> log_;
};

// lastList and lastSheet do not own what they point to: the caller receives the object, and the
// pointer must not be used once the caller has released it.
class FakeTools : public ProjectTools {
public:
    explicit FakeTools(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    bool sheetLoadsLibrary = true;
    FakeWindow* lastList = nullptr;
    FakeSheet* lastSheet = nullptr;
    std::string lastLibraryPath;

    std::unique_ptr<PrintEngineLink> CreatePrintEngine() override
    {
        return std::make_unique<FakePrintEngine>(log_);
    }
    std::unique_ptr<ModelessWindow> CreateFuncLadderDlg() override
    {
        auto window = std::make_unique<FakeWindow>(log_, "FuncLadder");
        lastList = window.get();
        return window;
    }
    std::unique_ptr<FuncLadderSheet> CreateFuncLadderSheet(const std::string& blockName,
                                                           const std::string& libraryFile,
                                                           const std::string& libraryPath) override
    {
        log_->push_back("create sheet " + blockName + " " + libraryFile);
        // The path is kept in this field because the log entry holds only the block name and the
        // library file.
        lastLibraryPath = libraryPath;
        // sheetLoadsLibrary is copied into the sheet here, so changing it later affects only
        // sheets made afterwards.
        auto sheet = std::make_unique<FakeSheet>(log_, sheetLoadsLibrary);
        lastSheet = sheet.get();
        return sheet;
    }

private:
    std::shared_ptr<CallLog> log_;
};

// A document with every part faked; the monitor engine is kept reachable.
struct DocumentRig {
    // The member order matters. The log must exist before ui and tools are initialised from it,
    // and doc comes last so that it is destroyed first, while the parts it was built over still
    // exist. The engine factory also captures this, so a rig must stay where it was made.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeDocApp app;
    FakeDocUi ui{log};
    FakeTools tools{log};
    FakeMonitorEngine* monitor = nullptr;
    std::unique_ptr<CLadixDoc> doc;

    DocumentRig() { Rebuild(); }
    // A fresh document over the same parts (after a test changed the
    // application's settings, which a document reads when it is made).
    void Rebuild()
    {
        // Destroys the old document before the new one is constructed; assigning directly would
        // build the new one while the old was still alive on the same parts. From here until the
        // factory runs again, monitor must not be used.
        doc.reset();
        doc = std::make_unique<CLadixDoc>(app, ui, tools, [this](CLadixDoc& owner) {
            auto engine = std::make_unique<FakeMonitorEngine>(log);
            // Stands in for the end of a simulation: the running flag is cleared before the
            // command states are refreshed, so that the refresh follows the change. The document
            // is captured by reference, so the callback must not run after it is gone.
            engine->onEndSimulation = [&owner] {
                owner.SetSimulationRunning(false);
                owner.UpdateCommandStates();
            };
            // Keeps a plain pointer for the test before the engine is handed over to the document.
            monitor = engine.get();
            return engine;
        });
        // Drops the entries left by tearing down the old document and building the new one. The
        // log is emptied in place because all the fakes share this object. The lists in ui, such
        // as messages and titles, and app.recentFiles are not cleared.
        log->clear();
    }
    bool Logged(const std::string& call) const
    {
        // Compares whole entries, arguments included: "SetCursorToIns 12" is found,
        // "SetCursorToIns" alone is not. It tells neither how often nor in what order calls came;
        // look at log directly for that.
        return std::find(log->begin(), log->end(), call) != log->end();
    }
    // What an open or a read does before LoadProjectImage: the bytes into
    // the document's project image, zeros behind them.
    void PutImage(std::span<const std::uint8_t> bytes)
    {
        const std::span<std::uint8_t> image = doc->GetProjectImage();
        // Checked before anything is written, so a refused call leaves the image as it was.
        // Exactly image.size() bytes still fit.
        if (bytes.size() > image.size())
            throw std::logic_error("more bytes than a project image holds");
        // Without this, a shorter image would keep the tail of an earlier one: after 100 bytes and
        // then 40, bytes 40 to 99 would still be the old ones. As the fill comes before the copy,
        // bytes must not be a view into the project image itself.
        std::fill(image.begin(), image.end(), std::uint8_t{0});
        std::copy(bytes.begin(), bytes.end(), image.begin());
    }
};

} // namespace model
