#pragma once
// The two calls of the general serial-link library that the project document
// makes itself, right after the monitor engine has bound the library: where
// the library finds its address-range files and which instruction system the
// project uses. The monitor engine binds the library and hands these out
// (MonitorEngine::GetLink).

#include <cstdint>
#include <string>

namespace model {

// Result of GeneralLink::InsSysSelect. The library's export answers 1 or 0;
// a library without the export counts as kNoTopology.
enum class InsSysSelectResult : int {
    kNoTopology = 0, // no address-range file of the series
    kSelected = 1,
};

class GeneralLink {
public:
    virtual ~GeneralLink() = default;

    // Keeps the folder in which the library later looks up its address-range
    // file "InsSys<series>.tp"; the document passes program folder + "relate/".
    virtual void SetPath(const std::string& folder) = 0;
    // Reads the address-range file of the series into the library's address
    // table: kSelected when the file was found and opened, else kNoTopology,
    // which a library that does not export the call answers as well, so the
    // document treats both as a missing communication topology.
    virtual InsSysSelectResult InsSysSelect(std::uint16_t seriesCode) = 0;
};

} // namespace model
