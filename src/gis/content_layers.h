// A GIS content as GDAL's vector dataset: each layer hands out its features one at a time as
// they are read back, with ids 1, 2, ... in the order read, and knows its count and extent
// without reading them. The GDAL driver opens plans as such a dataset, and the GIS files lhx
// writes are written from the same layers, so a plan's layers are the same whichever way they
// are opened.
#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <vector>

#include "gis/gis_content.h"
#include "gis/ogr_features.h"

namespace lhx::gis {

class ContentLayer final : public OGRLayer {
 public:
  // `srs` (for spatial layers) and `layer` must outlive the layer.
  ContentLayer(const Layer& layer, const std::vector<Column>& columns, OGRSpatialReference* srs);
  ~ContentLayer() override;
  ContentLayer(const ContentLayer&) = delete;
  ContentLayer& operator=(const ContentLayer&) = delete;

  OGRFeatureDefn* GetLayerDefn() override { return definition_; }
  void ResetReading() override { next_ = 0; }
  OGRFeature* GetNextFeature() override;
  OGRFeature* GetFeature(GIntBig id) override;
  GIntBig GetFeatureCount(int force) override;
  using OGRLayer::GetExtent;
  OGRErr GetExtent(OGREnvelope* extent, int force) override;
  int TestCapability(const char* capability) override;

  // The feature read as the index-th (from 0) of the layer, as GDAL's feature with its id.
  std::unique_ptr<OGRFeature> MakeFeature(const Feature& feature, size_t index) const;

 private:
  // The index-th feature read back; null, with GDAL's error set, when its file fails.
  std::unique_ptr<OGRFeature> ReadFeature(size_t index) const;

  const Layer& layer_;
  OGRFeatureDefn* definition_;
  OGRSpatialReference* srs_ = nullptr;
  size_t next_ = 0;
};

// The dataset's metadata are the unit's LHC_KOD, LHC_NAZ, LHP_OD and LHP_DO as far as given,
// and SOURCE_FORM.
class ContentDataset final : public GDALDataset {
 public:
  explicit ContentDataset(GisContent content);
  ~ContentDataset() override;
  ContentDataset(const ContentDataset&) = delete;
  ContentDataset& operator=(const ContentDataset&) = delete;

  int GetLayerCount() override { return static_cast<int>(layers_.size()); }
  OGRLayer* GetLayer(int index) override;
  int TestCapability(const char*) override { return FALSE; }

 private:
  GisContent content_;
  OGRSpatialReference* srs_;
  std::vector<std::unique_ptr<ContentLayer>> layers_;
};

}  // namespace lhx::gis
