#pragma once
// The two calls of the general serial-link library that the project document
// makes itself, right after the monitor engine has bound the library: where
// the library finds its address-range files and which instruction system the
// project uses. The monitor engine binds the library and hands these out
// (MonitorEngine::GetLink).

#include <cstdint>
#include <string>

namespace model {

class GeneralLink {
public:
    virtual ~GeneralLink() = default;

    // Keeps the folder in which the library later looks up its address-range
    // file "InsSys<series>.tp"; the document passes program folder + "relate/".
    virtual void SetPath(const std::string& folder) = 0;
    // Reads the address-range file of the series into the library's address
    // table: 1 when the file was found and opened, else 0. A library that
    // does not export the call answers 0 as well, so the document treats both
    // as a missing communication topology.
    virtual int InsSysSelect(std::uint16_t seriesCode) = 0;
};

} // namespace model
