#pragma once
// The ladder settings page of the functional-ladder sheet, headless: the
// entries the user types, their checks against the project's database, the
// normalised values written into the sheet's record, the intermediate device
// grid and the counts that follow the plug-in. The wx page moves its control
// values into Entries and shows what this object says.

#include "tools/GeneratedLadder.h"
#include "tools/LadderBlockLink.h"
#include "tools/LadderSettingsRecord.h"

#include "model/InsSys.h"
#include "model/UserPro.h"

#include <array>
#include <cstdint>
#include <string>

namespace tools {

class LadderSettingsPage {
public:
    // The entry a fault is in, where the page puts the focus.
    enum class Field : int {
        kNone = 0,
        kInsertStep,
        kConfigTrigger,
        kSubroutine,
        kExecTrigger,
        kWordDevices,
        kBitDevices,
        kIndexDevices,
    };
    struct Fault {
        Field field = Field::kNone;
        std::string message;
        bool Ok() const { return field == Field::kNone; }
    };
    // The control values, as typed.
    struct Entries {
        std::string insertStep;
        std::string configTrigger;
        std::uint8_t configContact = 0;
        bool subroutineCall = false;
        std::string subroutineNumber;
        std::string execTrigger;
        std::uint8_t execContact = 0;
        std::array<std::string, 3> starts; // word, bit, index start devices
    };
    // Which controls take input, by the ladder selection.
    struct Enabled {
        bool config = true;
        bool subroutineNumber = true;
        bool exec = true;
    };
    // Grid rows below the header.
    static constexpr int kWordRow = 1;
    static constexpr int kBitRow = 2;
    static constexpr int kIndexRow = 3;

    LadderSettingsPage(const model::InsSys& sys, const model::CUserPro& program, LadderSettingsRecord& record,
                       LadderBlockLink& link);

    // Entries and control states from the sheet's record (page start and
    // after a settings file was loaded).
    void FillFromRecord();
    // Runs the checks in order; the first fault ends them. Each check that
    // passes writes its normalised value into the record.
    Fault Validate();
    // The checks of the insertion and trigger entries, silent, as an entry
    // is left.
    void ApplyEdits();
    // A contact kind chosen in a drop list goes into the record at once.
    void SetConfigContact(std::uint8_t kind);
    void SetExecContact(std::uint8_t kind);
    // Takes the plug-in's counts of the needed intermediate devices.
    void RefreshCounts();

    Entries& GetEntries() { return entries_; }
    const Entries& GetEntries() const { return entries_; }
    const Enabled& GetEnabled() const { return enabled_; }
    const LadderSettingsRecord& Record() const { return record_; }

    // The grid's cell texts (rows 1..3, columns 0..2) and whether the start
    // device cell takes input.
    std::string GridText(int row, int column) const;
    bool IsStartEditable(int row) const;

    // Names the page shows and the preview uses.
    const std::string& PointerName() const { return pointerName_; }
    const std::string& CallName() const { return callName_; }
    const std::string& EndName() const { return endName_; }
    const std::string& MainEndName() const { return mainEndName_; }
    int EndSteps() const { return endSteps_; }
    int MainEndSteps() const { return mainEndSteps_; }
    const MainEndLine& StartMainEnd() const { return mainEnd_; }
    std::uint16_t UsedSteps() const { return program_.GetUsedSteps(); }

    // The number rule: blanks at both ends dropped, then digits only.
    // Values above 65535 are refused: they would wrap when stored.
    static bool ParseNumber(const std::string& text, std::uint16_t& value);

private:
    // One candidate of a device check: the element text of one device type
    // with the number range of another.
    struct Candidate {
        std::uint16_t textType;
        std::uint16_t rangeType;
    };
    bool CheckDevice(const std::string& text, std::span<const Candidate> candidates, int count,
                     std::string& normalised) const;
    bool CheckInsertStep();
    bool CheckConfigTrigger();
    bool CheckSubroutine();
    bool CheckExecTrigger();
    bool CheckDevices(int row);
    std::string Names(std::uint16_t first, std::uint16_t second) const;
    const std::string& ElemText(std::uint16_t devType) const;
    LadderSettingsRecord::Devices& DevicesOfRow(int row) const;

    const model::InsSys& sys_;
    const model::CUserPro& program_;
    LadderSettingsRecord& record_;
    LadderBlockLink& link_;
    Entries entries_;
    Enabled enabled_;
    std::string pointerName_;
    std::string callName_;
    std::string endName_;
    std::string mainEndName_;
    int endSteps_ = 0;
    int mainEndSteps_ = 0;
    MainEndLine mainEnd_;
};

} // namespace tools
