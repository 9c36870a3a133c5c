#include "workbench/ProjectFileReader.h"

#include "model/UserPro.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <stdexcept>

namespace workbench {

using model::CUserPro;

bool ProjectFileReader::IsProjectFileName(const std::string& fileName)
{
    if (fileName.size() < 4)
        return false;
    const std::string ext = fileName.substr(fileName.size() - 4);
    if (static_cast<unsigned char>(ext[0]) & 0x80)
        return false;
    std::string lower;
    for (char c : ext)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == ".ldx";
}

std::string ProjectFileReader::FileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ProjectFileReader::ReadResult ProjectFileReader::Read(const std::string& path)
{
    std::vector<std::uint8_t> file;
    if (!platform::ReadWholeFile(path, file)) {
        file_.clear();
        return ReadResult::kUnreadable;
    }
    return Check(std::move(file));
}

ProjectFileReader::ReadResult ProjectFileReader::Check(std::vector<std::uint8_t> file)
{
    file_.clear();
    capacity_ = 0;
    platform::ByteReader r(file);
    std::vector<std::uint8_t> signature;
    std::uint16_t capacity = 0;
    if (!r.Bytes(CUserPro::kSignature.size(), signature) ||
        !std::equal(signature.begin(), signature.end(), CUserPro::kSignature.begin()))
        return ReadResult::kBadSignature;
    // Bytes 5..8 are the series and the controller type; the capacity follows.
    if (!r.Seek(9) || !r.U16BE(capacity) || file.size() < CUserPro::kHeaderSize)
        return ReadResult::kBadSignature;
    if (!CUserPro::IsValidCapacity(capacity))
        return ReadResult::kBadCapacity;
    // Only the capacity's records are taken: a shorter file holds the
    // records up to its END instruction, and whatever follows the capacity
    // is not part of the program. Whether the records make a program is the
    // project load's decision, not the reader's.
    file.resize(std::min(file.size(), CUserPro::kHeaderSize + std::size_t{capacity} * CUserPro::kRecordSize));
    file_ = std::move(file);
    capacity_ = capacity;
    return ReadResult::kOk;
}

void ProjectFileReader::CopyInto(std::span<std::uint8_t> image) const
{
    if (image.size() < CUserPro::kImageSize)
        throw std::logic_error("ProjectFileReader::CopyInto: image smaller than a project image");
    if (file_.empty())
        throw std::logic_error("ProjectFileReader::CopyInto: no file was read");
    std::fill(image.begin() + CUserPro::kHeaderSize, image.begin() + CUserPro::kImageSize, 0xFF);
    std::copy(file_.begin(), file_.end(), image.begin());
}

} // namespace workbench
