#pragma once
// A program folder for the document's tests: "screen.lib" and "device.lib"
// with small models, and style libraries holding a few pictures.

#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/StyleEntry.h"
#include "screeneditor/StyleLibrary.h"

#include "testsupport/TempFolder.h"

#include <string>
#include <vector>

namespace vyra::testing {

using testsupport::TempFolder;

inline const std::string kUpKey = "\xa1\xc4";   // ∧
inline const std::string kDownKey = "\xa1\xc5"; // ∨

// Saves the project into `folder` (ending in '/') and forgets the file again:
// a save is what clears the modified flag, and the rigs start from a project
// that is unmodified and has no file yet.
inline bool SaveAsUnmodified(CVyraDoc& doc, const std::string& folder)
{
    const bool saved = doc.WriteProjectTo(folder + "saved.vyra");
    doc.ForgetProjectPath();
    return saved && !doc.Modified();
}

inline DeviceVariable Variable(const std::string& name, int kind, int start, int end, int readOnly = 0,
                               int minimum = 0, int maximum = 0, int multi = 0, int bytes = 1, int radix = 10)
{
    DeviceVariable v;
    v.name = name;
    v.kind = kind;
    v.start = start;
    v.end = end;
    v.code = 0x100 + start;
    v.readOnly = readOnly;
    v.minimum = minimum;
    v.maximum = maximum;
    v.multiSelect = multi;
    v.bytesPerItem = kind == 1 ? bytes : 1;
    v.radix = radix;
    return v;
}

inline std::string Device(const std::string& name, const std::vector<DeviceVariable>& vars)
{
    DeviceRecord d;
    d.kind = 0;
    d.name = name;
    for (const auto& v : vars)
        d.variables.push_back(v.EncodeRecord());
    return d.Encode();
}

// PLC1: bits M (0..255) and X (read-only, octal), bytes R (read-only, 5..99,
// values 3..100), D (0..999, 2 bytes, multi-select) and W (10..20, 0..255).
inline std::vector<DeviceVariable> Plc1Variables()
{
    return {Variable("M", 0, 0, 255), Variable("X", 0, 0, 63, 1, 0, 0, 0, 1, 8),
            Variable("R", 1, 5, 99, 1, 3, 100), Variable("D", 1, 0, 999, 0, -32768, 32767, 1, 2),
            Variable("W", 1, 10, 20, 0, 0, 255)};
}

inline std::string Display(const std::string& name, int ratio, int width, int height, int keys)
{
    DisplayRecord d;
    d.name = name;
    d.ratioIndex = ratio;
    d.width = width;
    d.height = height;
    d.spacing = 4;
    d.downloadStart = 0;
    d.downloadEnd = 0x3fff;
    d.keys = {{true, 1, kUpKey}, {true, 2, kDownKey}};
    for (int k = 2; k < keys; ++k)
        d.keys.push_back({false, k % 3, "F" + std::to_string(k)});
    return d.Encode();
}

inline std::string Picture(int width, int height)
{
    StyleEntry e;
    e.width = width;
    e.height = height;
    e.dots.assign(StyleEntry::ByteCount(width, height), 0x55);
    return e.Encode();
}

struct VyraFolder {
    TempFolder temp;
    std::string folder = temp.Path() + "/";
    std::vector<std::string> displays = {Display("LCD1", 0, 192, 64, 4), Display("LCD2", 1, 240, 64, 2)};
    std::vector<std::string> devices = {Device("PLC1", Plc1Variables())};

    VyraFolder()
    {
        WriteLibraries();
        StyleLibrary styles(folder);
        ArchiveWriter empty;
        empty.WriteInt(0);
        empty.WriteInt(0);
        empty.WriteInt(0);
        temp.Write("style.lib", std::string(empty.Bytes().begin(), empty.Bytes().end()));
        for (int k = 0; k < 3; ++k)
            temp.Write(StyleLibrary::FileName(k), "");
        // Lamps 12 and 18 dots wide, keys of 10 x 10 dots, user pictures of
        // 10 x 20 and 8 x 8 dots.
        styles.AppendEntry(0, Picture(12, 12));
        styles.AppendEntry(0, Picture(18, 8));
        for (int i = 0; i < 3; ++i)
            styles.AppendEntry(1, Picture(10, 10));
        styles.AppendEntry(2, Picture(10, 20));
        styles.AppendEntry(2, Picture(8, 8));
    }
    void WriteLibraries()
    {
        RecordListFile::Write(folder + "screen.lib", displays);
        RecordListFile::Write(folder + "device.lib", devices);
    }
};

// The document on the folder's first display and device models, as the
// compile and download tests take it: without the display's keys, whose
// pictures every image would carry.
inline void UseFirstModelsWithoutKeys(CVyraDoc& doc, const VyraFolder& folder)
{
    doc.DecodeDisplayRecord(folder.displays[0]);
    doc.DecodeDeviceRecord(folder.devices[0]);
    doc.FindFirstVariables();
    DisplayModel changed = doc.Store().Display();
    changed.keyCount = 0;
    doc.Store().SetDisplay(changed);
}

} // namespace vyra::testing
