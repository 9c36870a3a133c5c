#pragma once
// Projects for the compiler's and the download's benchmarks: every table
// near its limit, or an image of exactly 16,384 bytes.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <cstdio>
#include <string>

namespace vyra::testing {

inline std::string HexField(int value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

inline std::string StaticText(int x, int y, const std::string& text, int w, int h)
{
    return "000" + HexField(x, 4) + HexField(y, 4) + "0" + "00" + HexField(w, 2) + HexField(h, 2) +
           HexField(static_cast<int>(text.size()), 2) + text;
}

// The n-th GB 2312 character of the first levels.
inline std::string GbCharacter(int n)
{
    return {static_cast<char>(0xB0 + n / 94), static_cast<char>(0xA1 + n % 94)};
}

struct CompilerProject {
    VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};

    CompilerProject()
    {
        doc.DecodeDisplayRecord(folder.displays[0]);
        doc.DecodeDeviceRecord(folder.devices[0]);
        doc.FindFirstVariables();
        DisplayModel d = doc.Store().Display();
        d.keyCount = 0;
        d.scale = 1.0f; // a panel wide enough for texts of 30 double-byte characters
        d.canvasWidth = 4096;
        d.canvasHeight = 4096;
        d.downloadSize = 16384;
        doc.Store().SetDisplay(d);
    }

    void FillTables()
    {
        CScreenStore& store = doc.Store();
        store.SetScreenCount(CScreenStore::kMaxScreens);
        for (int s = 0; s < CScreenStore::kMaxScreens; ++s) {
            const int size = s % 16;
            const int w = 8 + 4 * (size % 4);
            const int h = 16 + 4 * (size / 4);
            std::string text;
            for (int k = 0; k < 30; ++k)
                text += GbCharacter((s * 30 + k) % 250);
            store.Text(s, 0) = "01020100";
            store.Text(s, 1) = StaticText(0, 0, text, w, h);
        }
    }

    // 17 texts: 13 letters (one group of 8 x 16) and 463 double-byte
    // characters of 16 x 16 (two groups, 255 and 208) give
    // 186 + 3 x 6 + 17 x 12 + 463 x 34 + 13 x 18 = 16,384 bytes.
    void FillImage()
    {
        CScreenStore& store = doc.Store();
        store.Text(0, 0) = "01021100";
        int next = 0;
        for (int t = 0; t < 17; ++t) {
            std::string text = t == 0 ? "ABCDEFGHIJKLM" : "";
            const int characters = t == 0 ? 17 : (t < 15 ? 28 : 27);
            for (int k = 0; k < characters; ++k)
                text += GbCharacter(next++);
            store.Text(0, t + 1) = StaticText(0, 16 * t, text, 8, 16);
        }
    }
};

} // namespace vyra::testing
