// Serlo11: general controller access for instruction-system series 1, with
// the extended address range.

#include "seriallink/GeneralLinkLibrary.h"

namespace seriallink {

namespace {
// Created when the library is loaded, so its loop thread and engine exist
// before the first export is called.
CGeneralLinkLibrary theLink(GeneralLink::Serlo11);
} // namespace

CGeneralLinkLibrary& TheGeneralLink()
{
    return theLink;
}

} // namespace seriallink
