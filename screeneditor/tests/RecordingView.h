/*
 * Stands in for the window in tests by storing what the document passes to it. Properties, limits
 * and outlines keep only the latest value, lists collect every call in order, and counters tell
 * how often something was requested. The data members are public, so a test reads them directly
 * after driving the document. Two values also flow back to the document: the panel kind, which
 * follows the last panel switch, and the value switches, which the test sets itself.
 */
#pragma once
// A window for the document's tests: keeps what the document asked it to
// show, so a test can check the typed properties, lists and messages.

#include "screeneditor/VyraDocUi.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vyra {

class RecordingView : public VyraDocUi {
public:
    int PanelKind() const override { return kind; }
    void ShowPropertyPanel(int, int newKind) override
    {
        // The new kind is kept because PanelKind returns it when the document asks next. The
        // counter also rises when the same kind is shown again, so needless switches become
        // visible.
        kind = newKind;
        ++panelSwitches;
    }
    void SetActiveTool(int t) override { tool = t; }
    void FillElementList() override { ++elementListFills; }
    void FillScreenList() override { ++screenListFills; }
    void FillScreenRow(int n) override { screenRowFills.push_back(n); }
    void FollowElement(int from, int to) override { followed.emplace_back(from, to); }
    void MarkCanvas() override { ++canvasMarks; }
    void SetPlacementOutlines(const OutlineSizes& s) override { outlines = s; }
    void ShowScreenProperties(const ScreenProperties& p) override { screen = p; }
    void ShowElementProperties(const ElementProperties& p) override { element = p; }
    void ShowVariable(const VariableProperties& v) override { variable = v; }
    void ShowPosition(bool horizontal, int dots) override { position = {horizontal, dots}; }
    void ShowValueFields(const ValueFields& fields) override { values = fields.values; }
    void ShowLimits(bool engineering, long upper, long lower) override
    {
        limits = Limits{engineering, upper, lower};
    }
    void EnableDataDisplayFields(const DataDisplayEnables& e) override { enables = e; }
    ValueSwitches ShownSwitches() const override { return switches; }
    void ClearFunctionChoice() override { ++functionClears; }
    void SelectKey(int key) override { selectedKey = key; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowFileError(const std::string& path) override { fileErrors.push_back(path); }
    void ShowWriteError(const std::string& path, int error) override
    {
        // A failed write lands in both lists, but ShowFileError fills only the paths. The two
        // lists therefore need not have the same length, and an index into one does not fit the
        // other.
        fileErrors.push_back(path);
        writeErrors.push_back(error);
    }

    // The properties shown last, as the kind `Properties`; throws when the
    // panel shows another kind.
    template <typename Properties>
    const Properties& Shown() const
    {
        // Before any element was shown, value() throws std::bad_optional_access; with another kind
        // held, std::get throws std::bad_variant_access. Either way the test fails instead of
        // reading wrong data.
        return std::get<Properties>(element.value());
    }

    struct Limits {
        bool engineering = false;
        long upper = 0;
        long lower = 0;
    };

    int kind = panel::kNone;
    int tool = -1;
    int panelSwitches = 0;
    int elementListFills = 0;
    int screenListFills = 0;
    std::vector<int> screenRowFills;
    std::vector<std::pair<int, int>> followed;
    int canvasMarks = 0;
    OutlineSizes outlines{};
    // The optionals stay empty until the first call, so a test can tell "never shown" from values
    // that happen to be defaults. Resetting one before a step shows whether that step filled it
    // again.
    std::optional<ScreenProperties> screen;
    std::optional<ElementProperties> element;
    std::optional<VariableProperties> variable;
    std::optional<std::pair<bool, int>> position;
    std::vector<std::int32_t> values;
    std::optional<Limits> limits;
    DataDisplayEnables enables;
    ValueSwitches switches; // what the test lets the panel show
    int functionClears = 0;
    int selectedKey = -1;
    std::vector<std::string> messages;
    std::vector<std::string> fileErrors;
    std::vector<int> writeErrors; // the reasons of the file errors of writes
};

} // namespace vyra
