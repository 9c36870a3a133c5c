#pragma once
// The internal library dialog without its window: the libraries of
// "Vyra.slm" as list rows, the use switch (which also enables the list) and
// the row selected at the start, and the choice handed to the download
// session on OK, which loads the chosen library and keeps the choice in
// "Vyra.INI". Cancel hands nothing over.

#include "screeneditor/InternalLibraryFile.h"

#include <string>
#include <vector>

namespace vyra {

class CDownloadSession;

class InternalLibraryChoice {
public:
    // The file's rows and the session's current choice. A file that is
    // missing or damaged gives no rows; the choice can still be confirmed.
    InternalLibraryChoice(const CInternalLibraryFile& file, const CDownloadSession& session);

    // The list's columns, as the list control takes them.
    static constexpr const char* kColumns =
        "\xb0\xe6\xb1\xbe\xba\xc5,50;\xc3\xfb\xb3\xc6,200"; // 版本号,50;名称,200

    const std::vector<InternalLibraryRow>& Rows() const { return rows_; }
    InternalLibraryResult ReadResult() const { return readResult_; }

    // The two radios: "不使用内部库" (false) and "使用内部库" (true).
    bool Used() const { return used_; }
    void SetUsed(bool used) { used_ = used; }
    // The list can be chosen from only while the library is used.
    bool ListEnabled() const { return used_; }

    // The row to select and focus at the start: the kept index when the
    // list has that row, else the first row; -1 for an empty list.
    int InitialRow() const;

    // OK with `selectedRow` selected (-1 none): the session takes the use
    // flag and the row's number (0 without a row), loads that library when
    // it is used and writes both into "Vyra.INI".
    void Confirm(CDownloadSession& session, int selectedRow) const;

private:
    std::vector<InternalLibraryRow> rows_;
    InternalLibraryResult readResult_ = InternalLibraryResult::kMissing;
    bool used_ = false;
    int keptIndex_ = 0;
};

} // namespace vyra
