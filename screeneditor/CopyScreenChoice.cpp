/*
 * Holds the choices for copying the current screen: a target number kept as text, and whether the
 * copy replaces that screen or is inserted. Typing updates the target and whether the two choices
 * are open; Apply then reads the screen count afresh from the store and makes the copy.
 */
#include "screeneditor/CopyScreenChoice.h"

#include "screeneditor/CScreenStore.h"
#include "screeneditor/CVyraDoc.h"

#include <charconv>
#include <stdexcept>

namespace vyra {

namespace {

constexpr int kMax = CScreenStore::kMaxScreens;

// Text that does not start with a number gives 0, which is no screen.
int Number(const std::string& text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

CopyScreenChoice::CopyScreenChoice(int current, int count) : current_(current), count_(count)
{
    if (current < 1 || current > count || count > kMax)
        throw std::out_of_range("CopyScreenChoice: no such screen");
    // The last possible screen cannot be its own target, so 1 is offered.
    if (current == kMax)
        target_ = "1";
    else if (count == kMax)
        target_ = std::to_string(kMax);
    else
        target_ = std::to_string(count + 1);
    if (count == kMax) {
        // A full project has no place after the last screen: only a copy
        // over another screen is possible.
        overwrite_ = true;
        insertEnabled_ = false;
        overwriteEnabled_ = true;
    } else {
        overwrite_ = false;
        insertEnabled_ = overwriteEnabled_ = false;
    }
}

void CopyScreenChoice::Type(std::string_view typed)
{
    const long maximum = count_ == kMax ? kMax : count_ + 1;
    const std::string kept = CVyraDoc::CheckNumberText(target_, typed, 1, maximum, 10);
    // A screen is never copied onto itself.
    if (Number(kept) != current_)
        target_ = kept;
    if (count_ < kMax)
        FollowTarget();
}

void CopyScreenChoice::FollowTarget()
{
    // With 5 screens, target 6 appends and leaves nothing to choose; target 3 opens both choices.
    const bool after = Number(target_) == count_ + 1;
    insertEnabled_ = overwriteEnabled_ = !after;
}

void CopyScreenChoice::Apply(CVyraDoc& doc) const
{
    CScreenStore& store = doc.Store();
    doc.CommitCurrentScreen();
    const int t = Number(target_);
    const int k = store.CurrentScreen();
    // Appending passes false whatever overwrite_ holds, as there is no screen to replace.
    if (t == store.ScreenCount() + 1)
        store.CopyScreen(false, k - 1, store.ScreenCount());
    else
        store.CopyScreen(overwrite_ || store.ScreenCount() >= kMax, k - 1, t - 1);
    store.LoadScreen(store.CurrentScreen());
    store.ResetUndo();
    doc.MarkModified();
}

} // namespace vyra
