// Whether the first bytes of a file are those of an exchange file: after an optional UTF-8
// byte-order mark, the XML declaration, processing instructions and comments, the document
// type or the first element is DATAISLH (or LHC, a plan without its frame). Files of any other
// vocabulary are left to GDAL's other drivers; a header that ends before its root is named is
// not claimed.
#pragma once

#include <string_view>

namespace lhx::gdal_driver {

bool IsExchangeFileHeader(std::string_view header);

}  // namespace lhx::gdal_driver
