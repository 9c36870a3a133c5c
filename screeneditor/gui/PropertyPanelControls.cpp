#include "screeneditor/gui/PropertyPanelControls.h"

#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/CompactControls.h"

#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/fontenum.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vyra::gui {

namespace {

// 数值,40;显示内容,277
const char* const kStateColumns = "\xca\xfd\xd6\xb5,40;\xcf\xd4\xca\xbe\xc4\xda\xc8\xdd,277";
constexpr int kStateRows = 8;

// The fonts that stand in for the panel's four faces (宋体, 黑体, 楷体, 隶书)
// where the system has none of that name; the canvas draws 隶书 in 楷体 too.
// The font dialog selects a font only with the weight its file has.
struct StandIn {
    const char* face;
    wxFontWeight weight;
};
constexpr std::array<StandIn, 4> kStandIns = {{{"AR PL SungtiL GB", wxFONTWEIGHT_NORMAL},
                                               {"WenQuanYi Zen Hei", wxFONTWEIGHT_MEDIUM},
                                               {"AR PL KaitiM GB", wxFONTWEIGHT_NORMAL},
                                               {"AR PL KaitiM GB", wxFONTWEIGHT_NORMAL}}};
constexpr double kScreenDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

// Room a control needs beyond the original's width, in pixels to its left
// and to its right.
struct Room {
    int left = 0;
    int right = 0;
};

Room ExtraRoom(int id)
{
    switch (id) {
    // Fields whose largest value ("7999", "9999") the toolkit's text area
    // cannot show whole at the original's width, even without padding.
    case ctl::kAddress:
    case ctl::kInterval:
        return {0, 4};
    // The toolkit's check box puts a margin between its box and "矢量";
    // the setup button leaves no room to the right, the size lists some
    // to the left.
    case ctl::kVector:
        return {8, 0};
    default:
        return {};
    }
}

// The font the vector-font dialog opens at for a face of the font list and
// a character height in dots.
wxFont VectorFontOf(const std::string& face, int charHeight)
{
    // The dialog offers sizes in points; the character height is in screen
    // pixels, 96 to the inch.
    wxFontInfo info(charHeight * kPointsPerInch / kScreenDpi);
    const wxString name = platform::GbkToWx(face);
    info.FaceName(name);
    if (!wxFontEnumerator::IsValidFacename(name)) {
        for (int i = 0; i < static_cast<int>(kStandIns.size()); ++i) {
            const StandIn& standIn = kStandIns[static_cast<std::size_t>(i)];
            if (PropertyPanelLayout::FaceName(i) == face)
                info.FaceName(standIn.face).Weight(standIn.weight);
        }
    }
    return wxFont(info);
}

// The character height in dots of a font chosen in the dialog: its em
// height in screen pixels, as the dialog's point size gives it. (The
// toolkit's pixel size of a font sized in points is its line height, a few
// pixels more.)
int VectorFontHeight(const wxFont& chosen)
{
    if (chosen.IsUsingSizeInPixels())
        return chosen.GetPixelSize().GetHeight();
    return static_cast<int>(std::lround(chosen.GetFractionalPointSize() * kScreenDpi / kPointsPerInch));
}

} // namespace

PropertyPanelControls::PropertyPanelControls(wxWindow* parent, wxStaticBox* group)
    : parent_(parent), group_(group)
{
    for (const PanelControl& control : PropertyPanelLayout::Controls())
        Create(control);
}

void PropertyPanelControls::Create(const PanelControl& c)
{
    wxWindow* w = nullptr;
    const wxString caption = platform::GbkToWx(c.caption);
    switch (c.type) {
    case ControlType::kGroup:
        w = new wxStaticBox(parent_, c.id, caption);
        break;
    case ControlType::kLabel:
        w = new wxStaticText(parent_, c.id, caption);
        break;
    case ControlType::kEdit:
        w = new wxTextCtrl(parent_, c.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
        break;
    case ControlType::kReadOnlyEdit:
        w = new wxTextCtrl(parent_, c.id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        break;
    case ControlType::kChoice: {
        auto* choice = new wxChoice(parent_, c.id);
        for (const std::string& item : PropertyPanelLayout::FixedItems(c.id))
            choice->Append(platform::GbkToWx(item));
        w = choice;
        break;
    }
    case ControlType::kStateList:
        stateList_ = new CEditListCtrl(parent_);
        stateList_->SetId(c.id);
        stateList_->SetColumns(kStateColumns);
        for (int row = 0; row < kStateRows; ++row)
            stateList_->AddRow({std::to_string(row), ""});
        w = stateList_;
        break;
    case ControlType::kButton:
        w = new wxButton(parent_, c.id, caption);
        break;
    case ControlType::kRadio:
        w = new wxRadioButton(parent_, c.id, caption, wxDefaultPosition, wxDefaultSize,
                              c.radioGroup == c.id ? wxRB_GROUP : 0);
        break;
    case ControlType::kCheck:
        w = new wxCheckBox(parent_, c.id, caption);
        break;
    }
    // The controls sit at the original's pixel places, which need the
    // toolkit's smaller font.
    w->SetFont(parent_->GetFont().Smaller());
    CompactControls::Apply(*w);
    w->Hide();
    controls_[c.id] = w;
}

wxWindow* PropertyPanelControls::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void PropertyPanelControls::Bind(PropertyPanel& model)
{
    model_ = &model;
    BindEvents();
}

void PropertyPanelControls::BindEvents()
{
    PropertyPanel& m = *model_;
    auto text = [this](int id, auto handler) {
        Control(id)->Bind(wxEVT_TEXT, [this, handler](wxCommandEvent& event) {
            if (!pushing_)
                handler(platform::WxToGbk(event.GetString()));
        });
    };
    // Position, size and limit fields commit when left or on Enter.
    for (int id : {ctl::kX, ctl::kY, ctl::kWidth, ctl::kHeight, ctl::kInputUpper, ctl::kInputLower,
                   ctl::kScaleUpper, ctl::kScaleLower}) {
        wxWindow* w = Control(id);
        w->Bind(wxEVT_SET_FOCUS, [&m, id](wxFocusEvent& event) {
            m.OnFocus(id);
            event.Skip();
        });
        w->Bind(wxEVT_KILL_FOCUS, [&m, id](wxFocusEvent& event) {
            m.OnKillFocus(id);
            event.Skip();
        });
        w->Bind(wxEVT_TEXT_ENTER, [&m, id](wxCommandEvent& event) {
            if (!m.OnEnter(id))
                event.Skip();
        });
    }
    for (int id : {ctl::kX, ctl::kY, ctl::kWidth, ctl::kHeight})
        text(id, [&m, id](const std::string& t) { m.TypeNumber(id, t); });
    text(ctl::kText, [&m](const std::string& t) { m.TypeStaticText(t); });
    text(ctl::kDescription, [&m](const std::string& t) { m.TypeDescription(t); });
    text(ctl::kUpScreen, [&m](const std::string& t) { m.TypeUpScreen(t); });
    text(ctl::kDownScreen, [&m](const std::string& t) { m.TypeDownScreen(t); });

    auto choice = [this](int id, auto handler) {
        Control(id)->Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent& event) {
            if (!pushing_)
                handler(event.GetSelection());
        });
    };
    choice(ctl::kFace, [&m](int s) { m.ChooseFace(s); });
    choice(ctl::kCharWidth, [&m](int s) { m.ChooseCharWidth(s); });
    choice(ctl::kCharHeight, [&m](int s) { m.ChooseCharHeight(s); });

    auto check = [this](int id, auto handler) {
        Control(id)->Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent& event) {
            if (!pushing_)
                handler(event.IsChecked());
        });
    };
    check(ctl::kReverse, [&m](bool on) { m.SetReverse(on); });
    check(ctl::kVector, [&m](bool on) { m.SetVector(on); });
    Control(ctl::kVectorSetup)->Bind(wxEVT_BUTTON, [&m](wxCommandEvent&) { m.SetupVectorFont(); });
    text(ctl::kAddress, [&m](const std::string& t) { m.TypeAddress(t); });
    text(ctl::kDigits, [&m](const std::string& t) { m.TypeDigits(t); });
    text(ctl::kDecimals, [&m](const std::string& t) { m.TypeDecimals(t); });
    text(ctl::kSamples, [&m](const std::string& t) { m.TypeSamples(t); });
    text(ctl::kInterval, [&m](const std::string& t) { m.TypeInterval(t); });
    text(ctl::kValue, [&m](const std::string& t) { m.TypeValue(t); });
    text(ctl::kJumpScreen, [&m](const std::string& t) { m.TypeJumpScreen(t); });
    for (int id : {ctl::kInputUpper, ctl::kInputLower, ctl::kScaleUpper, ctl::kScaleLower})
        text(id, [&m, id](const std::string& t) { m.TypeLimit(id, t); });
    choice(ctl::kByteVariables, [&m](int s) { m.ChooseByteVariable(s); });
    choice(ctl::kBitVariables, [&m](int s) { m.ChooseBitVariable(s); });
    choice(ctl::kCount, [&m](int s) { m.ChooseCount(s); });
    choice(ctl::kMode, [&m](int s) { m.ChooseMode(s); });
    choice(ctl::kDirection, [&m](int s) { m.ChooseDirection(s); });
    choice(ctl::kKeys, [&m](int s) { m.ChooseKey(s); });
    check(ctl::kSigned, [&m](bool on) { m.SetSigned(on); });
    check(ctl::kSettable, [&m](bool on) { m.SetSettable(on); });
    check(ctl::kPassword, [&m](bool on) { m.SetPassword(on); });
    check(ctl::kLimits, [&m](bool on) { m.SetLimits(on); });
    check(ctl::kInvisible, [&m](bool on) { m.SetInvisible(on); });
    auto radios = [this](int group, int count, auto handler) {
        for (int i = 0; i < count; ++i) {
            Control(group + i)->Bind(wxEVT_RADIOBUTTON, [this, handler, i](wxCommandEvent&) {
                if (!pushing_)
                    handler(i);
            });
        }
    };
    radios(ctl::kFormat, 2, [&m](int i) { m.ChooseFormat(i); });
    radios(ctl::kCoilAction, 4, [&m](int i) { m.ChooseCoilAction(i); });
    radios(ctl::kRecipeDirection, 2, [&m](int i) { m.ChooseRecipeDirection(i); });
    radios(ctl::kJumpTarget, 2, [&m](int i) { m.ChooseJumpTarget(i); });
    Control(ctl::kAddBitmap)->Bind(wxEVT_BUTTON, [&m](wxCommandEvent&) { m.AddBitmap(); });
    Control(ctl::kKeyStyle)->Bind(wxEVT_BUTTON, [&m](wxCommandEvent&) { m.PickKeyStyle(); });
    Control(ctl::kOnStyleButton)->Bind(wxEVT_BUTTON, [&m](wxCommandEvent&) { m.PickLampStyle(1); });
    Control(ctl::kOffStyleButton)->Bind(wxEVT_BUTTON, [&m](wxCommandEvent&) { m.PickLampStyle(0); });
    stateList_->Bind(wxEVT_KILL_FOCUS, [this, &m](wxFocusEvent& event) {
        m.StateListLostFocus(stateList_->GetCurrentRow());
        event.Skip();
    });
    for (int f = 0; f < PropertyPanelLayout::kKeyFunctions; ++f) {
        Control(ctl::kFunction + f)->Bind(wxEVT_RADIOBUTTON, [this, &m, f](wxCommandEvent&) {
            if (!pushing_)
                m.OnKeyFunction(f);
        });
    }
}

void PropertyPanelControls::SetOrigin(const wxPoint& origin)
{
    origin_ = origin;
    if (model_ != nullptr)
        ShowLayout();
}

void PropertyPanelControls::ShowLayout()
{
    if (model_ == nullptr)
        return;
    group_->SetLabel(platform::GbkToWx(model_->Kind() == panel::kNone ? std::string() : model_->Caption()));
    const auto& shown = model_->ShownControls();
    wxWindow* focus = wxWindow::FindFocus();
    bool keysHidden = false;
    for (const auto& [id, w] : controls_) {
        const auto it = shown.find(id);
        if (it == shown.end()) {
            keysHidden = keysHidden || (focus != nullptr && (focus == w || w->IsDescendant(focus)));
            w->Hide();
            continue;
        }
        const PanelRect& r = it->second;
        // A drop-down list's rectangle includes its open list; the toolkit's
        // closed list keeps the height it needs.
        const int height = dynamic_cast<wxChoice*>(w) != nullptr ? -1 : r.height;
        const Room room = ExtraRoom(id);
        w->SetSize(origin_.x + r.x - room.left, origin_.y + r.y, r.width + room.left + room.right, height);
        w->Show();
        w->Raise();
    }
    OrderTabByPlace(shown);
    // A hidden field would keep every key typed next, unseen: the keyboard
    // goes where the user sees what the keys do.
    if (keysHidden && keyboardHome_ != nullptr)
        keyboardHome_->SetFocus();
}

void PropertyPanelControls::OrderTabByPlace(const std::map<int, PanelRect>& shown)
{
    // Every kind's fields are made once, in one order for all kinds: Tab
    // would hop about the panel. It goes group by group instead, the groups
    // and the fields outside them as they stand (row by row, left to right),
    // and inside a group likewise.
    // A field stands in a group when its corner does: a drop-down list's
    // place reaches down over its open list, past the group.
    const auto inside = [](const PanelRect& outer, const PanelRect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x < outer.x + outer.width &&
               inner.y < outer.y + outer.height;
    };
    // Fields of one row stand level within a few dots of each other.
    constexpr int kRowSlack = 8;
    const auto before = [](const PanelRect& a, const PanelRect& b) {
        if (std::abs(a.y - b.y) > kRowSlack)
            return a.y < b.y;
        return a.x < b.x;
    };
    struct Stop {
        PanelRect block; // the group it stands in, else its own place
        PanelRect place;
        wxWindow* window;
    };
    std::vector<Stop> stops;
    for (const auto& [id, place] : shown) {
        const auto it = controls_.find(id);
        if (it == controls_.end() || PropertyPanelLayout::Control(id).type == ControlType::kGroup)
            continue;
        // The innermost group around it.
        PanelRect block = place;
        bool inGroup = false;
        for (const auto& [groupId, group] : shown) {
            if (PropertyPanelLayout::Control(groupId).type == ControlType::kGroup && inside(group, place) &&
                (!inGroup || group.width * group.height < block.width * block.height)) {
                block = group;
                inGroup = true;
            }
        }
        stops.push_back({block, place, it->second});
    }
    std::stable_sort(stops.begin(), stops.end(), [&before](const Stop& a, const Stop& b) {
        if (a.block != b.block)
            return before(a.block, b.block);
        return before(a.place, b.place);
    });
    for (std::size_t i = 1; i < stops.size(); ++i)
        stops[i].window->MoveAfterInTabOrder(stops[i - 1].window);
}

void PropertyPanelControls::ShowFieldOf(const PanelControl& c, wxWindow* w)
{
    const int id = c.id;
    switch (c.type) {
    case ControlType::kEdit:
    case ControlType::kReadOnlyEdit: {
        auto* edit = static_cast<wxTextCtrl*>(w);
        const wxString value = platform::GbkToWx(model_->Text(id));
        if (edit->GetValue() != value) {
            // The toolkit puts the caret at the start of a replaced text; a
            // field cut at its limit while the user types in it keeps the
            // caret where the keys left it, so the next key is refused at
            // the same place instead of going to the front.
            const bool typing = edit->HasFocus();
            const long caret = edit->GetInsertionPoint();
            edit->ChangeValue(value);
            if (typing)
                edit->SetInsertionPoint(std::min(caret, edit->GetLastPosition()));
        }
        break;
    }
    case ControlType::kChoice: {
        auto* list = static_cast<wxChoice*>(w);
        const auto& items = model_->Items(id);
        bool same = list->GetCount() == items.size();
        for (unsigned i = 0; same && i < items.size(); ++i)
            same = list->GetString(i) == platform::GbkToWx(items[i]);
        if (!same) {
            list->Clear();
            for (const std::string& item : items)
                list->Append(platform::GbkToWx(item));
        }
        const int selection = model_->Choice(id);
        list->SetSelection(
            selection >= 0 && static_cast<unsigned>(selection) < list->GetCount() ? selection : wxNOT_FOUND);
        break;
    }
    case ControlType::kStateList: {
        const auto& rows = model_->Items(id);
        for (int row = 0; row < kStateRows; ++row) {
            const std::string t = static_cast<std::size_t>(row) < rows.size()
                                      ? rows[static_cast<std::size_t>(row)]
                                      : std::string();
            if (stateList_->CellText(row, 1) != t)
                stateList_->SetCellText(row, 1, t);
        }
        break;
    }
    case ControlType::kRadio:
        if (model_->Choice(c.radioGroup) == id - c.radioGroup)
            static_cast<wxRadioButton*>(w)->SetValue(true);
        break;
    case ControlType::kCheck:
        static_cast<wxCheckBox*>(w)->SetValue(model_->Checked(id));
        break;
    default:
        break;
    }
    w->Enable(model_->Enabled(id));
}

void PropertyPanelControls::ShowFields()
{
    if (model_ == nullptr)
        return;
    pushing_ = true;
    for (const PanelControl& c : PropertyPanelLayout::Controls())
        ShowFieldOf(c, controls_.at(c.id));
    pushing_ = false;
}

void PropertyPanelControls::SelectText(int id, int from, int to)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(Control(id)))
        edit->SetSelection(from, std::min<long>(to, edit->GetLastPosition()));
}

void PropertyPanelControls::FocusStateRow(int row)
{
    stateList_->SetFocus();
    stateList_->SetCurrentRow(row);
    stateList_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void PropertyPanelControls::ShowFirstStateRow()
{
    stateList_->EnsureVisible(0);
}

std::optional<StateTextEdit> PropertyPanelControls::TakeStateTextEdit(bool endOpen)
{
    if (endOpen && stateList_->Editing())
        stateList_->FinishEdit();
    EditListState& state = stateList_->State();
    if (!state.Changed())
        return std::nullopt;
    state.ClearChanged();
    if (state.LastColumn() != 1)
        return std::nullopt;
    return StateTextEdit{state.LastRow(), state.KeptText()};
}

bool PropertyPanelControls::StateTextBeingEdited() const
{
    return stateList_->Editing();
}

std::optional<int> PropertyPanelControls::ChooseVectorFont(const std::string& face, int, int charHeight)
{
    // The toolkit's dialog has no character width: the face and the
    // height set it up.
    wxFontData data;
    data.SetInitialFont(VectorFontOf(face, charHeight));
    wxFontDialog dialog(parent_, data);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return VectorFontHeight(dialog.GetFontData().GetChosenFont());
}

} // namespace vyra::gui
