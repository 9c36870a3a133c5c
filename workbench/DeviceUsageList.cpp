/*
 * Lists the devices of one element type with their use in the program and their comments. Search
 * parses the typed device, lets FindElement choose the element, and fills usage_ and comments_,
 * two parallel vectors in which index i stands for number lowest + i and grid row i + 1. Its
 * members change only after the last refusal, so a refused text leaves the earlier list whole. The
 * grid methods just read this result, which is a snapshot: later edits to the program or the
 * comments appear after another Search.
 */
#include "workbench/DeviceUsageList.h"

#include "model/InsLine.h"
#include "model/LadixDoc.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace workbench {

DeviceUsageList::DeviceUsageList(model::CLadixDoc& doc, WorkbenchHost& host)
    : doc_(doc), host_(host), elem_(model::kNone)
{}

std::uint16_t DeviceUsageList::FindElement(const std::string& name, std::int32_t number) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    // The fifteen single-element kinds in the list's order; a later match
    // wins, which for kinds of one element name keeps the last one.
    const std::array<std::uint16_t, 15> kinds = {
        sys.GetOpKindType2(),       sys.GetOpKindType3(),    sys.GetOpKindType6(),     sys.GetOpKindType4(),
        sys.GetStatusRelayOpKind(), sys.GetOpKindType7(),    sys.GetStatusRegOpKind(), sys.GetOpKindType17(),
        sys.GetOpKindType18(),      sys.GetOpKindType12(),   sys.GetOpKindType9(),     sys.GetOpKindType19(),
        sys.GetIndexHighOpKind(),   sys.GetIndexLowOpKind(), sys.GetOpKindType24()};
    std::uint16_t found = model::kNone;
    for (std::uint16_t kind : kinds) {
        // Several kinds can carry the same element name, so the name alone does not decide; the
        // number must also lie in the range of the kind's element. If one name covered 0 to 199 in
        // one kind and 200 to 255 in another, number 210 would pick the second.
        if (kind == model::kNone || sys.GetOpKindElemText(kind) != name)
            continue;
        const std::uint16_t elem = sys.GetOpKindElem(kind, 0);
        if (elem != model::kNone && number >= sys.GetElemMin(elem) && number <= sys.GetElemMax(elem))
            found = elem;
    }
    return found;
}

DeviceUsageList::SearchResult DeviceUsageList::Search(const std::string& text)
{
    const model::InsSys& sys = doc_.GetInsSys();
    model::InsOperand operand;
    const auto refuse = [this] {
        host_.ShowInfo(texts::kBadDevice);
        return SearchResult::kRefused;
    };
    // An operand made of more than one element names no single device, so it is refused although
    // it parses.
    if (sys.ParseOperandText(text, operand) != model::inssys::OperandResult::kParsed ||
        operand.elemCount != 1)
        return refuse();
    const std::string& name = sys.GetOperandElemName(operand, 0);
    // Constants parse as operands too, but they are not devices; they are recognised by the
    // element name they share with the two constant kinds.
    for (std::uint16_t constKind : {sys.GetDecConstOpKind(), sys.GetHexConstOpKind()})
        if (constKind != model::kNone && sys.GetOpKindElemText(constKind) == name)
            return refuse();
    // A text that fits none of the kinds, or lies outside its element's
    // range, has no element to list.
    const std::uint16_t elem = FindElement(name, operand.numbers[0]);
    if (elem == model::kNone)
        return refuse();

    // From here on nothing can be refused, so the old result may be overwritten.
    searchText_ = sys.GetOperandText(operand);
    elem_ = elem;
    const std::int32_t lowest = sys.GetElemMin(elem);
    const std::int32_t highest = sys.GetElemMax(elem);
    // With a lowest number of 0, device 5 gives row 6, as row 0 is the header.
    row_ = static_cast<int>(operand.numbers[0] - lowest) + 1;
    usage_.assign(static_cast<std::size_t>(highest - lowest + 1), model::DeviceUsage{});
    // Each entry gets its element and number before the collection, so devices the program does
    // not use are listed as well.
    for (std::size_t i = 0; i < usage_.size(); ++i) {
        usage_[i].elemIndex = elem;
        usage_[i].number = lowest + static_cast<std::int32_t>(i);
    }
    doc_.CollectDeviceUsage(sys.GetElemName(elem), lowest, usage_);
    // The comments of the listed devices, in one pass over the table.
    comments_.assign(usage_.size(), std::string());
    const model::CCommentTable& table = doc_.GetCommentTable();
    for (std::size_t i = 0; i < table.GetCommentCount(); ++i) {
        const auto& e = table.GetCommentEntry(i);
        // The range test keeps the index below inside comments_.
        if (e.number >= lowest && e.number <= highest && e.elemName == sys.GetElemName(elem)) {
            std::string& slot = comments_[static_cast<std::size_t>(e.number - lowest)];
            // The first entry of a device is the one GetComment answers.
            if (slot.empty())
                slot = e.text;
        }
    }
    return SearchResult::kListed;
}

int DeviceUsageList::RowCount() const
{
    if (searchText_.empty())
        return kMinBodyRows + 1;
    // The header counts as a row: 8 devices still give 21 rows, while 256 give 257.
    return std::max(Count() + 1, kMinBodyRows + 1);
}

std::string DeviceUsageList::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns)
        throw std::out_of_range("DeviceUsageList::CellText: no such cell");
    if (row == 0) {
        static constexpr const char* kHeads[kColumns] = {texts::kUsageHeadDevice, texts::kUsageHeadInput,
                                                         texts::kUsageHeadOutput, texts::kUsageHeadCount,
                                                         texts::kUsageHeadComment};
        return kHeads[column];
    }
    // Covers the padding rows, and also the time before the first search, when Count() is 0 and
    // elem_ names no element to format with.
    if (row > Count())
        return {};
    const model::DeviceUsage& entry = usage_[static_cast<std::size_t>(row - 1)];
    const model::InsSys& sys = doc_.GetInsSys();
    switch (column) {
    case 0:
        return sys.GetElemName(elem_) + model::InsSys::FormatDeviceNumber(
                                            entry.number, sys.GetElemWidth(elem_), sys.GetElemRadix(elem_));
    case 1:
        return entry.inputUse != 0 ? kExist : "";
    case 2:
        return entry.outputUse != 0 ? kExist : "";
    case 3:
        return std::to_string(entry.useCount);
    default:
        return comments_[static_cast<std::size_t>(row - 1)];
    }
}

} // namespace workbench
