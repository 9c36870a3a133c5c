/*
 * Keeps the state of a property panel (texts, choices, check marks, item lists, placed and
 * disabled controls) in containers keyed by control id, and carries it between the document and
 * the window. Document values arrive through the Fill methods, and user input through the typing,
 * choosing and commit methods, which edit the current element's record and then refresh the
 * window. Value edits go through a snapshot of the fields that a helper changes and the panel
 * takes back. Positions, sizes and limits are committed when their field is left, guarded by one
 * pending marker. Attach must run before the document is used.
 */
#include "screeneditor/PropertyPanel.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/ElementFields.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"

#include "platform/GbkText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <variant>

namespace vyra {

namespace {

// 选择矢量字体模式,信息中不允许包含BMP位图!
const char* const kVectorRefusal =
    "\xd1\xa1\xd4\xf1\xca\xb8\xc1\xbf\xd7\xd6\xcc\xe5\xc4\xa3\xca\xbd,\xd0\xc5\xcf"
    "\xa2\xd6\xd0\xb2\xbb\xd4\xca\xd0\xed\xb0\xfc\xba\xac"
    "BMP\xce\xbb\xcd\xbc!";
const char* const kDefaultDescription = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述

// These limits count bytes, not characters: a Chinese character takes two in GBK, so 128 bytes
// hold 64 of them.
constexpr std::size_t kTextBytes = 128;
constexpr std::size_t kDescriptionBytes = 65;
constexpr int kMaxPositionText = 9999;
// The vector font's height is stored in two hex digits and halved for the
// width, so it stays even and below 256.
constexpr int kMinVectorHeight = 2;
constexpr int kMaxVectorHeight = 254;
// A bar or trend graph is never narrower or lower than this on the canvas.
constexpr float kMinGraphPixels = 36.0f;

// Vector-font bit of a text element's attribute.
constexpr int kVectorBit = 8;

// The entry of a character size list (4, 8 .. 32 dots) that shows a size;
// a vector font's larger sizes show the last entry.
int CharSizeChoice(int dots)
{
    // 4 dots give entry 0, 16 give 3 and 32 give 7. A size between entries shows the lower one, so
    // 18 also gives 3, and 50 is clamped to 7.
    return std::clamp(dots / 4 - 1, 0, 7);
}

// The second radio of the jump target group, "报警画面".
constexpr int kAlarmScreenRadio = ctl::kJumpTarget + 1;

constexpr int kStatic = KindNumber(ElementKind::kStaticText);
constexpr int kDynamic = KindNumber(ElementKind::kDynamicText);
constexpr int kData = KindNumber(ElementKind::kDataDisplay);
constexpr int kKey = KindNumber(ElementKind::kFunctionKey);
constexpr int kBar = KindNumber(ElementKind::kBarGraph);
constexpr int kTrend = KindNumber(ElementKind::kTrendGraph);

// The getters return references, so a control without an entry needs a lasting empty object to
// refer to.
const std::string kEmpty;
const std::vector<std::string> kNoItems;

// The controls a key function shows besides its behaviour group.
const std::vector<int>& KeyFunctionControls(int function)
{
    // The row number is the key function's number, so the rows must stay in that order. Row 0
    // belongs to the coil function and row 1 to the register function.
    static const std::vector<std::vector<int>> controls = {
        {1030, 1031, 1033, 1034, 1035, 1096, 1097, 1098, 1099},
        {1030, 1031, 1032, 1034, 1035, 1100, 1101},
        {1104, 1105, 1106, 1107},
        {1102, 1103},
    };
    static const std::vector<int> none;
    return function >= 0 && function < PropertyPanelLayout::kKeyFunctions
               ? controls[static_cast<std::size_t>(function)]
               : none;
}

// A numeric edit's text as a number; the digit filters leave only digits.
long TextNumber(const std::string& text)
{
    // Stays 0 when the text is empty, because the parse then fails and leaves the value alone.
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return value;
}

// The dots a position or size in canvas pixels is stored as; nothing when
// it does not fit four hexadecimal digits.
std::optional<int> StoredDots(float pixels, float scale)
{
    // The quotient is cut, not rounded: 100 pixels at a scale of 1.5 are stored as 66 dots. 65536
    // is the first value that needs a fifth hexadecimal digit.
    const float quotient = pixels / scale;
    const long dots = static_cast<long>(quotient);
    if (!(quotient < 65536.0f) || dots < 0)
        return std::nullopt;
    return static_cast<int>(dots);
}

// The common fields of a bar or trend graph; null for the other kinds.
BarGraphRecord* GraphOf(AnyElementRecord& record)
{
    // A trend graph carries its common fields in a bar graph record inside it, so one pointer type
    // lets the size code handle both kinds.
    if (auto* trend = std::get_if<TrendGraphRecord>(&record))
        return &trend->graph;
    return std::get_if<BarGraphRecord>(&record);
}

// Whether the element's text is drawn in the vector font.
bool VectorText(const CVyraDoc& doc)
{
    std::optional<AnyElementRecord> record = doc.ElementRecordAt(doc.CurrentElementIndex());
    const TextFont* font = record ? FontOf(*record) : nullptr;
    return font != nullptr && font->Vector();
}

// Numbers the fields that are committed on leaving them. The numbers are cast to Pending and index
// the table in CommitPending, so all three must agree. Their order matters as well: OnEnter takes
// 1 and 2 as the position and anything above as size or limits. 0 means the control has no delayed
// commit.
int PendingNumber(int id)
{
    switch (id) {
    case ctl::kX:
        return 1;
    case ctl::kY:
        return 2;
    case ctl::kWidth:
        return 3;
    case ctl::kHeight:
        return 4;
    case ctl::kInputLower:
        return 5;
    case ctl::kInputUpper:
        return 6;
    case ctl::kScaleLower:
        return 7;
    case ctl::kScaleUpper:
        return 8;
    default:
        return 0;
    }
}

} // namespace

PropertyPanel::PropertyPanel(VyraDocUi& docUi, PropertyPanelWindow& window) : docUi_(docUi), window_(window)
{
    // These lists do not depend on the element, so they are loaded once here; the variable, key
    // and state lists are filled later with each element.
    for (int id : {ctl::kFace, ctl::kCharWidth, ctl::kCharHeight, ctl::kCount, ctl::kMode, ctl::kDirection})
        items_[id] = PropertyPanelLayout::FixedItems(id);
    choices_[ctl::kFunction] = -1;
    // A starting place for the behaviour group, used until a key function's own layout supplies
    // one.
    behaviourPlace_ = PanelRect{97, 17, 333, 80};
    // The panel has no alarm screen a key could jump to.
    Enable(kAlarmScreenRadio, false);
}

PropertyPanel::~PropertyPanel() = default;

// Until this runs there is no document, and the value and style helpers do not exist either. The
// panel keeps a plain pointer, so the document must outlive the panel's use of it.
void PropertyPanel::Attach(CVyraDoc& doc, StyleChooser& styles)
{
    doc_ = &doc;
    values_ = std::make_unique<PanelValueEdits>(doc);
    picks_ = std::make_unique<PanelStylePicks>(doc, styles);
}

const std::string& PropertyPanel::Text(int id) const
{
    // Looks the id up with find, because the index operator would add an empty entry for every
    // control merely asked about. The three getters below do the same, and a list without an entry
    // reports -1, nothing chosen.
    const auto it = texts_.find(id);
    return it == texts_.end() ? kEmpty : it->second;
}

int PropertyPanel::Choice(int id) const
{
    const auto it = choices_.find(id);
    return it == choices_.end() ? -1 : it->second;
}

bool PropertyPanel::Checked(int id) const
{
    const auto it = checks_.find(id);
    return it != checks_.end() && it->second;
}

const std::vector<std::string>& PropertyPanel::Items(int id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? kNoItems : it->second;
}

// Elements are counted from 1, so 0 or a number past the count gives null. The result points at
// the store's own text, not at a copy: CommitStateText decodes it a second time to see what an
// edit left there.
std::string* PropertyPanel::CurrentRecord() const
{
    CScreenStore& store = doc_->Store();
    const int current = store.CurrentElement();
    if (current < 1 || current > store.ElementCount())
        return nullptr;
    return &store.Element(current);
}

// Handlers for one kind of element start with this test, so input meant for another kind, or
// arriving with no element chosen, is dropped.
std::string* PropertyPanel::CurrentRecordOf(int kind) const
{
    std::string* record = CurrentRecord();
    if (record == nullptr || KindNumber(ElementKindOf(*record)) != kind)
        return nullptr;
    return record;
}

// An element without a font passes through unedited. The result is the one the document gives for
// the whole edit, and most callers report a change on the strength of it.
bool PropertyPanel::EditFont(const std::function<void(TextFont&)>& edit)
{
    return doc_->EditAnyElement(doc_->CurrentElementIndex(), [&edit](AnyElementRecord& record) {
        if (TextFont* font = FontOf(record))
            edit(*font);
    });
}

// The one place where the panel reports its own edits. The flag says whether the edit can be seen
// on the canvas; OnKeyFunction passes false and so asks for no redraw.
void PropertyPanel::Changed(bool canvas)
{
    doc_->Store().SetChangePending(true);
    doc_->MarkModified();
    if (canvas)
        docUi_.MarkCanvas();
}

void PropertyPanel::Enable(int id, bool on)
{
    // The set holds just the disabled ids, so a control needs no entry to be enabled, and
    // repeating either call is harmless.
    if (on)
        disabled_.erase(id);
    else
        disabled_.insert(id);
}

// --- Switching ---------------------------------------------------------------------

void PropertyPanel::Place(const std::vector<PlacedControl>& set)
{
    for (const PlacedControl& c : set)
        shown_[c.id] = c.rect;
}

void PropertyPanel::Hide(const std::vector<PlacedControl>& set)
{
    for (const PlacedControl& c : set)
        shown_.erase(c.id);
}

void PropertyPanel::HideIds(std::initializer_list<int> ids)
{
    for (int id : ids)
        shown_.erase(id);
}

void PropertyPanel::HideKindSet(int kind)
{
    // Undoes what LayoutKind placed. The screen's own layout never places the position block, so
    // that block is taken away for element kinds alone.
    Hide(PropertyPanelLayout::KindSet(kind));
    if (kind != PropertyPanelLayout::kScreenKind)
        Hide(PropertyPanelLayout::PositionBlock());
    HideIds({ctl::kVector, ctl::kVectorSetup});
}

void PropertyPanel::LayoutKind(int kind)
{
    caption_ = PropertyPanelLayout::Caption(kind);
    Place(PropertyPanelLayout::PositionBlock());
    Place(PropertyPanelLayout::KindSet(kind));
    // Must come after the kind's set is placed, so that the behaviour group ends up where the
    // current key function wants it.
    if (kind == kKey)
        shown_[ctl::kBehaviourGroup] = behaviourPlace_;
}

// Changes the panel from one kind to another: clear the controls of the old kind, let the document
// supply the new values, place the new controls, then refresh the window. Equal kinds skip the
// clearing, which is how the same element is shown again.
void PropertyPanel::ShowPropertyPanel(int oldKind, int newKind)
{
    if (doc_ == nullptr)
        throw std::logic_error("PropertyPanel::ShowPropertyPanel: no document");
    // Key function controls are not covered by hiding the old kind, so leaving a key removes them
    // first. The call also resets the function choice to -1.
    if (oldKind == kKey && newKind != kKey)
        ShowKeyFunction(-1, -1);
    int oldFunction = -1;
    int newFunction = -1;
    if (newKind == kKey) {
        // The old function comes from the panel and the new one from the record, so the controls
        // of the previous key can be removed even when both elements are keys.
        oldFunction = KeyFunction();
        if (const auto key = doc_->CurrentElementAs<FunctionKeyRecord>())
            newFunction = key->function;
    }
    if (oldKind != newKind && oldKind >= 0 && oldKind <= PropertyPanelLayout::kScreenKind)
        HideKindSet(oldKind);
    // Must be read before the document supplies its values, because filling in a dynamic text
    // moves stateElement_ to the current element. 0 stands for no state list shown before, and it
    // equals no element since they are counted from 1.
    const int statesShown = kind_ == kDynamic ? stateElement_ : 0;
    doc_->ShowElementProperties(newKind);
    if (newKind >= 0 && newKind < kElementKinds) {
        // Must precede LayoutKind, which puts the behaviour group at the place this call stores.
        if (newKind == kKey)
            ShowKeyFunction(oldFunction, newFunction);
        LayoutKind(newKind);
    } else if (newKind == PropertyPanelLayout::kScreenKind) {
        caption_ = PropertyPanelLayout::Caption(newKind);
        Place(PropertyPanelLayout::KindSet(newKind));
    } else if (newKind == panel::kNone) {
        shown_.clear();
        caption_.clear();
    } else {
        return;
    }
    kind_ = newKind;
    window_.ShowLayout();
    window_.ShowFields();
    // The same element shown again (an undo, a new layout) keeps the row
    // the user scrolled to; another one starts at its first state.
    if (newKind == kDynamic && stateElement_ != statesShown)
        window_.ShowFirstStateRow();
}

// Swaps the controls of one key function for those of another and loads the variable list that
// goes with it. -1 as the old function removes nothing by table; -1 as the new one removes every
// control a function could have shown.
void PropertyPanel::ShowKeyFunction(int oldFunction, int newFunction)
{
    for (int id : KeyFunctionControls(oldFunction))
        shown_.erase(id);
    if (newFunction == -1) {
        // Walks whole id ranges, so it works without knowing which function was shown, but it
        // relies on the ids from the first to the last name being consecutive.
        for (int id = ctl::kResourceGroup; id <= ctl::kAddress; ++id)
            shown_.erase(id);
        for (int id = ctl::kCoilAction; id <= ctl::kJumpScreen; ++id)
            shown_.erase(id);
    } else if (newFunction >= 0 && newFunction < PropertyPanelLayout::kKeyFunctions) {
        for (const PlacedControl& c : PropertyPanelLayout::KeyFunctionSet(newFunction)) {
            shown_[c.id] = c.rect;
            if (c.id == ctl::kBehaviourGroup)
                behaviourPlace_ = c.rect;
        }
        const auto key = doc_->CurrentElementAs<FunctionKeyRecord>();
        // Functions 0 and 1 act on a variable, a coil or a register; the others have no variable
        // list to load.
        if (key && newFunction <= 1)
            LoadKeyVariable(newFunction, *key);
    }
    choices_[ctl::kFunction] = newFunction;
    window_.ShowLayout();
    window_.ShowFields();
}

void PropertyPanel::LoadKeyVariable(int function, const FunctionKeyRecord& key)
{
    // Coils are bit variables, registers byte variables; a key writes, so
    // only writable ones are offered.
    const int listKind = function == 0 ? 0 : 1;
    const VariableRef& ref = function == 0 ? key.coil : key.reg;
    const int position = ref.position;
    CScreenStore& store = doc_->Store();
    VariableProperties variable;
    variable.list = listKind == 1 ? VariableListKind::kByte : VariableListKind::kBit;
    // The names are collected in the order of the same writable list that the stored position
    // counts in, so the position can serve directly as the list choice.
    for (int i : store.VariableList(listKind, true))
        variable.names.push_back(store.Variables()[static_cast<std::size_t>(i)].name);
    variable.position = position;
    // Selects the variable first, because the next line reads its number base through the store's
    // current variable.
    doc_->SelectVariableByRank(listKind, position, true);
    const DeviceVariable& v = store.Variables()[static_cast<std::size_t>(store.CurrentVariable())];
    const int address = ref.address;
    // An address is formatted here for octal and decimal variables; with any other base the
    // address field keeps the text it already shows.
    variable.address = (v.radix == 8 || v.radix == 10) ? DeviceVariable::FormatAddress(address, v.radix)
                                                       : Text(ctl::kAddress);
    FillVariable(variable);
}

void PropertyPanel::OnKeyFunction(int function)
{
    const int old = KeyFunction();
    if (function == old)
        return;
    if (CurrentRecordOf(kKey) == nullptr || function < 0 || function >= PropertyPanelLayout::kKeyFunctions)
        return;
    // The record is changed before the controls, because ShowKeyFunction reads the key from the
    // document again to find its variable.
    doc_->EditCurrentElement<FunctionKeyRecord>([function](FunctionKeyRecord& r) { r.function = function; });
    ShowKeyFunction(old, function);
    Changed(false);
}

// --- Values from the document ---------------------------------------------------

void PropertyPanel::Fill(const ScreenProperties& properties)
{
    // Stores the values without refreshing the window; they appear with the next ShowFields.
    texts_[ctl::kDescription] = properties.description;
    texts_[ctl::kUpScreen] = std::to_string(properties.upScreen);
    texts_[ctl::kDownScreen] = std::to_string(properties.downScreen);
}

void PropertyPanel::FillFont(const FontProperties& font, bool vectorAllowed)
{
    // Data displays pass false, so their vector option stays off and the size lists usable
    // whatever the font says. For the other texts a vector font locks both size lists and the
    // picture button, and opens its own setup instead.
    const bool vector = vectorAllowed && font.vector;
    choices_[ctl::kFace] = font.face;
    // A vector font's height may lie past the list; the list then shows its
    // last size.
    choices_[ctl::kCharWidth] = std::clamp(font.charWidthChoice, 0, 7);
    choices_[ctl::kCharHeight] = std::clamp(font.charHeightChoice, 0, 7);
    checks_[ctl::kReverse] = font.inverse;
    checks_[ctl::kVector] = vector;
    Enable(ctl::kCharWidth, !vector);
    Enable(ctl::kCharHeight, !vector);
    Enable(ctl::kAddBitmap, !vector);
    Enable(ctl::kVectorSetup, vector);
}

void PropertyPanel::FillVariable(const VariableProperties& variable)
{
    // Byte and bit variables have a list each but share one address field, so filling either kind
    // replaces the address shown.
    const int id = variable.list == VariableListKind::kByte ? ctl::kByteVariables : ctl::kBitVariables;
    items_[id] = variable.names;
    choices_[id] = variable.position;
    texts_[ctl::kAddress] = variable.address;
}

void PropertyPanel::Fill(const ElementProperties& properties)
{
    auto position = [this](int x, int y) {
        texts_[ctl::kX] = std::to_string(x);
        texts_[ctl::kY] = std::to_string(y);
    };
    auto count = [this](const CountProperties& c) {
        choices_[ctl::kCount] = c.choice;
        Enable(ctl::kCount, c.enabled);
    };
    // Each kind of element fills its own fields after the common position. The last branch takes
    // what the others leave, bar and trend graphs, and the optional sample count and interval are
    // filled only where present.
    std::visit(
        [&](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            position(p.x, p.y);
            if constexpr (std::is_same_v<P, StaticTextProperties>) {
                FillFont(p.font, true);
                texts_[ctl::kText] = p.text;
            } else if constexpr (std::is_same_v<P, DynamicTextProperties>) {
                FillFont(p.font, true);
                FillVariable(p.variable);
                items_[ctl::kStateTexts] = p.states;
                // Remembers which element the rows belong to, so CommitStateText can refuse a text
                // that arrives after another element was chosen.
                stateElement_ = doc_->Store().CurrentElement();
            } else if constexpr (std::is_same_v<P, DataDisplayProperties>) {
                FillFont(p.font, false);
                FillVariable(p.variable);
                count(p.count);
                texts_[ctl::kDigits] = std::to_string(p.digits);
                texts_[ctl::kDecimals] = std::to_string(p.decimals);
                choices_[ctl::kFormat] = p.radix;
                checks_[ctl::kSigned] = p.signedValue;
                Enable(ctl::kSigned, p.signedEnabled);
                checks_[ctl::kSettable] = p.settable;
                checks_[ctl::kPassword] = p.password;
                checks_[ctl::kLimits] = p.limits;
                choices_[ctl::kMode] = p.mode;
                texts_[ctl::kInputUpper] = std::to_string(p.inputUpper);
                texts_[ctl::kInputLower] = std::to_string(p.inputLower);
                texts_[ctl::kScaleUpper] = std::to_string(p.scaleUpper);
                texts_[ctl::kScaleLower] = std::to_string(p.scaleLower);
                EnableDataDisplayFields(p.enables);
            } else if constexpr (std::is_same_v<P, FunctionKeyProperties>) {
                items_[ctl::kKeys] = p.keys;
                choices_[ctl::kKeys] = p.key;
                checks_[ctl::kInvisible] = p.invisible;
                checks_[ctl::kPassword] = p.password;
                // Data displays use this same control and may have left it disabled, so a key
                // enables it again. The graph branch does so for the sign and input limit
                // controls.
                Enable(ctl::kPassword, true);
                if (p.variable)
                    FillVariable(*p.variable);
                choices_[ctl::kCoilAction] = p.coilAction;
                texts_[ctl::kValue] = std::to_string(p.value);
                choices_[ctl::kJumpTarget] = p.jumpTarget;
                texts_[ctl::kJumpScreen] = std::to_string(p.jumpScreen);
                // The screen number matters just while the first target, a numbered screen, is
                // chosen.
                Enable(ctl::kJumpScreen, p.jumpTarget == 0);
                choices_[ctl::kRecipeDirection] = p.recipeDirection;
            } else if constexpr (std::is_same_v<P, LampProperties>) {
                FillVariable(p.variable);
                texts_[ctl::kOnStyle] = p.onStyle;
                texts_[ctl::kOffStyle] = p.offStyle;
            } else {
                FillVariable(p.variable);
                count(p.count);
                texts_[ctl::kWidth] = std::to_string(p.width);
                texts_[ctl::kHeight] = std::to_string(p.height);
                choices_[ctl::kDirection] = p.direction;
                checks_[ctl::kSigned] = p.signedValue;
                Enable(ctl::kSigned, true);
                texts_[ctl::kInputUpper] = std::to_string(p.fullScale);
                texts_[ctl::kInputLower] = std::to_string(p.zeroScale);
                Enable(ctl::kInputUpper, true);
                Enable(ctl::kInputLower, true);
                if (p.samples)
                    texts_[ctl::kSamples] = std::to_string(*p.samples);
                if (p.interval)
                    texts_[ctl::kInterval] = std::to_string(*p.interval);
            }
        },
        properties);
}

void PropertyPanel::ShowVariable(const VariableProperties& variable)
{
    FillVariable(variable);
    window_.ShowFields();
}

void PropertyPanel::ShowPosition(bool horizontal, int dots)
{
    texts_[horizontal ? ctl::kX : ctl::kY] = std::to_string(dots);
    window_.ShowFields();
}

void PropertyPanel::ShowDraggedPosition(int xDots, int yDots)
{
    texts_[ctl::kX] = std::to_string(xDots);
    texts_[ctl::kY] = std::to_string(yDots);
    window_.ShowFields();
}

// The values come as a bare list, so their order is fixed by the kind: input upper, input lower,
// scale upper, scale lower for a data display, a single value for a key, upper and lower for the
// rest. Surplus ids or values are skipped.
void PropertyPanel::ShowValueFields(const ValueFields& fields)
{
    static const std::vector<int> dataDisplay = {ctl::kInputUpper, ctl::kInputLower, ctl::kScaleUpper,
                                                 ctl::kScaleLower};
    static const std::vector<int> key = {ctl::kValue};
    static const std::vector<int> graph = {ctl::kInputUpper, ctl::kInputLower};
    const std::vector<int>& ids = kind_ == kData ? dataDisplay : kind_ == kKey ? key : graph;
    for (std::size_t i = 0; i < ids.size() && i < fields.values.size(); ++i)
        texts_[ids[i]] = std::to_string(fields.values[i]);
    window_.ShowFields();
}

void PropertyPanel::ShowLimits(bool engineering, long upper, long lower)
{
    texts_[engineering ? ctl::kScaleUpper : ctl::kInputUpper] = std::to_string(upper);
    texts_[engineering ? ctl::kScaleLower : ctl::kInputLower] = std::to_string(lower);
    window_.ShowFields();
}

void PropertyPanel::EnableDataDisplayFields(const DataDisplayEnables& e)
{
    Enable(ctl::kSettable, e.settable);
    Enable(ctl::kPassword, e.password);
    Enable(ctl::kLimits, e.limits);
    Enable(ctl::kMode, e.mode);
    // One flag governs both ends of a range, which lets CurrentValueFields read it back from the
    // upper field alone.
    Enable(ctl::kInputUpper, e.inputLimits);
    Enable(ctl::kInputLower, e.inputLimits);
    Enable(ctl::kScaleUpper, e.scaleLimits);
    Enable(ctl::kScaleLower, e.scaleLimits);
    window_.ShowFields();
}

ValueSwitches PropertyPanel::ShownSwitches() const
{
    return ValueSwitches{Choice(ctl::kCount) == 1, Checked(ctl::kSettable), Checked(ctl::kLimits),
                         Choice(ctl::kMode) == 1};
}

void PropertyPanel::ClearFunctionChoice()
{
    choices_[ctl::kFunction] = -1;
    window_.ShowFields();
}

void PropertyPanel::SelectKey(int key)
{
    choices_[ctl::kKeys] = key;
    window_.ShowFields();
}

// --- Position and size ---------------------------------------------------------------

void PropertyPanel::OnFocus(int id)
{
    const int number = PendingNumber(id);
    // Focus on any other control leaves the marker as it was, so an edit not yet committed stays
    // known to CommitPending.
    if (number != 0)
        pending_ = static_cast<Pending>(number);
}

void PropertyPanel::OnKillFocus(int id)
{
    // Each commit below checks the marker itself, so losing focus without a pending edit changes
    // nothing.
    switch (id) {
    case ctl::kX:
        CommitX();
        break;
    case ctl::kY:
        CommitY();
        break;
    case ctl::kWidth:
        CommitWidth();
        break;
    case ctl::kHeight:
        CommitHeight();
        break;
    case ctl::kInputLower:
    case ctl::kInputUpper:
    case ctl::kScaleLower:
    case ctl::kScaleUpper:
        CommitLimits(id);
        break;
    default:
        break;
    }
}

void PropertyPanel::CommitPending()
{
    // Indexed by the numbers of PendingNumber, with an unused entry for 0. Running the same path
    // as a loss of focus commits an edit while its field still has the focus.
    static const int ids[] = {0,
                              ctl::kX,
                              ctl::kY,
                              ctl::kWidth,
                              ctl::kHeight,
                              ctl::kInputLower,
                              ctl::kInputUpper,
                              ctl::kScaleLower,
                              ctl::kScaleUpper};
    const int number = static_cast<int>(pending_);
    if (number > 0)
        OnKillFocus(ids[number]);
}

bool PropertyPanel::OnEnter(int id)
{
    const int number = PendingNumber(id);
    if (number == 0)
        return false;
    const int selected = doc_->Store().SelectedCount();
    // A position can be entered with one or more elements selected, while a size or a limit needs
    // exactly one.
    if ((number <= 2 && selected < 1) || (number > 2 && selected != 1))
        return false;
    pending_ = static_cast<Pending>(number);
    OnKillFocus(id);
    // The commit clears the marker, but the cursor stays in the field after Enter. Setting it
    // again lets further typing be committed when the field is left.
    pending_ = static_cast<Pending>(number);
    return true;
}

void PropertyPanel::TypeNumber(int id, const std::string& text)
{
    std::string& field = texts_[id];
    field = CVyraDoc::CheckNumberText(field, text, 0, kMaxPositionText, 10);
    // A correction means the window still shows the refused text, so it is redrawn and the caret
    // put after the fourth digit, the most that 9999 allows.
    if (field != text) {
        window_.ShowFields();
        window_.SelectText(id, 4, 4);
    }
}

void PropertyPanel::CommitPosition(bool horizontal)
{
    if (pending_ == Pending::kNone)
        return;
    // Cleared before the work starts, so another loss of focus for the same edit finds nothing to
    // do.
    pending_ = Pending::kNone;
    std::string* record = CurrentRecord();
    if (record == nullptr)
        return;
    const DisplayModel& display = doc_->Store().Display();
    const float s = display.scale;
    const int id = horizontal ? ctl::kX : ctl::kY;
    long a = TextNumber(Text(id));
    // A damaged display model may have no spacing: then nothing is rounded.
    if (display.spacing > 0)
        a -= a % display.spacing;
    const int canvas = horizontal ? display.canvasWidth : display.canvasHeight;
    const int size =
        static_cast<int>(horizontal ? doc_->GetElementWidth(*record) : doc_->GetElementHeight(*record));
    const float p = static_cast<float>(a) * s;
    // The whole element must lie on the canvas: on 320 pixels, one 100 wide may start at 220 but
    // not at 221. One larger than the canvas could never pass that test, so its start alone has to
    // be inside.
    const bool fits = p >= 0.0f && p < static_cast<float>(canvas) &&
                      (size > canvas || p + static_cast<float>(size) <= static_cast<float>(canvas));
    if (fits) {
        const float snapped = horizontal ? doc_->SnapX(p, size) : doc_->SnapY(p, size);
        const std::optional<int> dots = StoredDots(snapped, s);
        if (dots && doc_->EditAnyElement(doc_->CurrentElementIndex(), [&](AnyElementRecord& r) {
                (horizontal ? HeadOf(r).x : HeadOf(r).y) = *dots;
            }))
            Changed(true);
    } else {
        // A position that does not fit is not adjusted; the field goes back to the one in the
        // record.
        ElementHead head;
        head.Decode(*record);
        a = horizontal ? head.x : head.y;
    }
    texts_[id] = std::to_string(a);
    window_.ShowFields();
    window_.SelectText(id, 0, 4);
}

void PropertyPanel::CommitSize(bool width)
{
    if (pending_ == Pending::kNone)
        return;
    pending_ = Pending::kNone;
    std::string* record = CurrentRecord();
    if (record == nullptr)
        return;
    // Bar and trend graphs are the kinds whose size can be typed; for others the entry is dropped.
    const int kind = KindNumber(ElementKindOf(*record));
    if (kind != kBar && kind != kTrend)
        return;
    const DisplayModel& display = doc_->Store().Display();
    const float s = display.scale;
    const int id = width ? ctl::kWidth : ctl::kHeight;
    long w = TextNumber(Text(id));
    if (display.spacing > 0)
        w -= w % display.spacing;
    const float pixels = static_cast<float>(w) * s;
    const int canvas = width ? display.canvasWidth : display.canvasHeight;
    // The minimum is tested after rounding and in pixels. With a scale of 1.5 and a spacing of 8,
    // 30 is rounded to 24 dots, exactly 36 pixels, and accepted; 23 is rounded to 16 dots, 24
    // pixels, and refused.
    if (pixels >= kMinGraphPixels && pixels <= static_cast<float>(canvas)) {
        const std::optional<int> dots = StoredDots(pixels, s);
        const bool changed = doc_->EditAnyElement(doc_->CurrentElementIndex(), [&](AnyElementRecord& r) {
            BarGraphRecord* graph = GraphOf(r);
            if (dots)
                (width ? graph->width : graph->height) = *dots;
            auto* trend = std::get_if<TrendGraphRecord>(&r);
            // A trend graph shows at most one sample per dot inside its frame.
            if (width && trend != nullptr && w - 2 < trend->samples) {
                // At a width of 50 dots a count of 60 drops to 48. The field is updated in the
                // same edit, so the panel and the record agree; a smaller count is left alone.
                trend->samples = static_cast<int>(w - 2);
                texts_[ctl::kSamples] = std::to_string(w - 2);
            }
        });
        if (changed)
            Changed(true);
    } else {
        std::optional<AnyElementRecord> stored = DecodeElement(*record);
        const BarGraphRecord* graph = GraphOf(*stored);
        // A refused size is replaced in the field by the stored one.
        w = width ? graph->width : graph->height;
    }
    texts_[id] = std::to_string(w);
    window_.ShowFields();
    window_.SelectText(id, 0, 4);
}

// --- Font ------------------------------------------------------------------------------

void PropertyPanel::ChooseFace(int selection)
{
    choices_[ctl::kFace] = selection;
    if (CurrentRecord() == nullptr || selection < 0 || selection > 3)
        return;
    if (EditFont([selection](TextFont& font) { font.face = selection; }))
        Changed(true);
}

void PropertyPanel::ApplyCharSize(bool width, int selection)
{
    if (CurrentRecord() == nullptr || selection < 0 || selection > 7)
        return;
    // The reverse of CharSizeChoice: entry 0 is 4 dots and entry 7 is 32.
    const int dots = (selection + 1) * 4;
    if (EditFont([&](TextFont& font) { (width ? font.charWidth : font.charHeight) = dots; }))
        Changed(true);
}

void PropertyPanel::ChooseCharWidth(int selection)
{
    choices_[ctl::kCharWidth] = selection;
    ApplyCharSize(true, selection);
}

void PropertyPanel::ChooseCharHeight(int selection)
{
    choices_[ctl::kCharHeight] = selection;
    ApplyCharSize(false, selection);
}

void PropertyPanel::SetReverse(bool on)
{
    checks_[ctl::kReverse] = on;
    if (CurrentRecord() == nullptr)
        return;
    // Bit 0 is the reverse flag. The other bits, the vector bit among them, must survive, so the
    // attribute is masked and not assigned.
    EditFont([on](TextFont& font) { font.attribute = on ? (font.attribute | 1) : (font.attribute & ~1); });
    Changed(true);
}

void PropertyPanel::SetVector(bool on)
{
    checks_[ctl::kVector] = on;
    if (CurrentRecord() == nullptr)
        return;
    if (on) {
        // The panel draws vector text by outline; pictures cannot go with it.
        if (doc_->CurrentElementHasBitmaps()) {
            docUi_.ShowMessage(kVectorRefusal);
            // The box was ticked in advance, so a refusal has to untick it and show that; nothing
            // in the record has changed yet.
            checks_[ctl::kVector] = false;
            window_.ShowFields();
            return;
        }
        Enable(ctl::kCharWidth, false);
        Enable(ctl::kCharHeight, false);
        Enable(ctl::kAddBitmap, false);
        Enable(ctl::kVectorSetup, true);
        EditFont([](TextFont& font) {
            font.attribute |= kVectorBit;
            // A vector font's width always follows its height, so 24 dots high becomes 12 wide
            // whatever width was chosen before.
            font.charWidth = font.charHeight / 2;
        });
    } else {
        Enable(ctl::kCharWidth, true);
        Enable(ctl::kCharHeight, true);
        Enable(ctl::kAddBitmap, true);
        Enable(ctl::kVectorSetup, false);
        // Brings the size back to one the lists offer. A vector font 50 high and 25 wide shows the
        // entries for 32 and 24, and those are the sizes the record gets here. A list with no
        // choice is ignored by ApplyCharSize.
        ApplyCharSize(false, Choice(ctl::kCharHeight));
        ApplyCharSize(true, Choice(ctl::kCharWidth));
        EditFont([](TextFont& font) { font.attribute &= ~kVectorBit; });
    }
    Changed(true);
    window_.ShowFields();
}

void PropertyPanel::SetupVectorFont()
{
    const std::string* record = CurrentRecord();
    if (record == nullptr)
        return;
    TextFont font;
    font.Decode(*record);
    // The dialog returns a height or nothing, and nothing means the user gave up: font and lists
    // stay as they are.
    const std::optional<int> chosen =
        window_.ChooseVectorFont(PropertyPanelLayout::FaceName(font.face), font.charWidth, font.charHeight);
    if (!chosen)
        return;
    int h = *chosen;
    // Made even first and clamped second: 25 becomes 26, 255 becomes 256 and then 254, and 0
    // becomes 2. Both limits are even, so the clamp cannot undo the rounding.
    if (h % 2 != 0)
        h += 1;
    // A height past two hex digits would shift every later column.
    h = std::clamp(h, kMinVectorHeight, kMaxVectorHeight);
    if (!EditFont([h](TextFont& f) {
            f.charWidth = h / 2;
            f.charHeight = h;
        }))
        return;
    // The size lists show the new size at once, as they show it when the
    // element is chosen again.
    choices_[ctl::kCharWidth] = CharSizeChoice(h / 2);
    choices_[ctl::kCharHeight] = CharSizeChoice(h);
    Changed(true);
    window_.ShowFields();
}

// --- Texts ---------------------------------------------------------------------------

void PropertyPanel::TypeStaticText(const std::string& text)
{
    std::string* record = CurrentRecordOf(kStatic);
    if (record == nullptr)
        return;
    const std::string previous = Text(ctl::kText);
    // Two cuts are needed: the first finds the longest length within 128 bytes that does not split
    // a two-byte character, the second keeps that cut from leaving half a bitmap tag behind.
    const std::string cut = CutKeepingTagsWhole(text, platform::GbkCutLength(text, kTextBytes));
    if (VectorText(*doc_) && CVyraDoc::HasBitmapTag(cut)) {
        docUi_.ShowMessage(kVectorRefusal);
        // The window still shows the refused text, so the old one is put back and drawn over it.
        texts_[ctl::kText] = previous;
        window_.ShowFields();
        return;
    }
    texts_[ctl::kText] = cut;
    if (cut != text)
        window_.ShowFields();
    StaticTextRecord stored;
    stored.Decode(*record);
    // Compared with the record first, so a text that ends up the same causes no edit of the
    // document.
    if (stored.text != cut)
        doc_->SetStaticText(cut);
}

void PropertyPanel::TypeDescription(const std::string& text)
{
    // A screen is never left without a description: an emptied field gets the default text, and
    // the window is then refreshed because it differs from what was typed.
    std::string kept = text.empty() ? std::string(kDefaultDescription) : text;
    kept = platform::GbkCut(kept, kDescriptionBytes);
    texts_[ctl::kDescription] = kept;
    if (kept != text)
        window_.ShowFields();
    if (doc_->CurrentScreenHeader().description != kept)
        doc_->SetScreenDescription(kept);
}

void PropertyPanel::TypeKeyScreen(bool up, const std::string& text)
{
    const int id = up ? ctl::kUpScreen : ctl::kDownScreen;
    std::string& field = texts_[id];
    field = CVyraDoc::CheckNumberText(field, text, 1, 64, 10);
    if (field != text) {
        window_.ShowFields();
        window_.SelectText(id, 4, 4);
    }
    // Uses the field after correction, not the typed text, so what is stored matches what is
    // shown.
    const auto value = static_cast<int>(TextNumber(field));
    doc_->EditScreenHeader([&](ScreenHeader& header) { (up ? header.upScreen : header.downScreen) = value; });
}

// Stores one row of a dynamic text. The rows on show and the record can differ in one case: when
// all rows are empty the record holds a single blank, which the panel shows as an empty cell.
void PropertyPanel::CommitStateText(int row, const std::string& text)
{
    std::string* record = CurrentRecordOf(kDynamic);
    // A row can be handed in after the selection has moved. Unless the element that filled the
    // list is still the single one selected, the text would land in another element, so it is
    // dropped.
    if (record == nullptr || row < 0 || row >= static_cast<int>(DynamicTextRecord::kStates) ||
        doc_->Store().SelectedCount() != 1 || doc_->Store().CurrentElement() != stateElement_)
        return;
    auto& rows = items_[ctl::kStateTexts];
    rows.resize(DynamicTextRecord::kStates);
    DynamicTextRecord stored;
    stored.Decode(*record);
    if (stored.font.Vector() && CVyraDoc::HasBitmapTag(text)) {
        docUi_.ShowMessage(kVectorRefusal);
        // All the rows are reloaded from the record, which also removes the refused text from its
        // cell.
        rows.assign(stored.states.begin(), stored.states.end());
        window_.ShowFields();
        docUi_.MarkCanvas();
        return;
    }
    rows[static_cast<std::size_t>(row)] = text;
    // An element without any text would be drawn nowhere and could not be
    // clicked: it keeps one blank.
    const bool blank = std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r.empty(); });
    // The blank goes into the row just edited, the one whose clearing left the element without
    // text.
    const std::string kept = blank ? std::string(" ") : text;
    if (stored.states[static_cast<std::size_t>(row)] != kept) {
        doc_->SetStateText(row, kept);
        // The pointer refers to the store's text, so decoding it again shows what the edit really
        // kept, which may be shorter than what was typed.
        stored.Decode(*record);
    }
    // The cell shows what the record keeps (a long text cut at a whole
    // character), the blank as an empty cell.
    rows[static_cast<std::size_t>(row)] =
        blank ? std::string() : stored.states[static_cast<std::size_t>(row)];
    if (blank || rows[static_cast<std::size_t>(row)] != text)
        window_.ShowFields();
    docUi_.MarkCanvas();
}

void PropertyPanel::FollowElement(int from, int to)
{
    // When an element gets a new number the state list must follow it, or CommitStateText would
    // take the rows for those of another element.
    if (stateElement_ == from)
        stateElement_ = to;
}

void PropertyPanel::TakeStateText(bool endOpen)
{
    // Hands an edit still held by the window's cell to the same path as a finished one; without an
    // edit nothing happens.
    if (const std::optional<StateTextEdit> edit = window_.TakeStateTextEdit(endOpen))
        CommitStateText(edit->row, edit->text);
}

// --- Resources, values and limits ------------------------------------------------

PanelValueFields PropertyPanel::CurrentValueFields() const
{
    // Builds the snapshot that the value handlers work on. TakeValueFields is its mirror: a field
    // added to one must be added to the other, or a handler's change to it would be lost.
    PanelValueFields f;
    f.byteVariable = Choice(ctl::kByteVariables);
    f.bitVariable = Choice(ctl::kBitVariables);
    f.address = Text(ctl::kAddress);
    // A list without a choice reports -1 and is passed on as the first entry. The two variable
    // lists above keep their -1, so a handler can tell that no variable is chosen.
    f.count = std::max(Choice(ctl::kCount), 0);
    f.countEnabled = Enabled(ctl::kCount);
    f.format = std::max(Choice(ctl::kFormat), 0);
    f.signedValue = Checked(ctl::kSigned);
    f.signedEnabled = Enabled(ctl::kSigned);
    f.digits = Text(ctl::kDigits);
    f.decimals = Text(ctl::kDecimals);
    f.settable = Checked(ctl::kSettable);
    f.password = Checked(ctl::kPassword);
    f.limits = Checked(ctl::kLimits);
    f.mode = std::max(Choice(ctl::kMode), 0);
    f.inputUpper = Text(ctl::kInputUpper);
    f.inputLower = Text(ctl::kInputLower);
    f.engineeringUpper = Text(ctl::kScaleUpper);
    f.engineeringLower = Text(ctl::kScaleLower);
    // The upper fields speak for both ends of their range, because EnableDataDisplayFields sets
    // the two together.
    f.enables =
        DataDisplayEnables{Enabled(ctl::kSettable), Enabled(ctl::kPassword),   Enabled(ctl::kLimits),
                           Enabled(ctl::kMode),     Enabled(ctl::kInputUpper), Enabled(ctl::kScaleUpper)};
    f.direction = std::max(Choice(ctl::kDirection), 0);
    f.width = Text(ctl::kWidth);
    f.height = Text(ctl::kHeight);
    f.samples = Text(ctl::kSamples);
    f.interval = Text(ctl::kInterval);
    f.invisible = Checked(ctl::kInvisible);
    f.coilAction = std::max(Choice(ctl::kCoilAction), 0);
    f.value = Text(ctl::kValue);
    f.recipeDirection = std::max(Choice(ctl::kRecipeDirection), 0);
    f.jumpTarget = std::max(Choice(ctl::kJumpTarget), 0);
    f.jumpScreen = Text(ctl::kJumpScreen);
    f.jumpScreenEnabled = Enabled(ctl::kJumpScreen);
    return f;
}

void PropertyPanel::TakeValueFields(const PanelValueFields& f)
{
    choices_[ctl::kByteVariables] = f.byteVariable;
    choices_[ctl::kBitVariables] = f.bitVariable;
    texts_[ctl::kAddress] = f.address;
    choices_[ctl::kCount] = f.count;
    Enable(ctl::kCount, f.countEnabled);
    choices_[ctl::kFormat] = f.format;
    checks_[ctl::kSigned] = f.signedValue;
    Enable(ctl::kSigned, f.signedEnabled);
    texts_[ctl::kDigits] = f.digits;
    texts_[ctl::kDecimals] = f.decimals;
    checks_[ctl::kSettable] = f.settable;
    checks_[ctl::kPassword] = f.password;
    checks_[ctl::kLimits] = f.limits;
    choices_[ctl::kMode] = f.mode;
    texts_[ctl::kInputUpper] = f.inputUpper;
    texts_[ctl::kInputLower] = f.inputLower;
    texts_[ctl::kScaleUpper] = f.engineeringUpper;
    texts_[ctl::kScaleLower] = f.engineeringLower;
    // Only a data display's fields follow its switches; the graphs and keys
    // that share some of these controls keep them enabled.
    if (kind_ == kData)
        EnableDataDisplayFields(f.enables);
    choices_[ctl::kDirection] = f.direction;
    texts_[ctl::kWidth] = f.width;
    texts_[ctl::kHeight] = f.height;
    texts_[ctl::kSamples] = f.samples;
    texts_[ctl::kInterval] = f.interval;
    checks_[ctl::kInvisible] = f.invisible;
    choices_[ctl::kCoilAction] = f.coilAction;
    texts_[ctl::kValue] = f.value;
    choices_[ctl::kRecipeDirection] = f.recipeDirection;
    choices_[ctl::kJumpTarget] = f.jumpTarget;
    texts_[ctl::kJumpScreen] = f.jumpScreen;
    Enable(ctl::kJumpScreen, f.jumpScreenEnabled);
}

// The common path of the value handlers: copy the fields out, let the handler change the copy and
// the document, copy everything back and refresh once. Without a current element the handler is
// not called at all. If it throws, the panel's own fields stay as they were.
template <typename Handler>
void PropertyPanel::WithValues(Handler handler)
{
    if (CurrentRecord() == nullptr)
        return;
    PanelValueFields fields = CurrentValueFields();
    handler(*values_, fields);
    TakeValueFields(fields);
    window_.ShowFields();
}

void PropertyPanel::TypedIn(int id, TypedText result)
{
    if (result == TypedText::kCorrected) {
        // Redrawing a corrected text disturbs the caret, so it is put at the end, where typing
        // goes on.
        const int end = static_cast<int>(Text(id).size());
        window_.SelectText(id, end, end);
    }
}

// The argument type is deduced from the handler and from the value, and the two must agree
// exactly: an int for a list position, a bool for a check box.
template <typename Arg>
void PropertyPanel::ApplyValue(void (PanelValueEdits::*handler)(PanelValueFields&, Arg), Arg arg)
{
    WithValues([&](PanelValueEdits& v, PanelValueFields& f) { (v.*handler)(f, arg); });
}

void PropertyPanel::TypeValueText(int id, TextHandler handler, const std::string& text)
{
    // Keeps this value when no element is chosen and the handler never runs, so the caret is not
    // moved.
    TypedText r = TypedText::kKept;
    WithValues([&](PanelValueEdits& v, PanelValueFields& f) { r = (v.*handler)(f, text); });
    TypedIn(id, r);
}

// Commits the pair of limits that the field belongs to, input or engineering, since the two ends
// are handed over together with the other fields.
void PropertyPanel::CommitLimits(int id)
{
    if (pending_ == Pending::kNone)
        return;
    const bool engineering = id == ctl::kScaleUpper || id == ctl::kScaleLower;
    bool committed = false;
    // Input limits belong to data displays and graphs, engineering limits
    // to data displays only.
    const bool owner =
        CurrentRecordOf(kData) != nullptr ||
        (!engineering && (CurrentRecordOf(kBar) != nullptr || CurrentRecordOf(kTrend) != nullptr));
    if (!owner) {
        // The marker is cleared even though nothing is committed, or a later call would try the
        // same edit again.
        pending_ = Pending::kNone;
        return;
    }
    WithValues([&](PanelValueEdits& v, PanelValueFields& f) {
        // The handler takes the marker as a plain int and may change it, so it is converted on the
        // way in and again on the way out.
        int pending = static_cast<int>(pending_);
        committed =
            engineering ? v.OnEngineeringLimitsKillFocus(f, pending) : v.OnInputLimitsKillFocus(f, pending);
        pending_ = static_cast<Pending>(pending);
    });
    if (committed)
        window_.SelectText(id, 0, static_cast<int>(Text(id).size()));
}

// This and the short handlers below make no checks of their own: WithValues drops the call when no
// element is chosen, and the rest is decided by PanelValueEdits.
void PropertyPanel::ChooseByteVariable(int position)
{
    ApplyValue(&PanelValueEdits::OnByteVariable, position);
}

void PropertyPanel::ChooseBitVariable(int position)
{
    ApplyValue(&PanelValueEdits::OnBitVariable, position);
}

void PropertyPanel::TypeAddress(const std::string& text)
{
    TypeValueText(ctl::kAddress, &PanelValueEdits::OnAddressChange, text);
}

void PropertyPanel::ChooseCount(int choice)
{
    ApplyValue(&PanelValueEdits::OnCount, choice);
}

void PropertyPanel::ChooseFormat(int format)
{
    ApplyValue(&PanelValueEdits::OnNumberFormat, format);
}

void PropertyPanel::SetSigned(bool on)
{
    ApplyValue(&PanelValueEdits::OnSigned, on);
}

void PropertyPanel::TypeDigits(const std::string& text)
{
    TypeValueText(ctl::kDigits, &PanelValueEdits::OnDigitsChange, text);
}

void PropertyPanel::TypeDecimals(const std::string& text)
{
    TypeValueText(ctl::kDecimals, &PanelValueEdits::OnDecimalsChange, text);
}

void PropertyPanel::SetSettable(bool on)
{
    ApplyValue(&PanelValueEdits::OnSettable, on);
}

void PropertyPanel::SetPassword(bool on)
{
    ApplyValue(&PanelValueEdits::OnPassword, on);
}

void PropertyPanel::SetLimits(bool on)
{
    ApplyValue(&PanelValueEdits::OnLimits, on);
}

void PropertyPanel::ChooseMode(int selection)
{
    ApplyValue(&PanelValueEdits::OnMode, selection);
}

void PropertyPanel::TypeLimit(int id, const std::string& text)
{
    LimitField field = LimitField::kInputUpper;
    switch (id) {
    case ctl::kInputUpper:
        break;
    case ctl::kInputLower:
        field = LimitField::kInputLower;
        break;
    case ctl::kScaleUpper:
        field = LimitField::kEngineeringUpper;
        break;
    case ctl::kScaleLower:
        field = LimitField::kEngineeringLower;
        break;
    default:
        // Thrown before any field is touched; a control that is not one of the four limits is a
        // caller's mistake, not user input.
        throw std::out_of_range("PropertyPanel::TypeLimit: not a limit field");
    }
    TypedText r = TypedText::kKept;
    WithValues([&](PanelValueEdits& v, PanelValueFields& f) { r = v.OnLimitChange(f, field, text); });
    TypedIn(id, r);
}

void PropertyPanel::ChooseDirection(int direction)
{
    ApplyValue(&PanelValueEdits::OnDirection, direction);
}

void PropertyPanel::TypeSamples(const std::string& text)
{
    TypeValueText(ctl::kSamples, &PanelValueEdits::OnSamplesChange, text);
}

void PropertyPanel::TypeInterval(const std::string& text)
{
    TypeValueText(ctl::kInterval, &PanelValueEdits::OnIntervalChange, text);
}

void PropertyPanel::SetInvisible(bool on)
{
    ApplyValue(&PanelValueEdits::OnInvisible, on);
}

void PropertyPanel::ChooseCoilAction(int action)
{
    ApplyValue(&PanelValueEdits::OnCoilAction, action);
}

void PropertyPanel::ChooseRecipeDirection(int direction)
{
    ApplyValue(&PanelValueEdits::OnRecipeDirection, direction);
}

void PropertyPanel::ChooseJumpTarget(int target)
{
    // The snapshot carries the enabled state of the screen number field along with the target, so
    // one handler call can change both.
    ApplyValue(&PanelValueEdits::OnJumpTarget, target);
}

void PropertyPanel::TypeJumpScreen(const std::string& text)
{
    TypeValueText(ctl::kJumpScreen, &PanelValueEdits::OnJumpScreenChange, text);
}

void PropertyPanel::TypeValue(const std::string& text)
{
    TypeValueText(ctl::kValue, &PanelValueEdits::OnValueChange, text);
}

// --- Style picks -------------------------------------------------------------------

void PropertyPanel::AddBitmap()
{
    if (CurrentRecordOf(kStatic) == nullptr && CurrentRecordOf(kDynamic) == nullptr)
        return;
    // The picture follows what the row holds, a text still being typed in
    // its cell included.
    TakeStateText(true);
    // Runs after the open cell has been committed; picking first would build the new text on the
    // row's older content.
    const BitmapTagPick pick = picks_->OnAddBitmap();
    if (pick.result != StylePickResult::kChanged)
        return;
    // A negative row means the picture went into a static text; otherwise it names the state row
    // that received it.
    if (pick.row < 0) {
        texts_[ctl::kText] = pick.text;
    } else {
        auto& rows = items_[ctl::kStateTexts];
        // Gives the list its full number of rows before the picked one is written. The checked
        // access after it throws for a row beyond the states.
        rows.resize(DynamicTextRecord::kStates);
        rows.at(static_cast<std::size_t>(pick.row)) = pick.text;
    }
    window_.ShowFields();
    // Comes after the refresh, so the focus lands on a row that already shows the new text.
    if (pick.row >= 0)
        window_.FocusStateRow(pick.row);
}

void PropertyPanel::PickLampStyle(int state)
{
    if (CurrentRecordOf(KindNumber(ElementKind::kLamp)) == nullptr)
        return;
    const LampStylePick pick = picks_->OnLampStyle(state);
    if (pick.result != StylePickResult::kChanged)
        return;
    // State 1 is the lamp's on style, any other value its off style. The field changes only after
    // a completed pick, so a cancelled one leaves the old name standing.
    texts_[state == 1 ? ctl::kOnStyle : ctl::kOffStyle] = pick.name;
    window_.ShowFields();
}

void PropertyPanel::PickKeyStyle()
{
    // No field of the panel is updated afterwards, unlike the lamp styles, which show their names.
    if (CurrentRecordOf(kKey) != nullptr)
        picks_->OnKeyStyle();
}

void PropertyPanel::ChooseKey(int key)
{
    if (CurrentRecordOf(kKey) == nullptr)
        return;
    const KeyPick pick = picks_->OnKeyChoice(key);
    // The list follows the key that the helper hands back, not the one asked for, so the panel
    // shows the helper's decision.
    choices_[ctl::kKeys] = pick.key;
    window_.ShowFields();
}

void PropertyPanel::StateListLostFocus(int currentRow)
{
    // OnAddBitmap is given no row, so the row is reported here, as the focus leaves the list.
    picks_->OnStateListKillFocus(currentRow);
}

} // namespace vyra
