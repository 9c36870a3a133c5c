#pragma once
// Test doubles of the recipe editor's surroundings: a project with its
// recipe, comments and log; a dialog that records its message boxes and
// answers the settings dialogs from scripts; and a recipe link whose status
// the test sets.

#include "seriallink/LinkConstants.h"
#include "tools/RecipeEditor.h"
#include "tools/RecipeHost.h"
#include "tools/RecipeLink.h"
#include "tools/RecipeWindow.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tools::testing {

class FakeRecipeHost : public RecipeHost {
public:
    model::RecipeRecord project;
    std::uint16_t highest = 7999;
    std::map<std::uint16_t, std::string> comments;
    std::vector<RecipeLogEntry> log;
    std::string libraryPath;

    model::RecipeRecord& ProjectRecipe() override { return project; }
    std::uint16_t HighestRegister() const override { return highest; }
    std::string DataRegisterName() const override { return "D"; }
    std::uint8_t DataRegisterRadix() const override { return 2; }
    void SetRegisterComment(std::uint16_t number, const std::string& text) override
    {
        comments[number] = text;
    }
    void Log(RecipeLogEntry entry) override { log.push_back(entry); }
    std::string LibraryPath() const override { return libraryPath; }
};

// Message boxes are kept; questions take the next scripted answer (yes when
// none is left); the settings dialogs run the scripted edit, or cancel.
class RecordingRecipeWindow : public RecipeWindow {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> fileErrors;
    std::deque<bool> answers;
    std::function<bool(bool, model::RecipeRecord&)> onRecipeSettings;
    std::function<bool(bool, model::RecipeRecord::Field&)> onFieldSettings;

    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowFileError(const std::string& path) override { fileErrors.push_back(path); }
    bool EditRecipeSettings(bool newMode, model::RecipeRecord& recipe, std::uint16_t) override
    {
        return onRecipeSettings && onRecipeSettings(newMode, recipe);
    }
    bool EditFieldSettings(bool newMode, model::RecipeRecord::Field& field) override
    {
        return onFieldSettings && onFieldSettings(newMode, field);
    }
};

class FakeRecipeLink : public RecipeLink {
public:
    std::uint8_t status = seriallink::status::kIdle;
    std::uint8_t percent = 0;
    std::vector<std::string> calls;
    std::vector<std::uint8_t> written;
    // Bytes a read puts into the caller's buffer.
    std::vector<std::uint8_t> readData;

    std::uint8_t GetCommStatus() override { return status; }
    std::uint8_t GetCommPercent() override { return percent; }
    void WriteRecipeData(const std::uint8_t* data, std::uint16_t reg, std::uint16_t bytes) override
    {
        calls.push_back("write " + std::to_string(reg) + " " + std::to_string(bytes));
        written.assign(data, data + bytes);
        status = seriallink::status::kBusy;
    }
    void ReadRecipeData(std::uint8_t* data, std::uint16_t reg, std::uint16_t bytes) override
    {
        calls.push_back("read " + std::to_string(reg) + " " + std::to_string(bytes));
        for (std::size_t i = 0; i < bytes && i < readData.size(); ++i)
            data[i] = readData[i];
        status = seriallink::status::kBusy;
    }
    void ImportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t) override
    {
        calls.push_back("import " + std::to_string(index));
        status = seriallink::status::kBusy;
    }
    void ExportRecipe(std::uint16_t index, std::uint16_t, std::uint16_t) override
    {
        calls.push_back("export " + std::to_string(index));
        status = seriallink::status::kBusy;
    }
};

} // namespace tools::testing
