// A ladder-block plug-in of our own for the tests: a parameter panel of two
// fields (a timer and its preset), main and subroutine lines with comments
// and a device-comment list. Built in variants by compile definitions:
//   SAMPLE_WITHOUT_KEYS      no DllPreTranslateKey
//   SAMPLE_WITHOUT_COMMENTS  no GetResComment
//   SAMPLE_WRONG_ABI         answers another ABI version
//   SAMPLE_BAD_LINE          one main line does not parse
//   SAMPLE_HUGE              a main list of 16001 lines
// Two further exports let a test see the keys the page handed over.

#include "tools/LadderBlockApi.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

// The test's window on the keys the page handed over.
SAMPLE_EXPORT std::int32_t SampleKeyCount();
SAMPLE_EXPORT std::int32_t SampleLastKey();

namespace {

// The parameter block: the timer device and its preset.
struct Parameters {
    char timer[16] = "T0";
    std::uint16_t preset = 100;
};
static_assert(sizeof(Parameters) == 18);

Parameters g_parameters;
LadderBlockRecord g_record{};
LadderBlockRecord g_given{};
std::vector<std::uint8_t> g_main;
std::vector<std::uint8_t> g_tail;
std::vector<std::uint8_t> g_comments;
std::string g_checkInfo;
int g_left = 0, g_top = 0, g_right = 0, g_bottom = 0;
wxTextCtrl* g_timerField = nullptr;
wxTextCtrl* g_presetField = nullptr;
std::int32_t g_keyCount = 0;
std::int32_t g_lastKey = 0;

void Copy(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string Text(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

struct Defaults {
    Defaults()
    {
        g_record.selection = 2;
        g_record.insertStep = 0;
        Copy(g_record.configTrigger, sizeof g_record.configTrigger, "M0");
        Copy(g_record.execTrigger, sizeof g_record.execTrigger, "M1");
        g_record.execContact = 2;
        g_record.wordNeeded = 1;
        g_record.wordCount = 4;
        Copy(g_record.wordStart, sizeof g_record.wordStart, "D100");
        g_given = g_record;
    }
} g_defaults;

void AddLine(std::vector<std::uint8_t>& list, const std::string& text, const std::string& comment,
             std::uint8_t kind)
{
    LadderBlockLine line{};
    Copy(line.instruction, sizeof line.instruction, text);
    Copy(line.comment, sizeof line.comment, comment);
    line.commentKind = kind;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&line);
    list.insert(list.end(), bytes, bytes + sizeof line);
}

void SetCount(std::vector<std::uint8_t>& list, std::size_t count)
{
    list[0] = static_cast<std::uint8_t>(count & 0xFF);
    list[1] = static_cast<std::uint8_t>(count >> 8);
}

void UpdateFields()
{
    if (g_timerField != nullptr)
        g_timerField->ChangeValue(wxString::FromUTF8(Text(g_parameters.timer, sizeof g_parameters.timer)));
    if (g_presetField != nullptr)
        g_presetField->ChangeValue(wxString::Format("%u", unsigned(g_parameters.preset)));
}

} // namespace

SAMPLE_EXPORT std::uint32_t LadderBlockAbiVersion()
{
#ifdef SAMPLE_WRONG_ABI
    return 0x00010300;
#else
    return kLadderBlockAbiVersion;
#endif
}

SAMPLE_EXPORT void SetParaUIRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    g_left = left;
    g_top = top;
    g_right = right;
    g_bottom = bottom;
}

SAMPLE_EXPORT void ShowParaUI(wxWindow* page)
{
    auto* panel =
        new wxPanel(page, wxID_ANY, wxPoint(g_left, g_top), wxSize(g_right - g_left, g_bottom - g_top));
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    grid->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("定时器")), 0, wxALIGN_CENTER_VERTICAL);
    g_timerField = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(g_timerField, 1, wxEXPAND);
    grid->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("设定值")), 0, wxALIGN_CENTER_VERTICAL);
    g_presetField = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(g_presetField, 1, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL | wxEXPAND, 16);
    panel->SetSizer(outer);
    UpdateFields();
    g_timerField->Bind(wxEVT_TEXT, [](wxCommandEvent&) {
        Copy(g_parameters.timer, sizeof g_parameters.timer, g_timerField->GetValue().ToStdString());
    });
    g_presetField->Bind(wxEVT_TEXT, [](wxCommandEvent&) {
        g_parameters.preset =
            static_cast<std::uint16_t>(std::strtoul(g_presetField->GetValue().c_str(), nullptr, 10));
    });
    // The fields die with the page: forget them then.
    panel->Bind(wxEVT_DESTROY, [panel](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == panel) {
            g_timerField = nullptr;
            g_presetField = nullptr;
        }
        event.Skip();
    });
    panel->Show();
}

SAMPLE_EXPORT const std::uint8_t* GetFuncLadder()
{
    return reinterpret_cast<const std::uint8_t*>(&g_record);
}

SAMPLE_EXPORT void SetFuncLadder(const std::uint8_t* record)
{
    std::memcpy(&g_given, record, sizeof g_given);
}

SAMPLE_EXPORT const char* GetFuncParaCheckInfo()
{
    // "预设值不能为0。" in GBK
    g_checkInfo = g_parameters.preset == 0 ? "\xd4\xa4\xc9\xe8\xd6\xb5\xb2\xbb\xc4\xdc\xce\xaa"
                                             "0\xa1\xa3"
                                           : "";
    return g_checkInfo.c_str();
}

SAMPLE_EXPORT std::uint32_t GetFuncParaBytes()
{
    return sizeof g_parameters;
}

SAMPLE_EXPORT const std::uint8_t* GetFuncPara()
{
    return reinterpret_cast<const std::uint8_t*>(&g_parameters);
}

SAMPLE_EXPORT void SetFuncPara(const std::uint8_t* block, std::uint32_t size)
{
    Parameters read;
    std::memcpy(&read, block, std::min<std::size_t>(size, sizeof read));
    g_parameters = read;
    UpdateFields();
}

// The main lines: the execution trigger starting the timer. The comments
// name both kinds a line takes.
SAMPLE_EXPORT const std::uint8_t* GetFuncLadder0()
{
    g_main.assign(2, 0);
    const std::string timer = Text(g_parameters.timer, sizeof g_parameters.timer);
#ifdef SAMPLE_HUGE
    for (int i = 0; i < 16001; ++i)
        AddLine(g_main, "NOP", "", 0);
    SetCount(g_main, 16001);
    return g_main.data();
#endif
    static const char* const kContact[] = {"LD ", "LDI ", "LDP ", "LDF "};
    AddLine(g_main, kContact[g_given.execContact & 3] + Text(g_given.execTrigger, sizeof g_given.execTrigger),
            "\xb6\xa8\xca\xb1\xc6\xf4\xb6\xaf", 1); // 定时启动
#ifdef SAMPLE_BAD_LINE
    AddLine(g_main, "OUT QQ5", "", 0);
#endif
    AddLine(g_main, "OUT " + timer + " K" + std::to_string(g_parameters.preset), "\xb6\xa8\xca\xb1\xc6\xf7",
            2); // 定时器
    SetCount(g_main, (g_main.size() - 2) / sizeof(LadderBlockLine));
    return g_main.data();
}

// The subroutine lines: the configuration trigger moving the preset into
// the first word device.
SAMPLE_EXPORT const std::uint8_t* GetFuncLadder1()
{
    g_tail.assign(2, 0);
    AddLine(g_tail, "LD " + Text(g_given.configTrigger, sizeof g_given.configTrigger), "", 0);
    AddLine(g_tail,
            "MOV K" + std::to_string(g_parameters.preset) + " " +
                Text(g_given.wordStart, sizeof g_given.wordStart),
            "\xc5\xe4\xd6\xc3", 2); // 配置
    SetCount(g_tail, 2);
    return g_tail.data();
}

#ifndef SAMPLE_WITHOUT_COMMENTS
// Comments for the timer, a refused constant and the word device.
SAMPLE_EXPORT const std::uint8_t* GetResComment()
{
    g_comments.assign(2, 0);
    const auto add = [](const std::string& device, const std::string& text) {
        LadderBlockComment comment{};
        Copy(comment.device, sizeof comment.device, device);
        Copy(comment.comment, sizeof comment.comment, text);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&comment);
        g_comments.insert(g_comments.end(), bytes, bytes + sizeof comment);
    };
    add(Text(g_parameters.timer, sizeof g_parameters.timer), "\xb6\xa8\xca\xb1\xc6\xf7"); // 定时器
    add("K100", "\xb3\xa3\xca\xfd");                                                      // 常数
    add(Text(g_given.wordStart, sizeof g_given.wordStart), "\xc9\xe8\xb6\xa8\xd6\xb5");   // 设定值
    SetCount(g_comments, (g_comments.size() - 2) / sizeof(LadderBlockComment));
    return g_comments.data();
}
#endif

#ifndef SAMPLE_WITHOUT_KEYS
// F5 is the plug-in's own key; every other key takes the page's way.
SAMPLE_EXPORT std::int32_t DllPreTranslateKey(std::int32_t keyCode, std::int32_t)
{
    ++g_keyCount;
    g_lastKey = keyCode;
    return keyCode == WXK_F5 ? 1 : 0;
}
#endif

SAMPLE_EXPORT std::int32_t SampleKeyCount()
{
    return g_keyCount;
}

SAMPLE_EXPORT std::int32_t SampleLastKey()
{
    return g_lastKey;
}
