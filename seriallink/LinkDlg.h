#pragma once
// The general-access link engine of Serlo01 and Serlo11: the six ComToPlc
// requests (enquiry, bit read, force on, force off, byte read, byte write),
// their frames and replies, the address-range table read by InsSysSelect
// and the mapping of the callers' device addresses into controller
// addresses. Serlo11 has the extended range (area 19, sent with the
// extended read and write characters); Serlo01 keeps areas 0-15 and places
// areas 14 and 15 in the series-0 controller's split registers.

#include "seriallink/LinkEngine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace seriallink {

enum class GeneralLink {
    Serlo01,
    Serlo11
};

class CLinkDlg : public CLinkEngine {
public:
    struct Range {
        std::uint16_t low = 0xFFFF;
        std::uint16_t high = 0xFFFF;
    };

    CLinkDlg(GeneralLink variant, LinkChannel& channel, LinkTimers& timers);

    // Folder in which "InsSys<series>.tp" is looked up (ends in its separator).
    void SetPath(const char* folder);
    // Reads the series' address-range file into the table: 1 on success; 0
    // when the file is missing, unreadable or damaged (table unchanged).
    int InsSysSelect(std::uint16_t series);
    // Starts a request; ignored while a request is running (status 255).
    void ComToPlc(std::int32_t command, std::uint16_t address, std::uint8_t length, const std::uint8_t* data);
    void SetCommStatus(std::uint8_t status) { SetStatus(status); }
    // The bytes of the last good read, or null before the first one (and
    // after CloseUartPort).
    const std::uint8_t* GetResDataFromPlc() const { return replyData_.get(); }

    // Controller address of a request's address; sets or clears the
    // extended-range flag.
    std::uint16_t MapAddress(std::uint8_t command, std::uint16_t address);
    bool ExtendedRange() const { return extendedRange_; }
    unsigned AreaCount() const { return areaCount_; }
    const Range& Area(unsigned index) const { return areas_.at(index); }

protected:
    void HandleReply() override;
    void FreeBuffers() override { replyData_.reset(); }

private:
    bool BuildRequest(std::uint8_t command, std::uint16_t address, std::uint8_t length,
                      const std::uint8_t* data, std::vector<std::uint8_t>& frame);
    bool FindArea(std::uint16_t test, unsigned& area) const;

    const GeneralLink variant_;
    const unsigned areaCount_;
    bool extendedRange_ = false;
    std::string dataFolder_;
    std::array<Range, 20> areas_{};
    std::unique_ptr<std::uint8_t[]> replyData_;
    std::uint8_t command_ = 0;
    std::uint8_t requestedLength_ = 0;
};

} // namespace seriallink
