#pragma once
// What Grafel asks of the user outside its own windows: message boxes
// (caption "提示", information icon), Yes/No questions, the file choosers and
// the colour chooser. The program answers with native dialogs; tests script
// the answers, so no test ever waits on a native dialog. Texts are GBK;
// paths are the file system's own bytes.

#include "curve/RangeSlider.h"

#include <optional>
#include <string>

namespace curve {

class Prompt {
public:
    virtual ~Prompt() = default;

    virtual void Message(const std::string& text) = 0;
    // True for Yes.
    virtual bool Ask(const std::string& text) = 0;
    // The file choosers start by fileInUse, the curve file saved or viewed
    // last (empty for none).
    // "保存为", filter "*.txt": the path to write, ".txt" appended by the
    // save rule, after asking whether to replace the file of that name
    // when it exists; none on Cancel.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& defaultName,
                                                      const std::string& fileInUse) = 0;
    // "加载", filter "TXT Files (*.txt)"; none on Cancel.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& fileInUse) = 0;
    virtual std::optional<Rgb> ChooseColour(Rgb initial) = 0;
};

} // namespace curve
