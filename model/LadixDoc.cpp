/*
 * Holds one open ladder project and ties its parts together: instruction database, program, ladder
 * blocks, comments, recipe, undo, monitor engine, dialogs and log. Creating and opening both start
 * by loading the database for a controller type, because decoding the program image, the recipe's
 * first register and the link's topology depend on it. Saving runs the other way, encoding the
 * program into the same image buffer and replacing project, comment and recipe files together. The
 * program and undo parts call back through the host methods. View commands look their view up
 * again on each call and do nothing when it is not open.
 */
#include "model/LadixDoc.h"

#include "model/LadderRebuild.h"
#include "model/LadixDocTexts.h"
#include "model/ProgramImageLayout.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PathText.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace model {

namespace {

constexpr std::size_t kExtensionBytes = 4; // ".ldx"

// The head says which controller type the records were written for.
void SetImagePlcType(std::span<std::uint8_t> image, std::uint16_t plcType)
{
    // Stored high byte first: a type of 0x0102 becomes the bytes 01 02 at the head's type offset.
    platform::StoreU16BE(image, image::head::kPlcType, plcType);
}

// The file name after the last separator.
std::string FileNameOf(const std::string& path)
{
    // Either separator counts, so "a/b\c.ldx" gives "c.ldx". A path without one is already a bare
    // name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The project file's path and name after the extension rule: a name of fewer
// than five bytes, or one whose last four bytes are not ".ldx" in any case,
// gets ".ldx" appended (four bytes that start inside a double-byte character
// are never an extension). The name comes back without its extension.
void ApplyProjectExtension(std::string& path, std::string& name)
{
    // Five bytes is the shortest name that keeps something once the extension is cut. A name of
    // just ".ldx" therefore becomes ".ldx.ldx" and comes back as ".ldx". The path must end with
    // the name, so this test also keeps the substr below from starting before the path does.
    bool append = name.size() < kExtensionBytes + 1;
    if (!append) {
        std::string ext = path.substr(path.size() - kExtensionBytes);
        if (static_cast<unsigned char>(ext[0]) >= 0x80) {
            // An emptied text cannot equal the extension, so this case falls through to appending.
            ext.clear();
        } else {
            // Only the ASCII letters A to Z are lowered. This does not depend on the locale and
            // leaves the bytes of double-byte characters alone, so ".LDX" matches and nothing else
            // changes.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
        }
        append = ext != texts::kProjectExtension;
    }
    if (append) {
        // Path and name grow together, so the path still ends with the name: "pump" turns into
        // "pump.ldx" in both.
        path += texts::kProjectExtension;
        name += texts::kProjectExtension;
    }
    // On either way here the name ends with the four extension bytes, so cutting by count is
    // enough: "pump.ldx" returns as "pump" while the path keeps its extension.
    name.resize(name.size() - kExtensionBytes);
}

// The folder of a project path with its trailing separator.
std::string FolderOf(const std::string& path)
{
    // Without a separator the result is empty, which makes any path built on it relative to the
    // current folder.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True only when the path exists and leads to an ordinary file. stat follows symbolic links, so a
// link to a file passes, while a folder or a missing path does not.
bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A plug-in file name from the functional-ladder catalogue: a bare name that
// cannot leave the plug-in folder.
bool IsBareFileName(const std::string& name)
{
    // The ".." test looks anywhere in the name, so "a..b" is refused as well as "..". A zero byte
    // is refused because the C string handed to the file system would end there and name a
    // different file than the one checked.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// A static inside the function is built on first use, so a provider can be registered even from
// another file's static initialisation. It is empty until SetActiveDocumentProvider fills it.
ActiveDocumentProvider& Provider()
{
    static ActiveDocumentProvider provider;
    return provider;
}

} // namespace

void SetActiveDocumentProvider(ActiveDocumentProvider provider)
{
    Provider() = std::move(provider);
}

// Asks the provider on each call and keeps no result, so the answer follows the active document.
// Callers must expect null, both before a provider is set and when the provider itself returns
// null.
CLadixDoc* GetActiveLadixDoc()
{
    return Provider() ? Provider()() : nullptr;
}

// --- lifecycle ---------------------------------------------------------------

CLadixDoc::CLadixDoc(LadixDocApp& app, LadixDocUi& ui, ProjectTools& tools, const MonitorFactory& makeMonitor)
    : app_(app), ui_(ui), tools_(tools), program_(sys_), printEngine_(tools.CreatePrintEngine()),
      image_(CUserPro::kImageSize, 0xFF), log_(app.GetLogPath(), app.GetClock())
{
    // The other methods use monitor_ without a null check, so a document without an engine must
    // never come into being. An empty factory and a factory that returns nothing are both refused
    // by throwing.
    if (!makeMonitor) {
        throw std::logic_error("a project document needs a monitor engine");
    }
    // The factory receives this document while monitor_ is still null. It may pass the reference
    // on to the engine, but must not call document methods that use the engine yet.
    monitor_ = makeMonitor(*this);
    if (monitor_ == nullptr) {
        throw std::logic_error("a project document needs a monitor engine");
    }
    log_.SetPolicy(app.GetLogTypeMask(), app.GetLogKeepDays());
    undo_.Init(this);
}

CLadixDoc::~CLadixDoc()
{
    // The engine's tick reaches this document: it ends before anything goes.
    monitor_->StopTicks();
    if (monitor_->IsLinkLoaded()) {
        monitor_->UnloadLink();
    }
    // The dialogs are ended here, in the body, while all members still exist. Left to member
    // destruction, their end would depend on the declaration order.
    proCheckDlg_.reset();
    resUsedListDlg_.reset();
    funcLadderDlg_.reset();
    funcLadderSheet_.reset();
    simDlg_.reset();
}

// Cuts the last four bytes of the file name without looking at them, so the path must already
// carry its extension: "/p/pump.ldx" gives the name "pump". A file name under four bytes gives an
// empty name.
void CLadixDoc::SetProjectPath(const std::string& path)
{
    projectPath_ = path;
    projectName_ = FileNameOf(path);
    projectName_.resize(projectName_.size() >= kExtensionBytes ? projectName_.size() - kExtensionBytes : 0);
}

void CLadixDoc::SetSimulationRunning(bool running)
{
    simulationRunning_.store(running ? 1 : 0);
    // Whoever ends the simulation (the toggle, a new or opened project, the
    // engine after a communication error) may show a message next, whose
    // modal loop would run the panel's timer into the unloaded simulator.
    if (!running) {
        simDlg_.reset();
    }
}

// Puts the document in the state that comes before creating or loading a project: model not ready,
// nothing waiting for conversion, no simulation and its dialog closed. Program and image are not
// touched here.
void CLadixDoc::InitNewDocument()
{
    modelReady_ = false;
    shownDeviceText_.clear();
    converted_ = 1;
    SetSimulationRunning(false);
    PruneLogFile();
}

// The database is loaded first, and path, name and program are cleared only once it is usable. A
// refusal at that first test leaves those three as they were, although the load has already been
// tried on sys_. An END instruction is required as well as a successful load.
CLadixDoc::NewResult CLadixDoc::NewProject(std::uint16_t series, std::uint16_t plcType)
{
    // Without the database every later lookup would fail: create nothing.
    if (sys_.Load(series, plcType) != inssys::LoadResult::kLoaded ||
        sys_.FindInsByClass(inssys::InsClass::kEnd) == kNone) {
        ui_.ShowInfo(texts::kLoadInsSysFailed);
        return NewResult::kDatabaseFailed;
    }
    projectPath_.clear();
    projectName_.clear();
    program_.Reset(this);

    const std::span<std::uint8_t> image = image_;
    platform::ByteWriter head(image);
    // The head has to be in the image before NewProgram runs, since that call gets nothing but the
    // image and has to find series, type and capacity there.
    image::Head{series, plcType, app_.GetDefaultCapacity()}.Write(head);
    if (program_.NewProgram(image) == DecodeResult::kFailed) {
        ui_.ShowInfo(texts::kLoadInsSysFailed);
        return NewResult::kDatabaseFailed;
    }
    // An empty path means no file, which leaves the recipe at its defaults. It needs the database
    // loaded above for the first data register.
    LoadProjectRecipe({});
    ui_.ShowProjectTree(true, texts::kNoProject);
    UpdateTitle();
    BindLink();
    LoadDisplayOptionStates();
    ResetCommandStates();
    LogNewProject();
    ui_.FocusLadderView();
    return NewResult::kCreated;
}

// Tries a controller type without touching the open project: the trial has its own database, its
// own program and its own copy of the image, which decoding may rewrite. Only kDecoded counts as
// clean; a result with substituted NOP lines is a no.
bool CLadixDoc::DecodesCleanly(std::uint16_t series, std::uint16_t plcType,
                               std::span<const std::uint8_t> image) const
{
    InsSys trial;
    // The trial database must look in the same folder as the document's own.
    trial.SetProgramDir(sys_.GetProgramDir());
    if (trial.Load(series, plcType) != inssys::LoadResult::kLoaded) {
        return false;
    }
    std::vector<std::uint8_t> copy(image.begin(), image.end());
    CUserPro program(trial);
    return program.DecodeProgram(copy) == DecodeResult::kDecoded;
}

// Counts the lines that became NOP because their record could not be read. Line i belongs to
// record i, so each NOP line is checked by decoding its record again: a genuine NOP decodes, a
// substituted one fails. The image must be the one from before remapping and must hold at least
// the header, or the unsigned record count would wrap.
int CLadixDoc::CountReplacedRecords(std::span<const std::uint8_t> image) const
{
    int replaced = 0;
    const std::size_t records = (image.size() - CUserPro::kHeaderSize) / CUserPro::kRecordSize;
    // Both limits are needed: the line count ends the walk at the program's length, and the record
    // count keeps it inside the image.
    for (std::uint16_t i = 0; i < program_.GetLineCount() && i < records; ++i) {
        const InsLine* line = program_.GetLine(i);
        if (line == nullptr || line->classCode != inssys::InsClass::kNop) {
            continue;
        }
        std::array<std::uint8_t, CUserPro::kRecordSize> record{};
        std::copy_n(image.begin() +
                        static_cast<std::ptrdiff_t>(CUserPro::kHeaderSize + i * CUserPro::kRecordSize),
                    CUserPro::kRecordSize, record.begin());
        InsLine decoded;
        if (!program_.DecodeRecord(decoded, record)) {
            ++replaced;
        }
    }
    return replaced;
}

// Builds the project from image_, which the caller has filled; projectPath_ and projectName_ must
// be set before too, because the side files are found through them. A controller type that is
// unknown or does not fit is replaced where possible. modelReady_ becomes true only at the end, so
// no failed load sets it.
CLadixDoc::LoadResult CLadixDoc::LoadProjectImage()
{
    const std::span<std::uint8_t> image = image_;
    image::Head head;
    platform::ByteReader in(image);
    if (!head.Read(in)) {
        return LoadResult::kFailed;
    }
    const std::uint16_t series = head.series;
    std::uint16_t plcType = head.plcType;

    inssys::LoadResult loaded = sys_.Load(series, plcType);
    if (loaded == inssys::LoadResult::kNoPlcType) {
        // A controller type the database does not know: the first type of the
        // series stands in, and the image head says so from now on.
        const auto& types = app_.GetPlcTypes();
        const auto first =
            std::find_if(types.begin(), types.end(),
                         [series](const LadixDocApp::PlcTypeEntry& e) { return e.series == series; });
        // With no type listed for this series there is nothing to stand in, and the load fails.
        if (first == types.end()) {
            return LoadResult::kFailed;
        }
        plcType = first->code;
        // The new type goes into the image head before decoding, so image and loaded database name
        // the same type.
        SetImagePlcType(image, plcType);
        loaded = sys_.Load(series, plcType);
    }
    if (loaded != inssys::LoadResult::kLoaded) {
        return LoadResult::kFailed;
    }

    program_.Reset(this);
    UpdateTitle();
    // Decoding rewrites the codes of the controller type's remap table in
    // place: with such a table, keep the image as it came for the retries
    // and for counting what could not be read. Without one the image stays
    // as it came. Only the record codes change, so only they are kept on
    // the way in (a few kilobytes rather than the whole image); the whole
    // image as it came is put together only when a retry needs it.
    std::vector<std::uint8_t> keptCodes;
    const std::size_t records = (image.size() - CUserPro::kHeaderSize) / CUserPro::kRecordSize;
    // The offset of record r, whose first two bytes are its code. The record codes are packed
    // without gaps in keptCodes, so record 3 is kept in bytes 6 and 7.
    const auto codeAt = [&](std::size_t r) { return CUserPro::kHeaderSize + r * CUserPro::kRecordSize; };
    if (sys_.GetRemapCount() > 0) {
        keptCodes.resize(2 * records);
        for (std::size_t r = 0; r < records; ++r) {
            std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(codeAt(r)), 2, keptCodes.begin() + 2 * r);
        }
    }
    DecodeResult decoded = program_.DecodeProgram(image);
    if (decoded == DecodeResult::kFailed) {
        return LoadResult::kFailed;
    }
    bool repaired = false;
    if (decoded == DecodeResult::kNopSubstituted) {
        std::vector<std::uint8_t> kept;
        if (!keptCodes.empty()) {
            // Takes the image as decoding left it and puts the kept codes back over it, which
            // gives the image as it came, since nothing but the codes changed.
            kept.assign(image.begin(), image.end());
            for (std::size_t r = 0; r < records; ++r) {
                std::copy_n(keptCodes.begin() + 2 * r, 2,
                            kept.begin() + static_cast<std::ptrdiff_t>(codeAt(r)));
            }
        }
        // With no remap table kept is empty and the image itself is still the original. The span
        // only refers to one of the two buffers, so kept must live until the retries and the count
        // are done.
        const std::span<const std::uint8_t> original =
            kept.empty() ? std::span<const std::uint8_t>(image) : kept;
        // Some codes are unknown to this controller type. Another type of
        // the series (tried from the end of the list) may know them all;
        // trial decodes leave the document alone until one does.
        const auto& types = app_.GetPlcTypes();
        std::uint16_t cleanType = kNone;
        for (auto it = types.rbegin(); it != types.rend(); ++it) {
            // The type that has just failed is skipped. The search stops at the first clean type,
            // so with several candidates the one nearest the end of the list wins.
            if (it->series == series && it->code != plcType && DecodesCleanly(series, it->code, original)) {
                cleanType = it->code;
                break;
            }
        }
        if (cleanType != kNone && sys_.Load(series, cleanType) == inssys::LoadResult::kLoaded) {
            // The first decode may have rewritten codes by the old type's remap table. They are
            // put back before the new type decodes, or its own table would be applied to codes
            // already changed.
            if (!kept.empty()) {
                std::copy(kept.begin(), kept.end(), image.begin());
            }
            SetImagePlcType(image, cleanType);
            // The program still holds the lines of the first attempt, so it is reset before the
            // second decode.
            program_.Reset(this);
            decoded = program_.DecodeProgram(image);
        } else {
            // No type reads every record: the project keeps its own type and
            // the user learns how many records became NOP lines.
            char message[256];
            std::snprintf(message, sizeof message, texts::kRecordsReplaced, CountReplacedRecords(original));
            ui_.ShowInfo(message);
            repaired = true;
        }
        if (decoded == DecodeResult::kFailed) {
            return LoadResult::kFailed;
        }
    }

    // An image without a project path has no folder to look for side files in, so its comments
    // start empty and its recipe at the defaults.
    if (projectPath_.empty()) {
        comments_.Clear();
    } else {
        comments_.ReadFile(SideFilePath(texts::kCommentExtension));
    }
    // The read result is not needed here: any failure leaves a default recipe, and the project
    // opens all the same.
    LoadProjectRecipe(projectPath_.empty() ? std::string() : SideFilePath(texts::kRecipeExtension));
    ui_.ShowProjectTree(true, projectName_.empty() ? std::string(texts::kNoProject)
                                                   : platform::PathToGbk(projectName_));
    BindLink();
    // The display options are read from the comment table, so this has to follow the reading of
    // the comment file above.
    LoadDisplayOptionStates();
    ResetCommandStates();
    ui_.FocusLadderView();
    modelReady_ = true;
    return repaired ? LoadResult::kRepaired : LoadResult::kReady;
}

// Joins the monitor engine's link to the loaded database, so sys_ must be loaded first. A missing
// link library or an unknown topology costs the user a message only; the project still opens or is
// created.
void CLadixDoc::BindLink()
{
    monitor_->LoadLink();
    GeneralLink* link = monitor_->IsLinkLoaded() ? monitor_->GetLink() : nullptr;
    if (link == nullptr) {
        ui_.ShowInfo(texts::kNoLinkLibrary);
        return;
    }
    link->SetPath(platform::ProgramPath("relate\\"));
    if (link->InsSysSelect(sys_.GetSysCode()) != InsSysSelectResult::kSelected) {
        ui_.ShowInfo(texts::kNoTopology);
    }
}

std::string CLadixDoc::GetTitleText() const
{
    return std::string(texts::kAppName) + " - [" +
           (projectPath_.empty() ? texts::kNoProject : platform::PathToGbk(projectPath_)) + "]";
}

void CLadixDoc::UpdateTitle()
{
    ui_.SetMainTitle(GetTitleText());
}

// Drops ladder edits not yet converted by rebuilding the ladder from the program, which still
// holds the last converted state. Clearing the converted mark also switches the convert command
// off.
void CLadixDoc::RevertUnconvertedLadder()
{
    converted_ = 1;
    states_.Set(Cmd::kConvert, 0);
    program_.RebuildLadder();
    for (std::uint8_t i = 0; i < ladder_.GetPendingCount(); ++i) {
        CLadderModel::FreeBlock(ladder_.GetPendingBlock(i));
    }
    // The count is cleared after the loop, which needs it as its bound, and before the view
    // refreshes, so no freed block can be reached through the pending list.
    ladder_.SetPendingCount(0);
    RefreshLadderView(false);
}

void CLadixDoc::DeleteNopInstructions()
{
    program_.DeleteNops();
}

// --- UserProHost ----------------------------------------------------------------

void CLadixDoc::InitLadderModel()
{
    ladder_.Reset(this);
}

void CLadixDoc::InitCommentTable()
{
    comments_.Reset(&sys_, &program_);
}

void CLadixDoc::ClearCommentTable()
{
    comments_.Clear();
}

void CLadixDoc::RefreshProgramViews()
{
    // False keeps both cursors where they are; only the layout is renewed.
    RefreshLadderView(false);
    RefreshInsListView(false);
}

BlocksResult CLadixDoc::BuildLadderBlocks(CUserPro& program)
{
    // The grid and branch tables of the rebuild are needed for this one call and go with it. What
    // stays are the blocks in ladder_ and the block marks on the program's lines.
    LadderRebuild rebuild(program);
    return rebuild.BuildBlocks(ladder_);
}

void CLadixDoc::RefreshAfterConvert()
{
    // The converted lines may stand anywhere in the list: its cursor starts
    // again; the ladder view keeps its place on the converted blocks.
    RefreshInsListView(true);
    RefreshLadderView(false);
}

// --- UndoHost ---------------------------------------------------------------------

LadderViewPosition CLadixDoc::GetLadderViewPosition() const
{
    // Being const, this asks for the view without renewing the cached pointer. With no ladder view
    // open, a default position is returned.
    const LadderViewOps* view = ui_.FindLadderView();
    return view != nullptr ? view->GetViewPosition() : LadderViewPosition{};
}

void CLadixDoc::SetLadderViewPosition(const LadderViewPosition& position)
{
    ladderView_ = ui_.FindLadderView();
    if (ladderView_ != nullptr) {
        ladderView_->SetViewPosition(position);
    }
}

ListViewPosition CLadixDoc::GetListViewPosition() const
{
    const InsListViewOps* view = ui_.FindInsListView();
    return view != nullptr ? view->GetViewPosition() : ListViewPosition{};
}

void CLadixDoc::SetListViewPosition(const ListViewPosition& position)
{
    insListView_ = ui_.FindInsListView();
    if (insListView_ != nullptr) {
        insListView_->SetViewPosition(position);
    }
}

// --- project files --------------------------------------------------------------

std::string CLadixDoc::SideFilePath(const char* extension) const
{
    // For "/p/pump.ldx" this gives "/p/pump" plus the extension, so side files sit next to the
    // project file under the same name. It makes sense only while projectPath_ is set.
    return FolderOf(projectPath_) + projectName_ + extension;
}

void CLadixDoc::ResetRecipe()
{
    // The recipe starts at the lowest data register of the database.
    const auto firstRegister = static_cast<std::uint16_t>(sys_.GetOpKindMin(sys_.GetOpKindType7(), 0));
    recipe_.Reset(texts::kProjectRecipeName, firstRegister);
}

// The recipe is reset before and again after a failed read, so a file that breaks off halfway
// cannot leave part of its content behind. The caller gets the reason, but recipe_ is complete
// either way.
RecipeRecord::ReadResult CLadixDoc::LoadProjectRecipe(const std::string& path)
{
    ResetRecipe();
    if (path.empty()) {
        return RecipeRecord::ReadResult::kNoFile;
    }
    const RecipeRecord::ReadResult result = recipe_.ReadFile(path);
    if (result != RecipeRecord::ReadResult::kOk) {
        ResetRecipe();
    }
    return result;
}

bool CLadixDoc::SaveProjectRecipe(const std::string& path) const
{
    return recipe_.WriteFile(path);
}

// Gives the path that SaveProject would write for the same choice: "pump" becomes "pump.ldx",
// while "PUMP.LDX" stays as typed. The shortened name is not needed here.
std::string CLadixDoc::ProjectFilePath(const std::string& chosenPath)
{
    std::string path = chosenPath;
    std::string name = FileNameOf(path);
    ApplyProjectExtension(path, name);
    return path;
}

// Works on local copies of path and name and takes them over into the document only after the
// files are committed. A cancelled or failed save therefore leaves the project under its old name
// and still marked as it was.
CLadixDoc::SaveResult CLadixDoc::SaveProject(bool saveAs)
{
    std::string path = projectPath_;
    std::string name = projectName_;
    if (path.empty() || saveAs) {
        const std::optional<std::string> chosen =
            ui_.AskSavePath(saveAs ? texts::kSaveAsTitle : texts::kSaveTitle);
        // Both no answer and an empty path count as cancelling, and nothing has been encoded or
        // opened by then.
        if (!chosen || chosen->empty()) {
            return SaveResult::kCancelled;
        }
        path = *chosen;
        name = FileNameOf(path);
        ApplyProjectExtension(path, name);
    }
    const std::string folder = FolderOf(path);

    // Every file is written beside its target first; only when all three
    // are complete do they replace the old ones, so a failure leaves the
    // project's files as they were.
    const std::span<std::uint8_t> image = image_;
    const bool encoded = program_.EncodeProgram(image);
    // Only the header and the records in use are written, not the whole fixed-size image.
    const std::size_t projectBytes = CUserPro::kHeaderSize + CUserPro::kRecordSize * program_.GetLineCount();
    const std::string commentPath = folder + name + texts::kCommentExtension;
    const std::string recipePath = folder + name + texts::kRecipeExtension;
    platform::AtomicFileWriter projectFile(path);
    platform::AtomicFileWriter commentFile(commentPath);
    platform::AtomicFileWriter recipeFile(recipePath);
    const std::vector<std::uint8_t> commentBytes = CCommentTable::EncodeFile(comments_.BuildFileImage());
    const std::vector<std::uint8_t> recipeBytes = recipe_.EncodeFile();
    // The chain stops at the first failure, so nothing further is opened after one. The size test
    // must stand before image.first, which may not be asked for more bytes than the image has.
    bool ok = encoded && projectBytes <= image.size() && projectFile.Open() &&
              projectFile.Write(image.first(projectBytes)) && commentFile.Open() &&
              commentFile.Write(std::span<const std::uint8_t>(commentBytes)) && recipeFile.Open() &&
              recipeFile.Write(std::span<const std::uint8_t>(recipeBytes));
    ok = ok && platform::CommitTogether({&projectFile, &commentFile, &recipeFile});
    if (!ok) {
        ui_.ShowInfo(texts::kSaveFailed);
        return SaveResult::kFailed;
    }

    // Compared before projectPath_ is overwritten, since afterwards the two would always be equal.
    const bool renamed = path != projectPath_;
    projectPath_ = path;
    projectName_ = name;
    if (renamed) {
        // The tree is taken down and shown again so that it carries the new name.
        ui_.ShowProjectTree(false, {});
        ui_.ShowProjectTree(true, platform::PathToGbk(projectName_));
    }
    UpdateTitle();
    app_.AddRecentFile(projectPath_);
    states_.SetModified(false);
    LogSaveProject(projectPath_);
    return SaveResult::kSaved;
}

// --- command states ---------------------------------------------------------------

void CLadixDoc::ResetCommandStates()
{
    states_.Reset(ui_.IsClipboardFormatAvailable(ClipFormat::kLadder));
}

// Collects the options from two places: the five name and comment flags come from the project's
// comment table, the constant mode and the two simulation options from the application.
void CLadixDoc::LoadDisplayOptionStates()
{
    CommandStateTable::DisplayOptions options;
    options.machineNames = comments_.GetDisplayFlag(CCommentTable::kShowMachineNames) != 0;
    options.machineNameReplaces = comments_.GetDisplayFlag(CCommentTable::kMachineNameReplaces) != 0;
    options.deviceComments = comments_.GetDisplayFlag(CCommentTable::kShowDeviceComments) != 0;
    options.outputComments = comments_.GetDisplayFlag(CCommentTable::kShowOutputComments) != 0;
    options.blockComments = comments_.GetDisplayFlag(CCommentTable::kShowBlockComments) != 0;
    options.constMode = app_.GetConstMode();
    options.simRunHide = app_.GetSimRunHide();
    options.simStopSave = app_.GetSimStopSave();
    states_.LoadDisplayOptions(options);
}

void CLadixDoc::SetCommandStates(std::uint8_t viewKind)
{
    CommandStateTable::Context context;
    context.converted = converted_ != 0;
    context.ladderMonitoring = monitor_->IsListActive(MonitorEngine::kLadderList);
    context.simulating = IsSimulationRunning();
    // Paste depends on the clipboard holding the format of the view in question, so the ladder
    // does not offer to paste copied list lines. Other view kinds leave the context's default.
    switch (viewKind) {
    case ViewKind::kLadder:
        context.pasteAvailable = ui_.IsClipboardFormatAvailable(ClipFormat::kLadder);
        break;
    case ViewKind::kInsList:
        context.pasteAvailable = ui_.IsClipboardFormatAvailable(ClipFormat::kInsList);
        break;
    case ViewKind::kCommentList:
        context.pasteAvailable = ui_.IsClipboardFormatAvailable(ClipFormat::kText);
        break;
    default:
        break;
    }
    states_.SetForView(viewKind, context);
}

void CLadixDoc::UpdateCommandStates()
{
    const std::uint8_t kind = ui_.GetActiveViewKind();
    // Kinds above the last known view have no command states of their own, and the states set
    // before stay.
    if (kind > ViewKind::kBatchMonitor) {
        return;
    }
    SetCommandStates(kind);
}

// --- views ------------------------------------------------------------------------

void CLadixDoc::RefreshLadderView(bool reset)
{
    ladderView_ = ui_.FindLadderView();
    if (ladderView_ == nullptr) {
        return;
    }
    // The cursor is reset before the layout is renewed, so the layout already works with the new
    // cursor.
    if (reset) {
        ladderView_->ResetCursor();
    }
    ladderView_->UpdateLayout();
}

// Returns what the view's layout update reports, or 0 when no list view is open.
int CLadixDoc::RefreshInsListView(bool reset)
{
    insListView_ = ui_.FindInsListView();
    if (insListView_ == nullptr) {
        return 0;
    }
    if (reset) {
        insListView_->ResetCursor();
    }
    return insListView_->UpdateLayout();
}

// The common path of the view commands: find is the lookup method for the wanted view, cache the
// member that remembers it. The cache is overwritten even with null, so a closed view leaves no
// stale pointer behind, and op runs only when a view was found.
template <class View, class Op>
void CLadixDoc::Forward(View* (LadixDocUi::*find)(), View*& cache, Op op)
{
    cache = (ui_.*find)();
    if (cache != nullptr) {
        op(*cache);
    }
}

// Writes one parameterless command method per line: Name is the method, Find the lookup, Cache the
// pointer member and Call the view's method. LADIX_FORWARD(LadderRelayout, FindLadderView,
// ladderView_, UpdateLayout) defines CLadixDoc::LadderRelayout(), which calls UpdateLayout on the
// ladder view. Commands with arguments, results or follow-up work are written out by hand.
#define LADIX_FORWARD(Name, Find, Cache, Call)                                                               \
    void CLadixDoc::Name()                                                                                   \
    {                                                                                                        \
        Forward(&LadixDocUi::Find, Cache, [](auto& view) { view.Call(); });                                  \
    }

LADIX_FORWARD(RemarkListPaste, FindCommentListView, commentListView_, GridPaste)
LADIX_FORWARD(RemarkListSelectAll, FindCommentListView, commentListView_, GridSelectAll)

void CLadixDoc::RemarkListRefreshComment(const std::string& elemName, std::int32_t number,
                                         const std::string& comment)
{
    // The arguments can be captured by reference because Forward runs the operation before it
    // returns.
    Forward(&LadixDocUi::FindCommentListView, commentListView_,
            [&](CommentListViewOps& view) { view.RefreshComment(elemName, number, comment); });
}
LADIX_FORWARD(ResMonitorSelectAll, FindDeviceMonitorView, deviceMonitorView_, GridSelectAll)
LADIX_FORWARD(LadderCut, FindLadderView, ladderView_, CutSelection)
LADIX_FORWARD(LadderPaste, FindLadderView, ladderView_, PasteSelection)
LADIX_FORWARD(LadderSelectAll, FindLadderView, ladderView_, SelectAll)
LADIX_FORWARD(LadderInsertRow, FindLadderView, ladderView_, InsertRow)
LADIX_FORWARD(LadderDeleteRow, FindLadderView, ladderView_, DeleteRow)
LADIX_FORWARD(LadderInsertColumn, FindLadderView, ladderView_, InsertColumn)
LADIX_FORWARD(LadderDeleteColumn, FindLadderView, ladderView_, DeleteColumn)
LADIX_FORWARD(LadderConvert, FindLadderView, ladderView_, ConvertLadder)
LADIX_FORWARD(LadderGoTop, FindLadderView, ladderView_, GoTop)
LADIX_FORWARD(LadderGoBottom, FindLadderView, ladderView_, GoBottom)
LADIX_FORWARD(LadderFindStep, FindLadderView, ladderView_, FindStep)
LADIX_FORWARD(LadderEditDeviceComment, FindLadderView, ladderView_, EditDeviceComment)
LADIX_FORWARD(LadderEditOutputComment, FindLadderView, ladderView_, EditOutputComment)
LADIX_FORWARD(LadderEditBlockComment, FindLadderView, ladderView_, EditBlockComment)
LADIX_FORWARD(LadderFindDevice, FindLadderView, ladderView_, FindDevice)
LADIX_FORWARD(LadderFindInstruction, FindLadderView, ladderView_, FindIns)
LADIX_FORWARD(LadderReplaceDevice, FindLadderView, ladderView_, ReplaceDevice)
LADIX_FORWARD(LadderReplaceInstruction, FindLadderView, ladderView_, ReplaceIns)
LADIX_FORWARD(LadderStartMonitor, FindLadderView, ladderView_, StartMonitor)
LADIX_FORWARD(LadderStopMonitor, FindLadderView, ladderView_, StopMonitor)
LADIX_FORWARD(LadderSetDevice, FindLadderView, ladderView_, SetDeviceValue)
LADIX_FORWARD(LadderRelayout, FindLadderView, ladderView_, UpdateLayout)
LADIX_FORWARD(LadderConfigInsParam, FindLadderView, ladderView_, OpenParamDialog)
LADIX_FORWARD(InsListCopy, FindInsListView, insListView_, CopyLines)
LADIX_FORWARD(InsListCut, FindInsListView, insListView_, CutLines)
LADIX_FORWARD(InsListPaste, FindInsListView, insListView_, PasteLines)
LADIX_FORWARD(InsListSelectAll, FindInsListView, insListView_, SelectAll)
LADIX_FORWARD(InsListInsertRow, FindInsListView, insListView_, InsertLine)
LADIX_FORWARD(InsListDeleteRow, FindInsListView, insListView_, DeleteLine)
LADIX_FORWARD(InsListGoTop, FindInsListView, insListView_, GoTop)
LADIX_FORWARD(InsListGoBottom, FindInsListView, insListView_, GoBottom)
LADIX_FORWARD(InsListFindStep, FindInsListView, insListView_, FindStep)
LADIX_FORWARD(InsListEditDeviceComment, FindInsListView, insListView_, EditDeviceComment)
LADIX_FORWARD(InsListEditOutputComment, FindInsListView, insListView_, EditOutputComment)
LADIX_FORWARD(InsListEditBlockComment, FindInsListView, insListView_, EditBlockComment)
LADIX_FORWARD(InsListFindDevice, FindInsListView, insListView_, FindDevice)
LADIX_FORWARD(InsListFindInstruction, FindInsListView, insListView_, FindIns)
LADIX_FORWARD(InsListReplaceDevice, FindInsListView, insListView_, ReplaceDevice)
LADIX_FORWARD(InsListReplaceInstruction, FindInsListView, insListView_, ReplaceIns)
LADIX_FORWARD(InsListSetDevice, FindInsListView, insListView_, SetDeviceValue)
LADIX_FORWARD(InsListConfigInsParam, FindInsListView, insListView_, OpenParamDialog)
LADIX_FORWARD(ResMonitorSetDevice, FindDeviceMonitorView, deviceMonitorView_, OpenDeviceSetting)
LADIX_FORWARD(BatchMonitorSetDevice, FindBatchMonitorView, batchMonitorView_, OpenDeviceSetting)

#undef LADIX_FORWARD

void CLadixDoc::RemarkListCopy()
{
    Forward(&LadixDocUi::FindCommentListView, commentListView_, [this](CommentListViewOps& view) {
        view.GridCopy();
        // The copy may just have put text on the clipboard, so the paste command is judged again
        // after it, not before.
        states_.Set(Cmd::kPaste, ui_.IsClipboardFormatAvailable(ClipFormat::kText));
    });
}

void CLadixDoc::RemarkListCut()
{
    Forward(&LadixDocUi::FindCommentListView, commentListView_, [this](CommentListViewOps& view) {
        view.GridCut();
        states_.Set(Cmd::kPaste, ui_.IsClipboardFormatAvailable(ClipFormat::kText));
    });
}

void CLadixDoc::LadderCopy()
{
    Forward(&LadixDocUi::FindLadderView, ladderView_, [this](LadderViewOps& view) {
        // The cursor cell is selected and a repaint requested only when something was copied;
        // otherwise the selection stays as it is.
        if (view.CopySelection()) {
            view.SelectCursorCell();
            SetLadderRepaintPending();
        }
    });
}

void CLadixDoc::LadderUndo()
{
    // The view itself is not used, but it must be open for the undo to run. The project is marked
    // modified only if Restore reports that it brought something back.
    Forward(&LadixDocUi::FindLadderView, ladderView_, [this](LadderViewOps&) {
        if (undo_.Restore(UndoView::kLadder)) {
            states_.SetModified(true);
        }
    });
}

void CLadixDoc::InsListUndo()
{
    Forward(&LadixDocUi::FindInsListView, insListView_, [this](InsListViewOps&) {
        if (undo_.Restore(UndoView::kList)) {
            states_.SetModified(true);
        }
    });
}

void CLadixDoc::LadderPlaceSymbol(std::uint8_t kind)
{
    Forward(&LadixDocUi::FindLadderView, ladderView_,
            [kind](LadderViewOps& view) { view.PlaceElement(kind); });
}

int CLadixDoc::InsListRelayout()
{
    int result = 0;
    Forward(&LadixDocUi::FindInsListView, insListView_,
            [&result](InsListViewOps& view) { result = view.UpdateLayout(); });
    return result;
}

// --- modeless dialogs and simulation -----------------------------------------------

void CLadixDoc::ShowModeless(std::unique_ptr<ModelessWindow>& slot,
                             const std::function<std::unique_ptr<ModelessWindow>()>& create)
{
    // One slot holds one dialog. A visible one is kept; one that exists but is hidden is destroyed
    // before its successor is created, so the two never exist side by side.
    if (slot != nullptr) {
        if (slot->IsVisible()) {
            return; // the open dialog stays as it is
        }
        slot.reset();
    }
    slot = create();
}

void CLadixDoc::ShowProCheckDlg()
{
    ShowModeless(proCheckDlg_, [this] { return ui_.CreateProCheckDlg(); });
}

void CLadixDoc::ShowResUsedListDlg()
{
    ShowModeless(resUsedListDlg_, [this] { return ui_.CreateResUsedListDlg(); });
}

// The block list and the set-up sheet take turns: while the sheet has its window, asking for the
// list does nothing.
void CLadixDoc::ShowFuncLadderDlg()
{
    if (funcLadderDlg_ != nullptr && funcLadderDlg_->IsVisible()) {
        return;
    }
    if (funcLadderSheet_ != nullptr && funcLadderSheet_->HasWindow()) {
        return; // a block is being set up; the list comes back after it
    }
    ShowModeless(funcLadderDlg_, [this] { return tools_.CreateFuncLadderDlg(); });
}

void CLadixDoc::OpenFuncLadderSet(const std::string& blockName, const std::string& libraryFile)
{
    // The catalogue names the plug-in in GBK; the file system spells it its
    // own way, in which no trail byte can pass for a separator.
    const std::string fileName = platform::GbkToPath(libraryFile);
    // A refused name yields an empty path, which ends in the same message as a missing file. The
    // check runs on the converted name, the one that really goes into the path.
    const std::string path =
        IsBareFileName(fileName) ? platform::LibraryPath("dll\\LadderBlock\\" + fileName) : std::string();
    if (path.empty() || !IsRegularFile(path)) {
        ui_.ShowInfo(texts::kNoFuncLadderLibrary);
        return;
    }
    if (funcLadderSheet_ != nullptr) {
        if (funcLadderSheet_->HasWindow()) {
            return; // the open sheet stays
        }
        funcLadderSheet_.reset();
    }
    funcLadderSheet_ = tools_.CreateFuncLadderSheet(blockName, libraryFile, path);
    // The sheet learns whether its library loads only while being created. If it did not, the
    // window is closed but the object stays in the slot, to be released by a later call that finds
    // it without a window, or by the destructor.
    if (funcLadderSheet_ != nullptr && !funcLadderSheet_->IsLibraryLoaded()) {
        funcLadderSheet_->Hide();
        funcLadderSheet_->CloseSheet();
    }
}

// Ends a running simulation or starts one. The start first passes every refusal (monitoring or a
// value change under way, a block in error) and loads the simulator after them, so a refused start
// loads nothing.
void CLadixDoc::ToggleSimulation()
{
    if (IsSimulationRunning()) {
        monitor_->StopAll();
        simDlg_.reset();
        return;
    }
    if (monitor_->IsValueChangeInProgress() || monitor_->IsListActive(MonitorEngine::kLadderList) ||
        monitor_->IsListActive(MonitorEngine::kDeviceMonitorList) ||
        monitor_->IsListActive(MonitorEngine::kBatchMonitorList)) {
        ui_.ShowInfo(texts::kSimBusy);
        return;
    }
    std::uint16_t errorLine = 0;
    if (ladder_.FindErrorBlock(&errorLine)) {
        // The cursor goes to the faulty line before the message appears, so the user sees the
        // place behind it.
        if (LadderViewOps* view = ui_.ShowLadderView()) {
            view->SetCursorToIns(errorLine);
            view->ShowCursor();
        }
        ui_.ShowInfo(texts::kSimErrorBlock);
        return;
    }
    if (monitor_->LoadSimulator() != SimulatorResult::kLoaded) {
        ui_.ShowInfo(texts::kSimLoadFailed);
        return;
    }
    if (LadderViewOps* view = ui_.ShowLadderView()) {
        view->SetCursorToIns(0);
        view->ShowCursor();
    }
    // The flag is set before the command states are updated, because their context asks whether a
    // simulation is running.
    SetSimulationRunning(true);
    LadderStartMonitor();
    UpdateCommandStates();
    simDlg_.reset();
    simDlg_ = ui_.CreateSimDlg(app_.GetSimRunHide() != 0);
    // Creating the dialog may take the focus, so it is handed back to the main window last.
    ui_.FocusMainWindow();
}

// --- operation log ------------------------------------------------------------------

void CLadixDoc::PruneLogFile()
{
    log_.Prune();
}

// System and type names come from the loaded database, so this may be called only after a
// successful load; NewProject does so near its end.
void CLadixDoc::LogNewProject()
{
    log_.Write(OperationLog::kProject, std::string(texts::kLogNewProject) + sys_.GetSystemName() +
                                           texts::kLogNewProjectType + sys_.GetPlcTypeName());
}

void CLadixDoc::LogOpenProject(const std::string& path)
{
    // The path is turned into GBK before it joins the log text, and the quotes keep a path with
    // spaces readable as one.
    log_.Write(OperationLog::kProject,
               std::string(texts::kLogOpenProject) + "\"" + platform::PathToGbk(path) + "\"");
}

void CLadixDoc::LogSaveProject(const std::string& path)
{
    log_.Write(OperationLog::kProject,
               std::string(texts::kLogSaveProject) + "\"" + platform::PathToGbk(path) + "\"");
}

void CLadixDoc::LogRecipeDownload()
{
    log_.Write(OperationLog::kRecipe, texts::kLogRecipeDownload);
}

void CLadixDoc::LogRecipeImport()
{
    log_.Write(OperationLog::kRecipe, texts::kLogRecipeImport);
}

void CLadixDoc::LogRecipeRead()
{
    log_.Write(OperationLog::kRecipe, texts::kLogRecipeRead);
}

void CLadixDoc::LogRecipeExport()
{
    log_.Write(OperationLog::kRecipe, texts::kLogRecipeExport);
}

void CLadixDoc::LogRecipePresetUpdate()
{
    log_.Write(OperationLog::kRecipe, texts::kLogRecipePresetUpdate);
}

void CLadixDoc::LogPlcRun()
{
    log_.Write(OperationLog::kController, texts::kLogPlcRun);
}

void CLadixDoc::LogPlcStop()
{
    log_.Write(OperationLog::kController, texts::kLogPlcStop);
}

void CLadixDoc::LogPlcRead()
{
    log_.Write(OperationLog::kController, texts::kLogPlcRead);
}

void CLadixDoc::LogPlcWrite(std::uint16_t firstStep, std::uint16_t lastStep)
{
    char text[128];
    // snprintf never writes past the buffer: a longer text would be cut to 127 bytes and the
    // closing zero.
    std::snprintf(text, sizeof text, texts::kLogPlcWrite, static_cast<int>(firstStep),
                  static_cast<int>(lastStep));
    log_.Write(OperationLog::kController, text);
}

void CLadixDoc::LogDeviceValueChange(std::uint8_t widthCode, const std::string& deviceText,
                                     const std::string& valueText)
{
    // Codes 0, 2 and 3 stand for bit, word and double word; any other code is logged without a
    // width. With code 2, device "D10" and value "5", the entry ends in the word label followed by
    // "D10 = 5".
    const char* width = widthCode == 0   ? texts::kLogWidthBit
                        : widthCode == 2 ? texts::kLogWidthWord
                        : widthCode == 3 ? texts::kLogWidthDWord
                                         : "";
    log_.Write(OperationLog::kController,
               std::string(texts::kLogValueChange) + width + deviceText + " = " + valueText);
}

} // namespace model
