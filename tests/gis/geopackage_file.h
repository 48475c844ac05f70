// A GeoPackage opened through GDAL for the tests: its layers, features and geometry.
#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <string>

namespace lhx::testing {

struct GdalCloser {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using GdalDataset = std::unique_ptr<GDALDataset, GdalCloser>;

inline GdalDataset OpenGeoPackage(const std::string& path) {
  GDALAllRegister();
  return GdalDataset(GDALDataset::FromHandle(
      GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
}

// Calls `visit` with every feature of the layer.
template <typename Visit>
void ForEachFeature(OGRLayer& layer, Visit visit) {
  layer.ResetReading();
  for (auto& feature : layer) visit(*feature);
}

}  // namespace lhx::testing
