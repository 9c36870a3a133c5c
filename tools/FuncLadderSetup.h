#pragma once
// The functional-ladder sheet, headless: the plug-in's settings record and
// parameters, the ladder settings page, the checks, saving and loading the
// settings file and adding the generated ladder to the project.

#include "tools/FuncLadderSetupUi.h"
#include "tools/LadderBlockFile.h"
#include "tools/LadderBlockLink.h"
#include "tools/LadderSettingsPage.h"
#include "tools/LadderSettingsRecord.h"

#include "model/LadixDoc.h"

#include <string>

namespace tools {

class FuncLadderSetup {
public:
    // Results of Add.
    enum class AddResult : int {
        kAdded = 0,
        kSimulationRunning = 1,
        kNotConverted = 2, // the user kept unconverted edits: stopped silently
        kInvalid = 3,      // a setting or parameter check failed
        kGenerateFailed = 4,
        kTooManySteps = 5,
        kDeclined = 6,
    };
    // What an add would put where (for tests and the confirmation).
    struct Plan {
        GeneratedLadder::Lines main;
        GeneratedLadder::Lines tail;
        int totalSteps = 0;
        std::uint16_t mainIndex = 0;
        std::uint16_t tailIndex = 0;
    };

    // Takes the plug-in's record; the page reads the project as it is now.
    FuncLadderSetup(model::CLadixDoc& doc, LadderBlockLink& link, FuncLadderSetupUi& ui,
                    std::string blockName, std::string libraryFile);

    const std::string& BlockName() const { return blockName_; }
    const std::string& LibraryFile() const { return libraryFile_; }
    const LadderSettingsRecord& Record() const { return record_; }
    LadderSettingsPage& Page() { return page_; }
    bool MakesComments() const { return makeComments_; }
    void SetMakesComments(bool make) { makeComments_ = make; }

    // The page's and the plug-in's checks; shows the first fault.
    bool CheckSettings();
    // Saves under the path the user chose (".DAT" appended by the rule);
    // false after a message. A failed write leaves any old file as it was.
    bool SaveConfig(const std::string& chosenPath);
    // Loads the file the user chose; false, settings unchanged, after
    // "指定了无效的文件。".
    bool LoadConfig(const std::string& chosenPath);
    AddResult Add();

private:
    bool MakePlan(Plan& plan);
    void Insert(Plan& plan);

    model::CLadixDoc& doc_;
    LadderBlockLink& link_;
    FuncLadderSetupUi& ui_;
    std::string blockName_;
    std::string libraryFile_;
    LadderSettingsRecord record_;
    LadderSettingsPage page_;
    bool makeComments_ = true;
};

} // namespace tools
