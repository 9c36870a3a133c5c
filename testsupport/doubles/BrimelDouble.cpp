// Stand-in for an outside instruction parameter library
// "dll/Brimel/Brimel<n>.so": it keeps what it was handed, and its dialog
// "returns" the answer a test set through BrimelDoubleSet (the test keeps
// the same file loaded, so the answer outlives the command's own load and
// free). Built without GetInsStr (BRIMEL_WITHOUT_GETINSSTR) it is a library
// that lacks an export.

#include <string>

#define BRIMEL_EXPORT extern "C" __attribute__((visibility("default")))

BRIMEL_EXPORT void SetPath(const char* path);
BRIMEL_EXPORT void SetInsStr(const char* text);
BRIMEL_EXPORT int OpenInsSetDlg();
BRIMEL_EXPORT const char* GetInsStr();
BRIMEL_EXPORT void BrimelDoubleSet(const char* answer, int null);
BRIMEL_EXPORT const char* BrimelDoublePath();
BRIMEL_EXPORT const char* BrimelDoubleLine();
BRIMEL_EXPORT const char* BrimelDoubleOrder();

namespace {
std::string gAnswer;
bool gNullAnswer = false;
std::string gPath;
std::string gLine;
std::string gOrder; // the exports' initials in call order
} // namespace

BRIMEL_EXPORT void SetPath(const char* path)
{
    gPath = path;
    gOrder += 'P';
}

BRIMEL_EXPORT void SetInsStr(const char* text)
{
    gLine = text;
    gOrder += 'S';
}

BRIMEL_EXPORT int OpenInsSetDlg()
{
    gOrder += 'O';
    return 1;
}

#ifndef BRIMEL_WITHOUT_GETINSSTR
BRIMEL_EXPORT const char* GetInsStr()
{
    gOrder += 'G';
    return gNullAnswer ? nullptr : gAnswer.c_str();
}
#endif

// The answer of the next dialog; null answers no text at all. An empty
// answer with null false echoes the line it was given.
BRIMEL_EXPORT void BrimelDoubleSet(const char* answer, int null)
{
    gAnswer = answer;
    gNullAnswer = null != 0;
    gOrder.clear();
}

BRIMEL_EXPORT const char* BrimelDoublePath()
{
    return gPath.c_str();
}

BRIMEL_EXPORT const char* BrimelDoubleLine()
{
    return gLine.c_str();
}

BRIMEL_EXPORT const char* BrimelDoubleOrder()
{
    return gOrder.c_str();
}
