#pragma once
// The project document: the whole model of one open project (database,
// instruction list, ladder blocks, comments, print and monitor engines, the
// project-linked recipe), created with the project frame and destroyed with
// it. It holds the project image, makes new projects, turns the filled image
// into a working model, saves the project with its comment and recipe side
// files, keeps the title, the tree and the command-state table in step,
// forwards the frame's commands to its views, keeps the project's modeless
// dialogs, starts and stops the simulation and writes the operation log.
//
// The framework document of the workbench wraps one; the windows it talks to
// are reached through LadixDocUi, the application through LadixDocApp, the
// project tools through ProjectTools and online operation through the
// MonitorEngine it is given. Everything runs on the user-interface thread but
// the simulation and repaint flags, which the monitor engine's tick reads and
// writes from its timer thread.
//
// The document owns the project's one-step undo buffer: the views and the
// ladder edits record into it, the program's reset empties it, and the
// commands that change the program behind a record's back clear it
// (ClearUndoBuffer). Its undo restores the program and the recording view's
// position through the document.

#include "model/ClipCodec.h"
#include "model/CommandStateTable.h"
#include "model/CommentTable.h"
#include "model/DeviceUsage.h"
#include "model/InsSys.h"
#include "model/KeyText.h"
#include "model/LadderModel.h"
#include "model/LadderModelHost.h"
#include "model/LadixDocApp.h"
#include "model/LadixDocUi.h"
#include "model/MonitorEngine.h"
#include "model/OperationLog.h"
#include "model/ProjectTools.h"
#include "model/RecipeRecord.h"
#include "model/UndoBuffer.h"
#include "model/UserPro.h"
#include "platform/HugePageMemory.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace model {

class CLadixDoc : public UserProHost, public LadderModelHost, public UndoHost {
public:
    using MonitorFactory = std::function<std::unique_ptr<MonitorEngine>(CLadixDoc&)>;

    // Results of NewProject.
    enum class NewResult {
        kCreated,
        kDatabaseFailed, // the database could not be loaded: nothing was created
    };
    // Results of LoadProjectImage (1 and 2 are both a ready model).
    enum class LoadResult : int {
        kFailed = 0, // no END instruction, or no database for the series or type
        kReady = 1,
        // Ready, but records no controller type of the series knows were
        // replaced by NOP lines: the project stays modified.
        kRepaired = 2,
    };
    // Results of SaveProject.
    enum class SaveResult {
        kSaved,
        kFailed,    // reported to the user; nothing of the project changed
        kCancelled, // the user closed the save dialog
    };

    CLadixDoc(LadixDocApp& app, LadixDocUi& ui, ProjectTools& tools, const MonitorFactory& makeMonitor);
    ~CLadixDoc() override;
    CLadixDoc(const CLadixDoc&) = delete;
    CLadixDoc& operator=(const CLadixDoc&) = delete;

    // --- the model ----------------------------------------------------------
    InsSys& GetInsSys() { return sys_; }
    const InsSys& GetInsSys() const { return sys_; }
    CUserPro& GetProgram() { return program_; }
    const CUserPro& GetProgram() const { return program_; }
    CLadderModel& GetLadderModel() override { return ladder_; }
    const CLadderModel& GetLadderModel() const { return ladder_; }
    CCommentTable& GetCommentTable() { return comments_; }
    const CCommentTable& GetCommentTable() const { return comments_; }
    MonitorEngine& GetMonitor() { return *monitor_; }
    const MonitorEngine& GetMonitor() const { return *monitor_; }
    RecipeRecord& GetRecipe() { return recipe_; }
    const RecipeRecord& GetRecipe() const { return recipe_; }
    CommandStateTable& GetCommandStates() { return states_; }
    const CommandStateTable& GetCommandStates() const { return states_; }
    OperationLog& GetOperationLog() { return log_; }
    const CUndoBuffer& GetUndo() const { return undo_; }
    // The project image every open, read and save of this project goes
    // through: 32-byte head and 16000 program records (512,032 bytes). An
    // open or a read from the controller fills it before LoadProjectImage.
    std::span<std::uint8_t> GetProjectImage() { return image_; }
    std::span<const std::uint8_t> GetProjectImage() const { return image_; }

    bool IsModelReady() const { return modelReady_; }
    // Full path of the project file; empty for a project never saved. Path
    // and name are spelt as the file system spells them (the side files are
    // found by them); the tree, the title and the log show them in GBK.
    const std::string& GetProjectPath() const { return projectPath_; }
    // File name of the project without its extension.
    const std::string& GetProjectName() const { return projectName_; }
    // Set by the open command before LoadProjectImage: the path and the file
    // name after its last separator, without the 4-byte extension.
    void SetProjectPath(const std::string& path);

    const std::string& GetShownDeviceText() const { return shownDeviceText_; }
    void SetShownDeviceText(const std::string& text) { shownDeviceText_ = text; }

    bool IsConverted() const override { return converted_ != 0; }
    void SetConverted(bool converted) override { converted_ = converted ? 1 : 0; }
    bool IsSimulationRunning() const { return simulationRunning_.load() != 0; }
    // Clearing the flag ends the simulation: the panel goes at once, since
    // it polls a simulator that is being unloaded (user-interface thread).
    void SetSimulationRunning(bool running);
    // Set by whoever changed what a view shows (the monitor engine from its
    // timer thread too); the views' paint timers take them.
    void SetLadderRepaintPending() { ladderRepaint_.store(1); }
    void SetInsListRepaintPending() { insListRepaint_.store(1); }
    bool TakeLadderRepaintPending() { return ladderRepaint_.exchange(0) != 0; }
    bool IsLadderRepaintPending() const { return ladderRepaint_.load() != 0; }
    bool TakeInsListRepaintPending() { return insListRepaint_.exchange(0) != 0; }
    bool IsInsListRepaintPending() const { return insListRepaint_.load() != 0; }

    // --- lifecycle ------------------------------------------------------------
    // The framework's new-document step: the model is not ready, the ladder
    // converted, no simulation; the operation log is pruned.
    void InitNewDocument();
    NewResult NewProject(std::uint16_t series, std::uint16_t plcType);
    // Builds the model from the project image (head and records, as read
    // from a file or the controller into GetProjectImage), then reads the side
    // files of the project path and binds the link library. A failed load
    // leaves the document to be discarded by the caller.
    LoadResult LoadProjectImage();
    void UpdateTitle();
    std::string GetTitleText() const;
    // Drops every pending ladder edit and rebuilds the ladder from the list.
    void RevertUnconvertedLadder() override;
    void DeleteNopInstructions();

    // --- project files --------------------------------------------------------
    SaveResult SaveProject(bool saveAs);
    // The path a save writes for the path chosen in its file dialog (the
    // project extension appended by the rule).
    static std::string ProjectFilePath(const std::string& chosenPath);
    // Resets the project-linked recipe, then reads the side file when a path
    // is given; a missing or refused file leaves the reset recipe.
    RecipeRecord::ReadResult LoadProjectRecipe(const std::string& path);
    bool SaveProjectRecipe(const std::string& path) const;

    // --- command states -------------------------------------------------------
    void ResetCommandStates();
    void LoadDisplayOptionStates();
    void SetCommandStates(std::uint8_t viewKind);
    void UpdateCommandStates();

    // --- views ------------------------------------------------------------------
    int CountViews() const { return ui_.CountViews(); }
    void RefreshLadderView(bool reset);
    int RefreshInsListView(bool reset);

    // Command forwarders: each finds its view (caching it) and calls one of
    // its operations; a forwarder whose view does not exist does nothing.
    void RemarkListCopy();
    void RemarkListCut();
    void RemarkListPaste();
    void RemarkListSelectAll();
    // Shows a device's new comment in the comment list view, when there is one.
    void RemarkListRefreshComment(const std::string& elemName, std::int32_t number,
                                  const std::string& comment);
    void ResMonitorSelectAll();
    void LadderCopy();
    void LadderCut();
    void LadderPaste();
    void LadderSelectAll();
    void LadderInsertRow();
    void LadderDeleteRow();
    void LadderInsertColumn();
    void LadderDeleteColumn();
    void LadderConvert();
    void LadderGoTop();
    void LadderGoBottom();
    void LadderFindStep();
    void LadderEditDeviceComment();
    void LadderEditOutputComment();
    void LadderEditBlockComment();
    void LadderPlaceSymbol(std::uint8_t kind);
    void LadderFindDevice();
    void LadderFindInstruction();
    void LadderReplaceDevice();
    void LadderReplaceInstruction();
    // Undoes the record made in the ladder view: nothing when the record
    // was made in the other view, was dropped or no longer fits the program;
    // a restore marks the project modified.
    void LadderUndo();
    void LadderStartMonitor();
    void LadderStopMonitor();
    void LadderSetDevice();
    void LadderRelayout();
    void LadderConfigInsParam();
    void InsListCopy();
    void InsListCut();
    void InsListPaste();
    void InsListSelectAll();
    void InsListInsertRow();
    void InsListDeleteRow();
    void InsListGoTop();
    void InsListGoBottom();
    void InsListFindStep();
    void InsListEditDeviceComment();
    void InsListEditOutputComment();
    void InsListEditBlockComment();
    void InsListFindDevice();
    void InsListFindInstruction();
    void InsListReplaceDevice();
    void InsListReplaceInstruction();
    // Undoes the record made in the instruction-list view, as LadderUndo.
    void InsListUndo();
    void InsListSetDevice();
    int InsListRelayout();
    void InsListConfigInsParam();
    void ResMonitorSetDevice();
    void BatchMonitorSetDevice();

    // The views the last finder calls found (null when there was none).
    LadderViewOps* CachedLadderView() const { return ladderView_; }
    InsListViewOps* CachedInsListView() const { return insListView_; }
    CommentListViewOps* CachedCommentListView() const { return commentListView_; }
    MonitorViewOps* CachedDeviceMonitorView() const { return deviceMonitorView_; }
    MonitorViewOps* CachedBatchMonitorView() const { return batchMonitorView_; }

    // --- modeless dialogs and simulation -------------------------------------
    void ShowProCheckDlg();
    void ShowResUsedListDlg();
    void ShowFuncLadderDlg();
    // Opens the setting sheet of a functional-ladder block whose plug-in file
    // name comes from the catalogue: only a bare file name inside the program
    // folder's "dll/LadderBlock/" is taken.
    void OpenFuncLadderSet(const std::string& blockName, const std::string& libraryFile);
    void ToggleSimulation();
    ModelessWindow* GetProCheckDlg() const { return proCheckDlg_.get(); }
    ModelessWindow* GetResUsedListDlg() const { return resUsedListDlg_.get(); }
    ModelessWindow* GetFuncLadderDlg() const { return funcLadderDlg_.get(); }
    FuncLadderSheet* GetFuncLadderSheet() const { return funcLadderSheet_.get(); }
    ModelessWindow* GetSimDlg() const { return simDlg_.get(); }

    // --- operation log ----------------------------------------------------------
    void PruneLogFile();
    void LogNewProject();
    void LogOpenProject(const std::string& path);
    void LogSaveProject(const std::string& path);
    void LogRecipeDownload();
    void LogRecipeImport();
    void LogRecipeRead();
    void LogRecipeExport();
    void LogRecipePresetUpdate();
    void LogPlcRun();
    void LogPlcStop();
    void LogPlcRead();
    void LogPlcWrite(std::uint16_t firstStep, std::uint16_t lastStep);
    // Width code 0 bit, 2 16-bit word, 3 32-bit word (any other: no width text).
    void LogDeviceValueChange(std::uint8_t widthCode, const std::string& deviceText,
                              const std::string& valueText);

    // --- typed keys ---------------------------------------------------------------
    static bool KeyToText(std::uint32_t keyCode, KeyModifiers modifiers, std::string& text)
    {
        return model::KeyToText(keyCode, modifiers, text);
    }

    // --- clipboard blocks and device usage ---------------------------------------
    // The codec of the two clipboard blocks over this project's database and
    // program.
    ClipCodec GetClipCodec() const { return ClipCodec(sys_, program_); }
    void CollectDeviceUsage(const std::string& elemName, std::int32_t number,
                            std::span<DeviceUsage> usage) const
    {
        model::CollectDeviceUsage(sys_, program_, elemName, number, usage);
    }
    std::int32_t GetOperandDeviceEnd(const InsLine& line, int j, int k) const
    {
        return model::GetOperandDeviceEnd(sys_, line, j, k);
    }

    // --- UserProHost ----------------------------------------------------------------
    void InitLadderModel() override;
    void InitCommentTable() override;
    void ClearCommentTable() override;
    PrintEngineLink* GetPrintEngine() override { return printEngine_.get(); }
    void SetModelReady(bool ready) override { modelReady_ = ready; }
    void RefreshProgramViews() override;
    std::uint8_t GetConstMode() const override { return app_.GetConstMode(); }
    BlocksResult BuildLadderBlocks(CUserPro& program) override;
    void SetCommandState(int entry, int state) override { states_.Set(entry, state); }
    // A fresh program: the record is freed and nothing can be undone.
    void InitUndoBuffer() override { undo_.Init(this); }
    void ClearUndoBuffer() override { undo_.Clear(this); }

    // --- LadderModelHost --------------------------------------------------------------
    const CUserPro* GetUserPro() const override { return &program_; }
    CUserPro* GetEditableUserPro() override { return &program_; }
    bool GetCommentDisplayFlag(int flag) const override { return comments_.GetDisplayFlag(flag) != 0; }
    std::uint8_t GetDeviceCommentRows() const override { return app_.GetDeviceCommentRows(); }
    std::uint8_t GetOutputCommentRows() const override { return app_.GetOutputCommentRows(); }
    CUndoBuffer* GetUndoBuffer() override { return &undo_; }
    void RefreshAfterConvert() override;

    // --- UndoHost ---------------------------------------------------------------------
    CUserPro& GetUserPro() override { return program_; }
    LadderViewPosition GetLadderViewPosition() const override;
    void SetLadderViewPosition(const LadderViewPosition& position) override;
    ListViewPosition GetListViewPosition() const override;
    void SetListViewPosition(const ListViewPosition& position) override;

private:
    void BindLink();
    bool DecodesCleanly(std::uint16_t series, std::uint16_t plcType,
                        std::span<const std::uint8_t> image) const;
    int CountReplacedRecords(std::span<const std::uint8_t> image) const;
    std::string SideFilePath(const char* extension) const;
    void ResetRecipe();
    template <class View, class Op>
    void Forward(View* (LadixDocUi::*find)(), View*& cache, Op op);
    void ShowModeless(std::unique_ptr<ModelessWindow>& slot,
                      const std::function<std::unique_ptr<ModelessWindow>()>& create);

    LadixDocApp& app_;
    LadixDocUi& ui_;
    ProjectTools& tools_;

    // Modeless dialogs the document keeps; destroyed first, in this order.
    std::unique_ptr<ModelessWindow> proCheckDlg_;
    std::unique_ptr<ModelessWindow> resUsedListDlg_;
    std::unique_ptr<ModelessWindow> funcLadderDlg_;
    std::unique_ptr<FuncLadderSheet> funcLadderSheet_;
    std::unique_ptr<ModelessWindow> simDlg_;

    // The model, built in this order and destroyed in the reverse: the
    // program refers to the database, the monitor engine goes before the
    // print engine.
    InsSys sys_;
    CUserPro program_;
    CLadderModel ladder_;
    CCommentTable comments_;
    CUndoBuffer undo_;
    std::unique_ptr<PrintEngineLink> printEngine_;
    std::unique_ptr<MonitorEngine> monitor_;
    RecipeRecord recipe_;
    // Filled whole by every open: mapped as one region, as the program's
    // other large tables are, so the open does not pay a fault per page.
    std::vector<std::uint8_t, platform::LargeTableAllocator<std::uint8_t>> image_;

    bool modelReady_ = false;
    std::string projectPath_;
    std::string projectName_;

    LadderViewOps* ladderView_ = nullptr;
    InsListViewOps* insListView_ = nullptr;
    CommentListViewOps* commentListView_ = nullptr;
    MonitorViewOps* deviceMonitorView_ = nullptr;
    MonitorViewOps* batchMonitorView_ = nullptr;

    std::string shownDeviceText_;
    std::atomic<std::uint8_t> ladderRepaint_{0};
    std::atomic<std::uint8_t> insListRepaint_{0};
    std::uint8_t converted_ = 1;
    std::atomic<int> simulationRunning_{0};
    CommandStateTable states_;
    OperationLog log_;
};

// The document of the main window's active project frame, null when there is
// none. The workbench gives the function that answers it.
using ActiveDocumentProvider = std::function<CLadixDoc*()>;
void SetActiveDocumentProvider(ActiveDocumentProvider provider);
CLadixDoc* GetActiveLadixDoc();

} // namespace model
