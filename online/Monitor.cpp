/*
 * Polls a controller, or a simulator library in its place, with lists of requests and keeps the
 * latest answer to each. The user-interface thread fills the lists, activates them and reads the
 * values, while a recurring tick looks at the communication status, stores the answer to the one
 * request in flight and sends the next. Both sides share the lists, slots and library pointers
 * under mutex_; the tick only tries that lock, so it skips a turn instead of waiting. A value
 * change holds the lists back until EndValueChange. Ends of pass and errors reach the views
 * through calls posted to the user-interface thread. The link must be loaded before the port is
 * opened, and an active list is polled only while the link is bound.
 */
#include "online/Monitor.h"

#include "online/OnlineTexts.h"

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "online/MonitorModelReader.h"
#include "platform/ByteOrder.h"
#include "platform/PeriodicTimer.h"
#include "seriallink/LinkConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace online {

namespace {

namespace Status = seriallink::status;

constexpr char kTextCommError[] = "\xcd\xa8\xd0\xc5\xb4\xed\xce\xf3\xa1\xa3";   // 通信错误。
constexpr char kTextCommTimeout[] = "\xcd\xa8\xd0\xc5\xb3\xac\xca\xb1\xa1\xa3"; // 通信超时。

bool IsRead(std::uint8_t type)
{
    return type == model::MonitorEngine::kReadBits || type == model::MonitorEngine::kReadBytes;
}

// Forces and writes are commands to be carried out one by one, so AddRequest appends them and
// never merges them as it does reads.
bool IsAppended(std::uint8_t type)
{
    return type == model::MonitorEngine::kForceOn || type == model::MonitorEngine::kForceOff ||
           type == model::MonitorEngine::kWriteBytes;
}

// The program's ticks: the periodic timer thread.
class TimerTicks final : public MonitorTicks {
public:
    void Start(Tick tick) override
    {
        // Without a timer the engine never ticks; nothing is reported.
        timer_.Start(CMonitor::kTickPeriod, std::move(tick));
    }
    void Wake() override { timer_.Wake(); }
    void Stop() override { timer_.Stop(); }
    std::uint64_t Missed() const override { return timer_.Missed(); }

private:
    platform::PeriodicTimer timer_;
};

// Any source other than the timer gives null, and the constructor then starts no ticks.
std::unique_ptr<MonitorTicks> TicksOf(CMonitor::TickSource source)
{
    if (source == CMonitor::TickSource::kTimer) {
        return std::make_unique<TimerTicks>();
    }
    return nullptr;
}

} // namespace

// The limit is the highest number allowed: kListCount - 1 where only a polled list makes sense,
// kValueChangeList where the value-change slot may be named too.
void CMonitor::CheckList(std::uint8_t list, std::uint8_t limit)
{
    if (list > limit) {
        throw std::out_of_range("monitor list " + std::to_string(list));
    }
}

CMonitor::CMonitor(MonitorHost& document, MonitorApp& app, MonitorUi& ui, TickSource ticks)
    : CMonitor(document, app, ui, TicksOf(ticks))
{}

CMonitor::CMonitor(MonitorHost& document, MonitorApp& app, MonitorUi& ui, std::unique_ptr<MonitorTicks> ticks)
    : doc_(document), app_(app), ui_(ui), self_(std::make_shared<CMonitor*>(this)), ticks_(std::move(ticks))
{
    // Started in the constructor's body, when all members exist, because a tick may run on another
    // thread before the constructor returns.
    if (ticks_) {
        ticks_->Start([this] { return OnTick(); });
    }
}

CMonitor::~CMonitor()
{
    // The ticks end first, so that none can call into the libraries closed and freed below.
    // UnloadSimulator takes mutex_ itself and so runs before the lock here.
    StopTicks();
    UnloadSimulator();
    linkBound_ = false;
    std::lock_guard lock(mutex_);
    if (link_.Exports().CloseUartPort != nullptr) {
        link_.Exports().CloseUartPort();
    }
    link_.Unbind();
}

bool CMonitor::IsListActive(std::uint8_t list) const
{
    // A number outside the lists counts as inactive here, where the other list functions throw.
    return list < kListCount && listActive_[list].load();
}

void CMonitor::StopTicks()
{
    if (ticks_) {
        ticks_->Stop();
    }
    // Posted calls hold only a weak pointer to this handle; once it is gone, those still queued do
    // nothing and never touch a destroyed engine.
    self_.reset();
}

void CMonitor::WakeTicks()
{
    if (ticks_) {
        ticks_->Wake();
    }
}

void CMonitor::SetListActive(std::uint8_t list, bool active)
{
    CheckList(list, kListCount - 1);
    listActive_[list] = active;
    // A tick that finds no work returns false and relies on being woken, so a newly activated list
    // has to wake it. Deactivation needs no wake, but a tick already running may still finish its
    // send; WaitTickIdle covers that.
    if (active) {
        WakeTicks();
    }
}

void CMonitor::WaitTickIdle() const
{
    // OnTick holds this mutex from start to end, so getting it once means that no tick is running
    // any more. The next one can start right after, so the caller first clears whatever would give
    // it work.
    std::lock_guard lock(mutex_);
}

// --- link library ----------------------------------------------------------------

void CMonitor::LoadLink()
{
    // The flag goes up only once every entry point is in place, and a library
    // bound before is replaced only when no tick can be calling it.
    linkBound_ = false;
    addressTable_ = false;
    // InsSysSelect is the one export that may be missing; without it the library still binds, but
    // the selection reports that there is no topology.
    constexpr auto kRequired = static_cast<seriallink::GeneralLinkBinder::ExportSet>(
        seriallink::GeneralLinkBinder::kAllExports &
        ~seriallink::GeneralLinkBinder::Bit(seriallink::GeneralLinkExport::InsSysSelect));
    bool bound = false;
    {
        std::lock_guard lock(mutex_);
        // A request sent through the library bound before must not be matched with an answer from
        // the new one.
        inFlight_ = {};
        if (link_.Bind(ProgramFolder(), doc_.GetInsSys().GetSysCode())) {
            bound = link_.HasAll(kRequired);
        }
    }
    linkBound_ = bound;
}

void CMonitor::UnloadLink()
{
    // With the flag down a tick finds no work, so nothing calls the library during the pause
    // below, although the mutex is free then.
    linkBound_ = false;
    addressTable_ = false;
    {
        std::lock_guard lock(mutex_);
        if (link_.Exports().CloseUartPort != nullptr) {
            link_.Exports().CloseUartPort();
        }
        inFlight_ = {};
    }
    // The library finishes closing its port before it is freed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::lock_guard lock(mutex_);
    link_.Unbind();
}

int CMonitor::ReloadLink()
{
    // A library already bound is kept as it is, and the series is not selected again.
    if (linkBound_) {
        return 1;
    }
    LoadLink();
    if (!linkBound_) {
        return 0;
    }
    linkCalls_.SetPath(ProgramFolder() + "relate/");
    const model::InsSysSelectResult selected = linkCalls_.InsSysSelect(doc_.GetInsSys().GetSysCode());
    // A selection that fails returns 0 but leaves the library bound, with addressTable_ false.
    return selected == model::InsSysSelectResult::kSelected ? 1 : 0;
}

model::GeneralLink* CMonitor::GetLink()
{
    return linkBound_ ? &linkCalls_ : nullptr;
}

void CMonitor::LinkCalls::SetPath(const std::string& folder)
{
    std::lock_guard lock(owner_.mutex_);
    if (owner_.link_.Exports().SetPath != nullptr) {
        owner_.link_.Exports().SetPath(folder.c_str());
    }
}

model::InsSysSelectResult CMonitor::LinkCalls::InsSysSelect(std::uint16_t seriesCode)
{
    std::lock_guard lock(owner_.mutex_);
    // A library without the export has no address-range table either.
    const auto select = owner_.link_.Exports().InsSysSelect;
    // addressTable_ records the outcome, which HasAddressTable lets callers ask for before they
    // open a port.
    const bool selected = select != nullptr && select(seriesCode) != 0;
    owner_.addressTable_ = selected;
    return selected ? model::InsSysSelectResult::kSelected : model::InsSysSelectResult::kNoTopology;
}

int CMonitor::OpenPort(std::int32_t timeoutMs)
{
    // LoadLink raises this flag only when all required exports are in place, which is why the
    // functions below are called without a test for null.
    if (!linkBound_) {
        return 0;
    }
    const LinkPortSettings s = app_.GetLinkPortSettings();
    std::lock_guard lock(mutex_);
    const seriallink::GeneralLinkExports& fn = link_.Exports();
    if (fn.OpenUartPort(s.port, s.baudRate, s.parity, s.dataBits, s.stopBits) == 0) {
        return 0;
    }
    fn.SetTimeouts(static_cast<std::uint32_t>(timeoutMs));
    // A fresh port starts with no time-out counted and no request in flight, so an answer left
    // over from an earlier connection is not stored.
    timeoutSeen_ = false;
    inFlight_ = {};
    return 1;
}

void CMonitor::StopAll()
{
    // The owners stop first, so that each view can put its own state in order; lists they leave
    // active are cleared next, and the port closes last, when nothing is polled any more.
    if (listActive_[kLadderList]) {
        doc_.LadderStopMonitor();
    }
    if (listActive_[kDeviceMonitorList]) {
        doc_.StopViewMonitor(MonitorView::kDeviceMonitor);
    }
    if (listActive_[kBatchMonitorList]) {
        doc_.StopViewMonitor(MonitorView::kBatchMonitor);
    }
    DeactivateLeftovers();
    Disconnect();
}

// A list whose owner is gone (or did not stop it) would keep the tick
// sending on a closed port: after StopAll nothing is active.
void CMonitor::DeactivateLeftovers()
{
    for (std::uint8_t list = 0; list < kListCount; ++list) {
        if (listActive_[list]) {
            listActive_[list] = false;
            ClearList(list);
        }
    }
}

void CMonitor::Disconnect()
{
    if (doc_.IsSimulating()) {
        // The simulating flag falls before the library goes, so that ticks stop choosing the
        // simulator. UnloadSimulator locks mutex_ itself and therefore runs before the lock below.
        doc_.SetSimulating(false);
        doc_.UpdateCommandStates();
        UnloadSimulator();
    }
    std::lock_guard lock(mutex_);
    if (link_.Exports().CloseUartPort != nullptr) {
        link_.Exports().CloseUartPort();
    }
    inFlight_ = {};
}

// --- simulator ----------------------------------------------------------------------

model::SimulatorResult CMonitor::LoadSimulator()
{
    const model::InsSys& sys = doc_.GetInsSys();
    const std::string folder = ProgramFolder();
    // The library is chosen by the series code, its data file further down by the PLC type. The
    // data path is set before the program is handed over.
    const std::string path = folder + "dll/Qentor" + std::to_string(sys.GetSysCode()) + ".so";
    std::lock_guard lock(mutex_);
    const auto loaded = simulator_.Load(
        path,
        {"SimTransferM2", "SimSetDataPath", "SimSaveRes", "SimLoadRes", "SimGetPlcRunSta", "SimPlcRun",
         "SimPlcStop", "SimSetBreak", "SimContinue", "SimStep", "SimGetNowInsNo", "SimSetErrStep", "SimClose",
         "SimComToPlc", "SimSetCommStatus", "SimGetCommStatus", "SimGetResDataFromPlc", "SimGetDisableIns"});
    if (loaded != platform::DynamicLibrary::Result::Ok) {
        // An attempt that failed is unloaded, so IsLoaded stays false and a tick in simulation
        // passes without a call.
        simulator_.Unload();
        return model::SimulatorResult::kMissing;
    }
    simapi::SimulatorExports& s = sim_;
    s.SimTransferM2 = simulator_.Function<simapi::SimTransferM2Fn>("SimTransferM2");
    s.SimSetDataPath = simulator_.Function<simapi::SimSetDataPathFn>("SimSetDataPath");
    s.SimSaveRes = simulator_.Function<simapi::SimSaveResFn>("SimSaveRes");
    s.SimLoadRes = simulator_.Function<simapi::SimLoadResFn>("SimLoadRes");
    s.SimGetPlcRunSta = simulator_.Function<simapi::SimGetPlcRunStaFn>("SimGetPlcRunSta");
    s.SimPlcRun = simulator_.Function<simapi::SimPlcRunFn>("SimPlcRun");
    s.SimPlcStop = simulator_.Function<simapi::SimPlcStopFn>("SimPlcStop");
    s.SimSetBreak = simulator_.Function<simapi::SimSetBreakFn>("SimSetBreak");
    s.SimContinue = simulator_.Function<simapi::SimContinueFn>("SimContinue");
    s.SimStep = simulator_.Function<simapi::SimStepFn>("SimStep");
    s.SimGetNowInsNo = simulator_.Function<simapi::SimGetNowInsNoFn>("SimGetNowInsNo");
    s.SimSetErrStep = simulator_.Function<simapi::SimSetErrStepFn>("SimSetErrStep");
    s.SimClose = simulator_.Function<simapi::SimCloseFn>("SimClose");
    s.SimComToPlc = simulator_.Function<simapi::SimComToPlcFn>("SimComToPlc");
    s.SimSetCommStatus = simulator_.Function<simapi::SimSetCommStatusFn>("SimSetCommStatus");
    s.SimGetCommStatus = simulator_.Function<simapi::SimGetCommStatusFn>("SimGetCommStatus");
    s.SimGetResDataFromPlc = simulator_.Function<simapi::SimGetResDataFromPlcFn>("SimGetResDataFromPlc");
    s.SimGetDisableIns = simulator_.Function<simapi::SimGetDisableInsFn>("SimGetDisableIns");

    const std::string dataPath = folder + "relate/PLC" + std::to_string(sys.GetPlcType()) + ".sd";
    s.SimSetDataPath(dataPath.c_str());
    // The simulator reads the records of the whole image; a program that
    // cannot be encoded is not handed over half-made.
    const std::span<const std::uint8_t> image = doc_.EncodeProjectImage();
    if (image.size() < model::CUserPro::kImageSize) {
        s.SimClose();
        // The pointers are cleared before the library goes, so none is left pointing into unloaded
        // code.
        sim_ = {};
        simulator_.Unload();
        return model::SimulatorResult::kNotEncoded;
    }
    // The simulator gets the image from behind its header.
    s.SimTransferM2(image.data() + model::CUserPro::kHeaderSize);
    return model::SimulatorResult::kLoaded;
}

void CMonitor::UnloadSimulator()
{
    std::lock_guard lock(mutex_);
    // A repeated call ends here, so Disconnect and the destructor may both come through.
    if (!simulator_.IsLoaded()) {
        return;
    }
    if (sim_.SimClose != nullptr) {
        sim_.SimClose();
    }
    sim_ = {};
    simulator_.Unload();
}

std::vector<std::uint16_t> CMonitor::GetSimUnsupportedLines() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::uint16_t> lines;
    if (sim_.SimGetDisableIns == nullptr) {
        return lines;
    }
    const std::uint16_t* p = sim_.SimGetDisableIns();
    if (p == nullptr) {
        return lines;
    }
    const std::uint16_t count = std::min<std::uint16_t>(p[0], model::CUserPro::kMaxLines);
    lines.assign(p + 1, p + 1 + count);
    return lines;
}

// --- request lists ---------------------------------------------------------------------

void CMonitor::ClearList(std::uint8_t list)
{
    CheckList(list, kValueChangeList);
    std::lock_guard lock(mutex_);
    if (list == kValueChangeList) {
        // This only drops a change not yet sent. One already in flight keeps its generation, so
        // its answer is still taken.
        valueChangeCount_ = 0;
        return;
    }
    RequestList& l = lists_[list];
    l.count = 0;
    l.cursor = 0;
    ++l.generation; // an answer still on its way belongs to nothing now
}

void CMonitor::ResetCursor(std::uint8_t list)
{
    CheckList(list, kListCount - 1);
    std::lock_guard lock(mutex_);
    // The next pass begins at the first request; the values already held stay readable.
    lists_[list].cursor = 0;
}

std::uint16_t CMonitor::GetRequestCount(std::uint8_t list) const
{
    CheckList(list, kValueChangeList);
    std::lock_guard lock(mutex_);
    return list == kValueChangeList ? valueChangeCount_ : lists_[list].count;
}

MonitorRequest CMonitor::GetRequest(std::uint8_t list, std::uint16_t index) const
{
    CheckList(list, kValueChangeList);
    std::lock_guard lock(mutex_);
    if (list == kValueChangeList) {
        // There is only one value-change request, so the index is not looked at.
        return valueChangeRequest_;
    }
    if (index >= lists_[list].count) {
        throw std::out_of_range("monitor request " + std::to_string(index));
    }
    return lists_[list].requests[index];
}

bool CMonitor::IsIndexRegisterElem(std::uint16_t elemIndex) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    return elemIndex == sys.GetOpKindElem(sys.GetIndexHighOpKind(), 0) ||
           elemIndex == sys.GetOpKindElem(sys.GetIndexLowOpKind(), 0);
}

int CMonitor::AddRequest(std::uint8_t list, std::uint8_t type, std::uint16_t elemIndex, std::uint16_t address,
                         std::uint8_t count, std::int32_t value)
{
    CheckList(list, kValueChangeList);
    if (count == 0 || count > kMaxRequestBytes) {
        return 0; // a slot holds 64 bytes
    }
    const MonitorRequest request{type, elemIndex, address, value, count};
    std::lock_guard lock(mutex_);
    if (list == kValueChangeList) {
        // A value change not yet sent is replaced; one in flight answers
        // for itself (its reply is dropped).
        valueChangeRequest_ = request;
        valueChangeSlot_.state = SlotState::kWaiting;
        valueChangeCount_ = 1;
        // The new generation makes the reply to an earlier change stale, so it cannot be taken for
        // the answer to this one.
        ++valueChangeGeneration_;
        currentList_ = kValueChangeList;
        valueChange_ = true;
        WakeTicks();
        return 1;
    }
    RequestList& l = lists_[list];
    if (!IsAppended(type)) {
        const int merged = AddRead(l, request);
        if (merged != 0) {
            return merged;
        }
    }
    if (l.count >= kMaxRequests) {
        return 0;
    }
    l.requests[l.count] = request;
    // Slots are reused after ClearList. In this state ReadSlots passes the slot over, so the
    // values of its previous request are not handed out.
    l.slots[l.count].state = SlotState::kWaiting;
    ++l.count;
    return 1;
}

// Merges a read into the first queued read of the same type and element that
// can take it: 1 when merged or already covered, 0 when it must be appended.
int CMonitor::AddRead(RequestList& l, const MonitorRequest& n) const
{
    const bool indexRegister = IsIndexRegisterElem(n.elemIndex);
    const int unit = model::inssys::Width::Bytes(doc_.GetInsSys().GetElemWidth(n.elemIndex));
    const int newStart = n.address;
    // The end is exclusive: a read at 100 with 4 bytes ends at 104, and a new one at 104 touches
    // it and can extend it.
    const int newEnd = newStart + n.count;
    for (std::size_t k = 0; k < l.count; ++k) {
        MonitorRequest& r = l.requests[k];
        if (r.type != n.type || r.elemIndex != n.elemIndex) {
            continue;
        }
        const int start = r.address;
        const int end = start + r.count;
        if (start == newStart) {
            // With the same start the longer read covers both. This is the only merge allowed for
            // index registers.
            r.count = std::max(r.count, n.count);
            return 1;
        }
        if (indexRegister) {
            continue; // index registers are read one by one
        }
        if (start - unit == newStart) {
            // The new range begins one device before the request.
            const int merged = newEnd <= end ? unit + r.count : n.count;
            // For words with a request at 100 of 4 bytes, a new read at 98 of 2 bytes gives 2 + 4
            // = 6 bytes from 98. If the new read has 10 bytes it already reaches past the old end,
            // and its own length is enough.
            if (merged <= kMaxRequestBytes) {
                r.address = n.address;
                r.count = static_cast<std::uint8_t>(merged);
                return 1;
            }
            continue;
        }
        if (start < newStart && newStart <= end) {
            if (newEnd <= end) {
                return 1;
            }
            // A merge must stay within what a slot holds. A request at 100 with 60 bytes cannot
            // take 6 more at 160, since 66 is over the limit, so the search goes on and may end in
            // an appended request.
            if (newEnd - start <= kMaxRequestBytes) {
                r.count = static_cast<std::uint8_t>(newEnd - start);
                return 1;
            }
        }
    }
    return 0;
}

void CMonitor::AddRunStateRequests(std::uint8_t list)
{
    CheckList(list, kListCount - 1);
    const model::InsSys& sys = doc_.GetInsSys();
    // UpdateRunStateTexts reads these same two devices back, so the relative numbers 0 and 10 here
    // and there must agree. If the list is full the request is simply not added, and the matching
    // text is not updated.
    auto add = [&](std::uint16_t opKind, std::uint16_t relative) {
        const std::uint16_t elem = sys.GetOpKindElem(opKind, 0);
        const std::uint16_t address = sys.GetDeviceAddress(elem, relative);
        switch (sys.GetElemWidth(elem)) {
        case model::inssys::Width::kBit:
            // Bit reads take a bit address. Relative number 0 is the first bit of its byte, so
            // eight times the byte address is enough.
            AddRequest(list, kReadBits, elem, static_cast<std::uint16_t>(address * 8u), 1, 0);
            break;
        case model::inssys::Width::kByte:
            AddRequest(list, kReadBytes, elem, address, 1, 0);
            break;
        case model::inssys::Width::kWord:
            AddRequest(list, kReadBytes, elem, address, 2, 0);
            break;
        case model::inssys::Width::kDWord:
            AddRequest(list, kReadBytes, elem, address, 4, 0);
            break;
        default:
            break; // no such element in this database
        }
    };
    add(sys.GetStatusRelayOpKind(), 0); // the run bit
    add(sys.GetStatusRegOpKind(), 10);  // the scan time, in 0.1 ms
}

int CMonitor::GetValues(std::uint8_t list, std::uint16_t elemIndex, std::uint16_t number,
                        std::span<std::int32_t> out) const
{
    CheckList(list, kValueChangeList);
    // The lock keeps a tick from storing an answer halfway through the read. The result is 1 with
    // every value filled in, or 0 with the output untouched.
    std::lock_guard lock(mutex_);
    if (list == kValueChangeList) {
        return ReadSlots({&valueChangeSlot_, 1}, elemIndex, number, out);
    }
    const RequestList& l = lists_[list];
    return ReadSlots({l.slots.data(), l.count}, elemIndex, number, out);
}

MonitorValues CMonitor::CopyValues(std::uint8_t list) const
{
    CheckList(list, kListCount - 1);
    std::lock_guard lock(mutex_);
    const RequestList& l = lists_[list];
    // Only the slots in use are copied, all under one lock, so the values of one copy do not
    // change while a caller goes through them.
    return {{l.slots.begin(), l.slots.begin() + l.count}};
}

int CMonitor::GetValues(const MonitorValues& values, std::uint16_t elemIndex, std::uint16_t number,
                        std::span<std::int32_t> out) const
{
    // No lock is needed, since ticks do not write to the caller's copy.
    return ReadSlots(values.slots, elemIndex, number, out);
}

// The first slot that holds every device asked for answers. Callers hold
// the lock or read a copy.
int CMonitor::ReadSlots(std::span<const MonitorValueSlot> slots, std::uint16_t elemIndex,
                        std::uint16_t number, std::span<std::int32_t> out) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    const std::uint8_t width = sys.GetElemWidth(elemIndex);
    const long relative = static_cast<long>(number) - sys.GetElemMin(elemIndex);
    // Refuses an element of unknown width and a number below the element's lowest.
    if (width > model::inssys::Width::kDWord || relative < 0) {
        return 0;
    }
    const long a = sys.GetDeviceAddress(elemIndex, static_cast<std::uint16_t>(relative));
    const long count = static_cast<long>(out.size());
    const long bitOffset = relative % 8;
    long s = a;
    long e = 0;
    switch (width) {
    case model::inssys::Width::kBit:
        // Bits are compared by bit address, starting at the first bit of the byte. One device at
        // relative number 10 and byte address 101 gives s = 808 and e = 808 + 2 + 1 - 1 = 810.
        s = 8 * a;
        e = s + bitOffset + count - 1;
        break;
    case model::inssys::Width::kByte:
        e = a + count - 1;
        break;
    case model::inssys::Width::kWord:
        e = a + 2 * count - 1;
        break;
    default:
        e = a + 4 * count - 1;
        break;
    }
    const bool indexRegister = IsIndexRegisterElem(elemIndex);
    auto covers = [&](const MonitorValueSlot& slot) {
        if (slot.state != SlotState::kValid || slot.elemIndex != elemIndex || s < slot.address) {
            return false;
        }
        if (width == model::inssys::Width::kBit) {
            return e <= slot.address + 8L * slot.count - 1;
        }
        // The whole range must lie in one slot; values are never pieced together from two. An
        // index register must also begin the slot, as AddRead keeps those with different addresses
        // in separate requests.
        return e <= slot.address + static_cast<long>(slot.count) - 1 && (!indexRegister || s == slot.address);
    };

    const MonitorValueSlot* hit = nullptr;
    for (std::size_t k = 0; k < slots.size() && hit == nullptr; ++k) {
        if (covers(slots[k])) {
            hit = &slots[k];
        }
    }
    if (hit == nullptr) {
        return 0;
    }
    const auto& d = hit->data;
    // The distance into the slot, in bits for bit devices and in bytes otherwise.
    const long o = s - hit->address;
    for (long i = 0; i < count; ++i) {
        std::int32_t v = 0;
        switch (width) {
        case model::inssys::Width::kBit: {
            // For a range starting at bit 808 in a slot that begins at 800, o is 8; with a bit
            // offset of 2 the first value is at place 10, which is bit 2 of byte 1.
            const long p = bitOffset + o + i;
            v = (d[static_cast<std::size_t>(p / 8)] >> (p % 8)) & 1;
            break;
        }
        case model::inssys::Width::kByte:
            v = d[static_cast<std::size_t>(o + i)];
            break;
        case model::inssys::Width::kWord: {
            // Words come out unsigned, so FFFF hex is 65535; CombineValue gives them a sign.
            // Double words keep their bits, so FFFFFFFF hex is -1.
            v = platform::LoadU16LE(d, static_cast<std::size_t>(o + 2 * i));
            break;
        }
        default: {
            v = static_cast<std::int32_t>(platform::LoadU32LE(d, static_cast<std::size_t>(o + 4 * i)));
            break;
        }
        }
        out[static_cast<std::size_t>(i)] = v;
    }
    return 1;
}

std::uint8_t CMonitor::GetValueChangeState() const
{
    std::lock_guard lock(mutex_);
    return valueChangeSlot_.state;
}

void CMonitor::EndValueChange()
{
    std::lock_guard lock(mutex_);
    valueChange_ = false;
    // SendNext sends nothing while the current list is not a polled one, so it has to point back
    // at a real list for polling to resume.
    currentList_ = kLadderList;
}

// --- the tick -----------------------------------------------------------------------------

bool CMonitor::HasWork() const
{
    // While an error is being handled there is no work, even with active lists; PostError's call
    // lowers the flag and wakes the ticks.
    if (!linkBound_ || errorHandling_) {
        return false;
    }
    return valueChange_ || listActive_[0] || listActive_[1] || listActive_[2];
}

bool CMonitor::OnTick()
{
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) {
        return true; // a user-interface operation works on the lists
    }
    tickBusy_ = true;
    // The guard lowers the flag on every way out and, being declared after the lock, does so
    // before the mutex is released.
    struct BusyGuard {
        std::atomic<bool>& busy;
        ~BusyGuard() { busy = false; }
    } guard{tickBusy_};

    if (!HasWork()) {
        // False lets the ticks rest until WakeTicks; true asks for another one.
        return false;
    }
    const bool simulating = doc_.IsSimulating();
    // The simulating flag may be up while the library is not loaded; the tick then waits without
    // calling it.
    if (simulating && !simulator_.IsLoaded()) {
        return true;
    }
    const std::uint8_t status = simulating ? sim_.SimGetCommStatus() : link_.Exports().GetCommStatus();
    lastStatus_ = status;
    switch (status) {
    case Status::kBusy:
        // The request is still under way; the next tick asks again.
        break;
    case Status::kIdle:
    case Status::kDone:
    case Status::kChecksumError:
        // A checksum error leaves the request's slot as it was; the next
        // request goes out at once.
        if (status == Status::kChecksumError && InFlightIsValueChange()) {
            // A value change is not repeated, so it has to end as failed here, or the dialog's
            // timer would wait for a result that never comes.
            valueChangeSlot_.state = SlotState::kFailed;
        }
        inFlight_ = {};
        SendNext(simulating);
        break;
    case Status::kAcknowledged:
    case Status::kDataReady: {
        // Any answer wipes out an earlier time-out, so only two time-outs with no answer between
        // them are reported.
        timeoutSeen_ = false;
        const std::uint8_t* reply = nullptr;
        if (status == Status::kDataReady) {
            reply = simulating ? sim_.SimGetResDataFromPlc() : link_.Exports().GetResDataFromPlc();
        }
        // An acknowledgement carries no data and passes null, which completes a force or write.
        // The next request goes out in the same tick.
        StoreReply(reply);
        SendNext(simulating);
        break;
    }
    default:
        HandleErrorStatus(status, simulating);
        break;
    }
    // Asked again, because an error handled above may have taken the work away.
    return HasWork();
}

bool CMonitor::InFlightIsValueChange() const
{
    // The generation tells the current change from one that was replaced after it had been sent.
    return inFlight_.active && inFlight_.list == kValueChangeList &&
           inFlight_.generation == valueChangeGeneration_;
}

// Stores the answer into the slot of the request in flight. An answer to a
// list cleared since, or to a value change replaced since, belongs to nothing.
void CMonitor::StoreReply(const std::uint8_t* reply)
{
    if (!inFlight_.active) {
        return;
    }
    // Copied and cleared first, so that no early return below leaves the request in flight.
    const InFlight sent = inFlight_;
    inFlight_ = {};
    MonitorValueSlot* slot = nullptr;
    if (sent.list == kValueChangeList) {
        if (sent.generation != valueChangeGeneration_) {
            return;
        }
        slot = &valueChangeSlot_;
    } else {
        RequestList& l = lists_[sent.list];
        if (sent.generation != l.generation || sent.index >= l.count) {
            return;
        }
        slot = &l.slots[sent.index];
    }
    const MonitorRequest& r = sent.request;
    const bool read = IsRead(r.type);
    // Only a waiting slot changes state. Once a polled read is valid it stays so, and a later null
    // reply leaves the old data in place.
    if (slot->state == SlotState::kWaiting) {
        slot->state = read ? (reply != nullptr ? SlotState::kValid : SlotState::kFailed) : SlotState::kDone;
    }
    if (read && reply != nullptr) {
        // The slot describes the range it holds, even when the request has
        // been widened since it was sent.
        slot->elemIndex = r.elemIndex;
        slot->address = r.address;
        slot->count = r.count;
        // The count fits the slot, because AddRequest and AddRead both hold requests to
        // kMaxRequestBytes.
        std::memcpy(slot->data.data(), reply, r.count);
    }
}

void CMonitor::SendNext(bool simulating)
{
    if (valueChange_) {
        // Lists wait while a value change is in progress.
        if (valueChangeCount_ == 1) {
            // Zeroing the count sends the change exactly once; later ticks send nothing more until
            // EndValueChange.
            valueChangeCount_ = 0;
            inFlight_ = {true, kValueChangeList, 0, valueChangeGeneration_, valueChangeRequest_};
            Send(valueChangeRequest_, simulating);
        }
        return;
    }
    if (currentList_ >= kListCount) {
        return;
    }
    std::uint8_t list = currentList_;
    // At most one end of pass per list before something is sent.
    for (int step = 0; step < 2 * kListCount; ++step) {
        RequestList& l = lists_[list];
        if (listActive_[list] && l.count > 0) {
            // The cursor has passed the last request: the pass is reported and the turn goes to
            // the next list. With only list 0 active, the turn moves to list 1, the search below
            // comes back to list 0 with its cursor at 0, and the second step sends its first
            // request.
            if (l.cursor >= l.count) {
                EndOfPass(list);
                l.cursor = 0;
                list = static_cast<std::uint8_t>((list + 1) % kListCount);
                currentList_ = list;
                continue;
            }
            // The cursor moves on before the send, so a request that fails is passed over and
            // comes up again in the next pass. The request in flight keeps its own copy, since
            // AddRead may widen the queued one meanwhile.
            const std::uint16_t index = l.cursor++;
            inFlight_ = {true, list, index, l.generation, l.requests[index]};
            Send(l.requests[index], simulating);
            return;
        }
        bool found = false;
        // Tries the two other lists in turn; the list itself has just been found inactive or
        // empty.
        for (int d = 1; d < kListCount && !found; ++d) {
            const auto other = static_cast<std::uint8_t>((list + d) % kListCount);
            if (listActive_[other] && lists_[other].count > 0) {
                lists_[other].cursor = 0;
                currentList_ = list = other;
                found = true;
            }
        }
        if (!found) {
            return;
        }
    }
}

void CMonitor::Send(const MonitorRequest& r, bool simulating)
{
    std::array<std::uint8_t, kMaxRequestBytes> data{};
    const std::uint8_t* payload = nullptr;
    if (r.type == kWriteBytes) {
        // The value's low bytes, least significant first; a count beyond the
        // value's four bytes sends zeros.
        const auto value = static_cast<std::uint32_t>(r.value);
        for (std::size_t i = 0; i < std::min<std::size_t>(r.count, 4); ++i) {
            // A value of 1234 hex with a count of 2 goes out as 34, 12. Other request types send
            // no payload.
            data[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        payload = data.data();
    }
    if (simulating) {
        sim_.SimComToPlc(r.type, r.address, r.count, payload);
    } else {
        link_.Exports().ComToPlc(r.type, r.address, r.count, payload);
    }
}

void CMonitor::EndOfPass(std::uint8_t list)
{
    // This runs within the tick, with mutex_ held, so nothing is drawn here: the ladder view only
    // gets a repaint mark, and the other views are refreshed by a posted call.
    if (list == kLadderList) {
        doc_.SetLadderRepaint();
        return;
    }
    // One refresh waits for the user-interface thread at most per view.
    if (refreshPending_[list].exchange(true)) {
        return;
    }
    const MonitorView view =
        list == kDeviceMonitorList ? MonitorView::kDeviceMonitor : MonitorView::kBatchMonitor;
    ui_.Post([weak = std::weak_ptr<CMonitor*>(self_), list, view] {
        if (const auto self = weak.lock()) {
            CMonitor& m = **self;
            // Lowered before the refresh, so that a pass ending while the view is being redrawn
            // can post another one.
            m.refreshPending_[list] = false;
            m.doc_.RefreshView(view);
        }
    });
}

void CMonitor::HandleErrorStatus(std::uint8_t status, bool simulating)
{
    // The status is set back to idle, otherwise the next tick would meet the same error again.
    if (simulating) {
        sim_.SimSetCommStatus(Status::kIdle);
    } else {
        link_.Exports().SetCommStatus(Status::kIdle);
    }
    errorHandling_ = true;
    const bool valueChangeFailed = InFlightIsValueChange();
    inFlight_ = {}; // a failed request is not repeated; its slot keeps what it had
    // No message is posted during a value change. If the failed request was a list's read sent
    // just before, the change is still queued and the next tick sends it.
    if (valueChange_) {
        // The device value dialog reports the failure of its own request.
        if (valueChangeFailed) {
            valueChangeSlot_.state = SlotState::kFailed;
        }
        errorHandling_ = false;
        return;
    }
    // Without a main window nothing is reported and polling goes on.
    if (ui_.HasMainWindow()) {
        if (status == Status::kNoAcknowledge || status == Status::kCommError ||
            status == Status::kControllerRun) {
            PostError(kTextCommError);
            return;
        }
        if (status == Status::kTimeout) {
            // The first time-out is let pass and only remembered; a second one with no answer in
            // between stops all monitoring.
            if (timeoutSeen_) {
                PostError(kTextCommTimeout);
                return;
            }
            timeoutSeen_ = true;
        }
    }
    errorHandling_ = false;
}

// The error flag stays up (keeping the ticks idle) until the user-interface
// thread has stopped everything and the user has read the message.
void CMonitor::PostError(const char* text)
{
    // The text is carried as a bare pointer, so it must outlive the posted call, as the constants
    // passed here do.
    ui_.Post([weak = std::weak_ptr<CMonitor*>(self_), text] {
        if (const auto self = weak.lock()) {
            CMonitor& m = **self;
            // Everything is stopped before the message appears, so nothing is polled while it is
            // open. The ticks went to rest when the error flag rose and are woken at the end.
            m.StopAll();
            m.ui_.ShowInfo(text);
            m.errorHandling_ = false;
            m.WakeTicks();
        }
    });
}

// --- searches ---------------------------------------------------------------------------------

int CMonitor::FindOperandDevice(std::uint16_t opKind, const model::InsOperand& operand,
                                std::uint16_t& elemIndex, std::uint8_t& position) const
{
    namespace DevType = model::inssys::DevType;
    const model::InsSys& sys = doc_.GetInsSys();
    const std::uint16_t type = sys.GetOpKindDevType(opKind);
    // Constants and the types in this range have no device to monitor; 0 is returned and the
    // outputs are left alone.
    if (type == DevType::kDecConst || type == DevType::kHexConst ||
        (type >= DevType::kPointerLabel && type <= DevType::kUnmonitored23)) {
        return 0;
    }
    // The switch maps a device type to the operand kind the database keeps for it, and that kind's
    // first element is the answer. Counter values have no such entry and are resolved from the
    // operand's own kind.
    std::uint16_t cached = kNone;
    switch (type) {
    case DevType::kFamily2:
        cached = sys.GetOpKindType2();
        break;
    case DevType::kFamily3:
        cached = sys.GetOpKindType3();
        break;
    case DevType::kFamily4:
        cached = sys.GetOpKindType4();
        break;
    case DevType::kStatusRelay:
        cached = sys.GetStatusRelayOpKind();
        break;
    case DevType::kFamily6:
        cached = sys.GetOpKindType6();
        break;
    case DevType::kFamily7:
        cached = sys.GetOpKindType7();
        break;
    case DevType::kStatusReg:
        cached = sys.GetStatusRegOpKind();
        break;
    case DevType::kTimerGroup:
        cached = sys.GetOpKindType9();
        break;
    case DevType::kTimerContact:
        cached = sys.GetOpKindType10();
        break;
    case DevType::kTimerValue:
        cached = sys.GetOpKindType11();
        break;
    case DevType::kCounterGroup:
        cached = sys.GetOpKindType12();
        break;
    case DevType::kCounterContact:
        cached = sys.GetOpKindType13();
        break;
    case DevType::kIndexHigh:
        cached = sys.GetIndexHighOpKind();
        break;
    case DevType::kIndexLow:
        cached = sys.GetIndexLowOpKind();
        break;
    case DevType::kFamily24:
        cached = sys.GetOpKindType24();
        break;
    default:
        break;
    }
    if (cached != kNone) {
        elemIndex = sys.GetOpKindElem(cached, 0);
    } else if (type == DevType::kCounterValue) {
        // The operand's own kind: 16-bit and 32-bit counter values differ.
        const std::uint8_t n = sys.GetOpKindElemCount(opKind);
        for (std::uint8_t e = 0; e < n; ++e) {
            elemIndex = sys.GetOpKindElem(opKind, e);
            if (!IsIndexRegisterElem(elemIndex)) {
                break;
            }
        }
    }
    const OperandView view = MonitorModelReader::Operand(sys, operand);
    const std::string& name = sys.GetElemName(elemIndex);
    // The element count stands for not found: a position equal to it means that the operand does
    // not name the element, although the function still returns 1.
    position = view.elemCount;
    for (std::uint8_t p = 0; p < view.elemCount; ++p) {
        if (view.names[p] == name) {
            position = p;
            break;
        }
    }
    return 1;
}

int CMonitor::FindSetValue(std::uint16_t elemIndex, std::uint16_t number, std::int32_t& value) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    const model::CUserPro& program = doc_.GetUserPro();
    const std::string& name = sys.GetElemName(elemIndex);
    const std::string& decName = sys.GetOpKindElemText(sys.GetDecConstOpKind());
    const std::string& hexName = sys.GetOpKindElemText(sys.GetHexConstOpKind());
    // An empty name never counts as a constant, even if the database has no text for one of the
    // two constant kinds.
    auto isConstant = [&](std::string_view n) { return !n.empty() && (n == decName || n == hexName); };
    const std::uint16_t lines = MonitorModelReader::LineCount(program);
    for (std::uint16_t line = 0; line < lines; ++line) {
        // Set values are looked for in coil lines only: the first one that names the device and
        // also holds a constant decides. A line with the device and the decimal constant 100 gives
        // 100; a line with the device but no constant lets the search go on.
        if (MonitorModelReader::LineClass(program, line) != model::inssys::InsClass::kCoil) {
            continue;
        }
        const std::uint8_t operands = MonitorModelReader::LineOperandCount(program, line);
        std::array<OperandView, 5> ops{};
        bool names = false;
        for (std::uint8_t o = 0; o < operands; ++o) {
            ops[o] = MonitorModelReader::LineOperand(program, line, o);
            for (std::uint8_t p = 0; p < ops[o].elemCount; ++p) {
                // Name and number must match at the same position of an operand.
                names = names || (ops[o].names[p] == name && ops[o].numbers[p] == number);
            }
        }
        if (!names) {
            continue;
        }
        for (std::uint8_t o = 0; o < operands; ++o) {
            for (std::uint8_t p = 0; p < ops[o].elemCount; ++p) {
                if (isConstant(ops[o].names[p])) {
                    value = ops[o].numbers[p];
                    return 1;
                }
            }
        }
    }
    return 0;
}

// --- formats ------------------------------------------------------------------------------------

std::string CMonitor::FormatReal(std::uint32_t bits, std::uint8_t precision) const
{
    static const std::string kDashes = " ------------";
    float v = 0;
    static_assert(sizeof v == sizeof bits);
    std::memcpy(&v, &bits, sizeof v);
    // Negative zero is shown as dashes too, like infinities and values that are not a number.
    if (std::isnan(v) || std::isinf(v) || (v == 0 && std::signbit(v))) {
        return kDashes;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, precision == kRealShort ? "%.2E" : "%.5E", static_cast<double>(v));
    std::string text = buffer;
    // Some C runtimes print special values with this sign.
    if (text.find('#') != std::string::npos) {
        return kDashes;
    }
    if (v >= 0) {
        // A space takes the place of the sign, so positive and negative numbers line up.
        text.insert(0, " ");
    }
    // The last three characters are the exponent with its sign: "+05" reads as 5 and "-10" as -10,
    // so very small values pass this test.
    if (text.size() >= 3 && std::atoi(text.c_str() + text.size() - 3) > 38) {
        return kDashes;
    }
    // From 0.001 to 1000 in size, and at zero, fixed notation replaces the exponent: 12.5 becomes
    // " 12.5000", while 1500 stays " 1.50000E+03", or " 1.50E+03" in the short form.
    const bool inner = (v >= 0.001f && v <= 1000.0f) || (v >= -1000.0f && v <= -0.001f) || v == 0;
    if (inner) {
        std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(v));
        text = v >= 0 ? std::string(" ") + buffer : std::string(buffer);
    }
    return text;
}

std::string CMonitor::FormatChar(std::uint8_t byte)
{
    const auto c = static_cast<signed char>(byte);
    // As a signed char a byte from 128 up is negative, so it becomes a dot just like control
    // characters and the space; 33 to 126 are shown as they are.
    if (c < 33 || c == 127) {
        return ".";
    }
    return std::string(1, static_cast<char>(byte));
}

std::int32_t CMonitor::CombineValue(std::uint8_t target, std::uint8_t unit,
                                    std::span<const std::int32_t> values)
{
    // Values that are not supplied count as 0, so a short span is never read past its end.
    auto at = [&](std::size_t i) { return i < values.size() ? values[i] : 0; };
    const std::int32_t a = at(0);
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(at(1));
    const auto uc = static_cast<std::uint32_t>(at(2));
    const auto ud = static_cast<std::uint32_t>(at(3));
    auto s8 = [](std::uint32_t v) { return static_cast<std::int32_t>(static_cast<std::int8_t>(v & 0xFF)); };
    auto s16 = [](std::uint32_t v) {
        return static_cast<std::int32_t>(static_cast<std::int16_t>(v & 0xFFFF));
    };
    if (target == 1) {
        return unit == 1 || unit == 2 ? s8(ua) : s8(static_cast<std::uint32_t>(a / 65536));
    }
    if (target == 2) {
        if (unit == 1) {
            // Bytes 12 and 34 hex give 1234 hex; FF and FE give FFFE hex, which is -2 as a signed
            // word.
            return s16(ua * 256 + ub); // the first byte is the high byte
        }
        return unit == 2 ? s16(ua) : s16(static_cast<std::uint32_t>(a / 65536));
    }
    if (unit == 1) {
        // High byte first within each word, but low word first: bytes 1, 2, 3, 4 give 03040102
        // hex.
        return static_cast<std::int32_t>(((uc * 256 + ud) << 16) + ua * 256 + ub);
    }
    if (unit == 2) {
        // Words 5678 and 1234 hex give 12345678 hex. The mask keeps the sign bits of a negative
        // first word out of the upper half.
        return static_cast<std::int32_t>((ub << 16) + (ua & 0xFFFF)); // the first word is the low word
    }
    return a;
}

// --- status-bar texts ---------------------------------------------------------------------

bool CMonitor::IsMonitoring() const
{
    // A value change counts as monitoring, so the port stays open for it even when no list is
    // active.
    return valueChange_ || listActive_[0] || listActive_[1] || listActive_[2];
}

void CMonitor::ClearRunStateTexts()
{
    runStateText_.clear();
    scanTimeText_.clear();
}

void CMonitor::UpdateRunStateTexts(std::uint8_t list)
{
    CheckList(list, kListCount - 1);
    const model::InsSys& sys = doc_.GetInsSys();
    const std::uint16_t runElem = sys.GetOpKindElem(sys.GetStatusRelayOpKind(), 0);
    const std::uint16_t scanElem = sys.GetOpKindElem(sys.GetStatusRegOpKind(), 0);
    std::array<std::int32_t, 1> v{};
    // Until the list has an answer the old text stays; ClearRunStateTexts is what empties it.
    if (GetValues(list, runElem, static_cast<std::uint16_t>(sys.GetElemMin(runElem)), v) != 0) {
        runStateText_ = v[0] != 0 ? texts::kRunning : texts::kStopped;
    }
    if (GetValues(list, scanElem, static_cast<std::uint16_t>(sys.GetElemMin(scanElem) + 10), v) != 0) {
        // The value is in tenths of a millisecond and is cut, not rounded: 129 shows as "12MS".
        std::string text = std::to_string(v[0] / 10) + "MS";
        if (doc_.IsSimulating()) {
            text += texts::kSimulatingSuffix;
        }
        scanTimeText_ = std::move(text);
    }
}

} // namespace online
