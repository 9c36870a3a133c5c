// Serlo01: general controller access for instruction-system series 0, with
// the split registers of areas 14 and 15.

#include "seriallink/GeneralLinkLibrary.h"

namespace seriallink {

namespace {
// Created when the library is loaded, so its loop thread and engine exist
// before the first export is called.
CGeneralLinkLibrary theLink(GeneralLink::Serlo01);
} // namespace

CGeneralLinkLibrary& TheGeneralLink()
{
    return theLink;
}

} // namespace seriallink
