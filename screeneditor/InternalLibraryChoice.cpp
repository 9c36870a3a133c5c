#include "screeneditor/InternalLibraryChoice.h"

#include "screeneditor/DownloadSession.h"

#include <stdexcept>

namespace vyra {

InternalLibraryChoice::InternalLibraryChoice(const CInternalLibraryFile& file,
                                             const CDownloadSession& session)
    : used_(session.InternalLibraryUsed()), keptIndex_(session.InternalLibraryIndex())
{
    readResult_ = file.ReadLibraryList(rows_);
}

int InternalLibraryChoice::InitialRow() const
{
    const int rows = static_cast<int>(rows_.size());
    if (rows == 0)
        return -1;
    // The index comes from the settings file: one no row has, negative
    // included, falls back to the first row.
    return keptIndex_ >= 0 && keptIndex_ < rows ? keptIndex_ : 0;
}

void InternalLibraryChoice::Confirm(CDownloadSession& session, int selectedRow) const
{
    if (selectedRow < -1 || selectedRow >= static_cast<int>(rows_.size()))
        throw std::out_of_range("internal library row");
    session.ConfirmInternalLibrary(used_, selectedRow);
}

} // namespace vyra
