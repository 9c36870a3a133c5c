/*
 * Holds the state of a settings dialog as texts and list positions, from opening to OK. The
 * constructor fills them from the stored record or from defaults, and the typing and choosing
 * methods keep each field within its range. Record turns the fields back into a record, and Apply
 * writes it when it differs from the stored one. A link position indexes the name list and the
 * range list alike, so both must keep the same order and length.
 */
#include "screeneditor/ProjectSettingsForm.h"

#include "screeneditor/CScreenStore.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DecimalText.h"
#include "screeneditor/RecordText.h"

#include <stdexcept>

namespace vyra {

namespace {

constexpr int kRadix = 10;
constexpr std::size_t kPasswordZerosDropped = 3;

// A stored screen number outside the field's range (0 from a damaged
// record) opens as screen 1, the field's default, rather than as a number
// the field could never hold.
int FitScreen(int screen)
{
    return screen >= 1 && screen <= ProjectSettingsForm::kMaxScreen ? screen : 1;
}

} // namespace

// Works in three steps whose order matters: keep the leading digits, drop zeros, then cut to four.
// "00012x" becomes "00012" and then "12". "00001" loses three zeros, still starts with one and
// ends up empty. "00012345" gives "1234", because the zeros go before the length is cut.
std::string FilterPassword(std::string_view typed)
{
    std::size_t digits = 0;
    while (digits < typed.size() && typed[digits] >= '0' && typed[digits] <= '9')
        ++digits;
    std::string text(typed.substr(0, digits));
    for (std::size_t i = 0; i < kPasswordZerosDropped && text.starts_with('0'); ++i)
        text.erase(0, 1);
    // A fourth leading zero means the whole text was zeros and padding: no
    // number is meant.
    if (text.starts_with('0'))
        text.clear();
    if (text.size() > ProjectSettingsForm::kMaxPasswordDigits)
        text.resize(ProjectSettingsForm::kMaxPasswordDigits);
    return text;
}

ProjectSettingsForm::ProjectSettingsForm(const CScreenStore& store)
{
    // Names and ranges are added in step, so one position serves both. That position, not the
    // index into the store's variables, is what the record keeps.
    for (int index : store.VariableList(1, true)) {
        const DeviceVariable& v = store.Variables().at(static_cast<std::size_t>(index));
        linkNames_.push_back(v.name);
        linkRanges_.emplace_back(v.start, v.end);
    }
    ProjectSettingsRecord record;
    // A record that is too short fails to decode and is treated like an empty one: the form opens
    // on defaults, linked to the first variable if there is one.
    const bool stored = !store.ProjectSettings().empty() && record.Decode(store.ProjectSettings());
    if (!stored) {
        texts_[Index(Field::kStartScreen)] = "1";
        texts_[Index(Field::kSaverScreen)] = "1";
        saverTime_ = 2;
        saverMode_ = kBacklightOff;
        if (HasLinks()) {
            ChoosePasswordLink(0);
            ChooseScreenLink(0);
        }
        return;
    }
    texts_[Index(Field::kStartScreen)] = std::to_string(FitScreen(record.startScreen));
    texts_[Index(Field::kPassword)] = record.password == ProjectSettingsRecord::kNoPassword
                                          ? std::string()
                                          : std::to_string(record.password);
    saverTime_ = record.saverTime;
    saverMode_ = record.saverMode;
    texts_[Index(Field::kSaverScreen)] = std::to_string(FitScreen(record.saverScreen));
    if (HasLinks()) {
        ReadLink(record.passwordLinkPosition, record.passwordLinkAddress, passwordLink_,
                 Field::kPasswordAddress);
        ReadLink(record.screenLinkPosition, record.screenLinkAddress, screenLink_, Field::kScreenAddress);
    }
}

// A listed position keeps the stored address as it is. The fallback replaces the address too, with
// the first variable's start, since the stored one belonged to another variable.
void ProjectSettingsForm::ReadLink(int position, int address, int& link, Field field)
{
    if (position >= 0 && static_cast<std::size_t>(position) < linkNames_.size()) {
        link = position;
        texts_[Index(field)] = std::to_string(address);
        return;
    }
    ChooseLink(0, link, field);
}

bool ProjectSettingsForm::Type(Field field, std::string_view typed)
{
    std::string& text = texts_[Index(field)];
    std::string kept;
    long start = 0;
    long end = 0;
    switch (field) {
    case Field::kStartScreen:
    case Field::kSaverScreen:
        kept = CheckNumberText(text, typed, 1, kMaxScreen, kRadix);
        break;
    case Field::kPassword:
        kept = FilterPassword(typed);
        break;
    case Field::kPasswordAddress:
    case Field::kScreenAddress:
        // Without a variable there is no range an address could be in.
        if (!LinkRange(field == Field::kPasswordAddress ? passwordLink_ : screenLink_, start, end))
            kept = text;
        else
            kept = CheckNumberText(text, typed, start, end, kRadix);
        break;
    }
    text = kept;
    // True also when the typed text was refused outright and the old text stayed, so the window
    // knows it must redraw the field.
    return kept != typed;
}

int ProjectSettingsForm::CaretAfterFix(Field field)
{
    switch (field) {
    case Field::kStartScreen:
    case Field::kSaverScreen:
        return 3;
    case Field::kPassword:
    case Field::kPasswordAddress:
    case Field::kScreenAddress:
        return 4;
    }
    throw std::logic_error("ProjectSettingsForm: no such field");
}

// The raw index stays in the member, so an unlisted value from a stored record shows as no choice
// but is written back unchanged until the user picks a time.
int ProjectSettingsForm::SaverTime() const
{
    return saverTime_ >= 0 && static_cast<std::size_t>(saverTime_) < kSaverTimes.size() ? saverTime_ : -1;
}

void ProjectSettingsForm::SetSaverTime(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kSaverTimes.size())
        throw std::out_of_range("ProjectSettingsForm: no such saver time");
    saverTime_ = index;
}

bool ProjectSettingsForm::LinkRange(int position, long& start, long& end) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= linkRanges_.size())
        return false;
    start = linkRanges_[static_cast<std::size_t>(position)].first;
    end = linkRanges_[static_cast<std::size_t>(position)].second;
    return true;
}

void ProjectSettingsForm::ChooseLink(int position, int& link, Field address)
{
    long start = 0;
    long end = 0;
    // The check comes before both assignments, so a bad position throws with the link and its
    // address text untouched.
    if (!LinkRange(position, start, end))
        throw std::out_of_range("ProjectSettingsForm: no such link variable");
    link = position;
    texts_[Index(address)] = std::to_string(start);
}

void ProjectSettingsForm::ChoosePasswordLink(int position)
{
    ChooseLink(position, passwordLink_, Field::kPasswordAddress);
}

void ProjectSettingsForm::ChooseScreenLink(int position)
{
    ChooseLink(position, screenLink_, Field::kScreenAddress);
}

ProjectSettingsRecord ProjectSettingsForm::Record() const
{
    const auto value = [this](Field field) {
        return DecimalText::RecordValue(Text(field), "ProjectSettingsForm");
    };
    ProjectSettingsRecord r;
    r.startScreen = value(Field::kStartScreen);
    r.password =
        Text(Field::kPassword).empty() ? ProjectSettingsRecord::kNoPassword : value(Field::kPassword);
    r.saverTime = saverTime_;
    r.saverMode = saverMode_;
    r.saverScreen = value(Field::kSaverScreen);
    // No choice is held as -1, which the record's single hex digit cannot carry, so it is written
    // as position 0.
    r.passwordLinkPosition = passwordLink_ < 0 ? 0 : passwordLink_;
    r.passwordLinkAddress = value(Field::kPasswordAddress);
    r.screenLinkPosition = screenLink_ < 0 ? 0 : screenLink_;
    r.screenLinkAddress = value(Field::kScreenAddress);
    return r;
}

bool ProjectSettingsForm::Apply(CVyraDoc& doc) const
{
    // Without a writable byte variable no link can name a resource; the
    // record is left for a device that has one.
    if (!HasLinks())
        return false;
    const std::string& stored = doc.Store().ProjectSettings();
    const std::string built = Record().Encode();
    ProjectSettingsRecord old;
    // Fields are compared by value: a stored record in upper-case digits is
    // the same record.
    if (!stored.empty() && old.Decode(stored) && old.Encode() == built)
        return false;
    doc.Store().SetProjectSettings(built);
    doc.MarkModified();
    return true;
}

} // namespace vyra
