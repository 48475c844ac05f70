/*
 * Presents a GisContent through GDAL's vector interfaces. ContentDataset makes one ContentLayer
 * per content layer; all of them share one spatial reference, and the dataset carries the unit's
 * metadata. Each layer builds its field definition from its columns once, then reads features on
 * demand by index from the content's Layer, with feature id one above the index. Read failures
 * become GDAL errors instead of exceptions. MakeFeature is public so the file writer can build its
 * rows from the same features.
 */
#include "gis/content_layers.h"

#include <stdexcept>

#include "platform/text_encoding.h"

namespace lhx::gis {

ContentLayer::ContentLayer(const Layer& layer, const std::vector<Column>& columns,
                           OGRSpatialReference* srs)
    : layer_(layer), definition_(new OGRFeatureDefn(layer.name.c_str())) {
  SetDescription(layer.name.c_str());
  // The definition is reference-counted; this reference keeps it alive as long as the layer and is
  // dropped in the destructor, while features made from it hold their own.
  definition_->Reference();
  definition_->SetGeomType(LayerType(layer.geometry));
  if (layer.geometry != GeometryKind::kNone) {
    srs_ = srs;
    definition_->GetGeomFieldDefn(0)->SetSpatialRef(srs);
  }
  for (const Column& column : columns) {
    OGRFieldDefn field(column.name.c_str(), column.real ? OFTReal : OFTString);
    definition_->AddFieldDefn(&field);
  }
}

ContentLayer::~ContentLayer() { definition_->Release(); }

OGRFeature* ContentLayer::GetNextFeature() {
  while (next_ < layer_.FeatureCount()) {
    // next_ advances before the read, so a feature that fails is not retried on the next call; the
    // failure returns null, as the end of the features would, with GDAL's error set.
    const size_t index = next_++;
    std::unique_ptr<OGRFeature> feature = ReadFeature(index);
    if (feature == nullptr) return nullptr;
    if ((m_poFilterGeom == nullptr || FilterGeometry(feature->GetGeometryRef())) &&
        (m_poAttrQuery == nullptr || m_poAttrQuery->Evaluate(feature.get()))) {
      return feature.release();
    }
  }
  return nullptr;
}

OGRFeature* ContentLayer::GetFeature(GIntBig id) {
  // Ids run from 1 to the feature count: id 3 reads index 2, and 0, negative or too large ids give
  // null.
  if (id < 1 || static_cast<size_t>(id) > layer_.FeatureCount()) return nullptr;
  return ReadFeature(static_cast<size_t>(id - 1)).release();
}

std::unique_ptr<OGRFeature> ContentLayer::ReadFeature(size_t index) const {
  try {
    return MakeFeature(layer_.Read(index), index);
  } catch (const std::runtime_error& failure) {
    // No exception may reach GDAL, which is C; the program learns of it as of any failure.
    CPLError(CE_Failure, CPLE_FileIO, "%s: %s", layer_.name.c_str(), failure.what());
    return nullptr;
  }
}

GIntBig ContentLayer::GetFeatureCount(int force) {
  if (m_poFilterGeom == nullptr && m_poAttrQuery == nullptr) {
    return static_cast<GIntBig>(layer_.FeatureCount());
  }
  // With a filter set, the base class counts only the features that pass it, reading them through
  // GetNextFeature.
  return OGRLayer::GetFeatureCount(force);
}

OGRErr ContentLayer::GetExtent(OGREnvelope* extent, int) {
  const Extent& known = layer_.GetExtent();
  // The force flag is ignored because the extent is already known; a layer without geometry or
  // with an empty extent reports failure.
  if (layer_.geometry == GeometryKind::kNone || known.empty) return OGRERR_FAILURE;
  extent->MinX = known.min_e;
  extent->MaxX = known.max_e;
  extent->MinY = known.min_n;
  extent->MaxY = known.max_n;
  return OGRERR_NONE;
}

int ContentLayer::TestCapability(const char* capability) {
  if (EQUAL(capability, OLCFastFeatureCount)) {
    // This matches GetFeatureCount, which answers without reading only when no filter is set.
    return m_poFilterGeom == nullptr && m_poAttrQuery == nullptr;
  }
  return EQUAL(capability, OLCRandomRead) || EQUAL(capability, OLCStringsAsUTF8) ||
         EQUAL(capability, OLCFastGetExtent);
}

std::unique_ptr<OGRFeature> ContentLayer::MakeFeature(const Feature& feature, size_t index) const {
  auto row = std::make_unique<OGRFeature>(definition_);
  row->SetFID(static_cast<GIntBig>(index) + 1);
  SetFields(*row, feature);
  if (std::unique_ptr<OGRGeometry> geometry = MakeGeometry(feature, layer_.geometry)) {
    // srs_ stays null for layers without geometry.
    geometry->assignSpatialReference(srs_);
    row->SetGeometryDirectly(geometry.release());
  }
  return row;
}

ContentDataset::ContentDataset(GisContent content)
    : content_(std::move(content)), srs_(KrovakEastNorth().release()) {
  const std::vector<std::vector<Column>> columns = ContentColumns(content_);
  for (size_t i = 0; i < content_.layers.size(); ++i) {
    // ContentColumns gives one column list per layer, in the same order as the layers.
    layers_.push_back(std::make_unique<ContentLayer>(content_.layers[i], columns[i], srs_));
  }
  for (const char* name : {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO"}) {
    for (const Attribute& attribute : content_.unit) {
      if (attribute.name == name && !attribute.value.empty()) {
        // Unit values are Windows-1250 text and are converted because the layers declare their
        // strings as UTF-8.
        SetMetadataItem(name, platform::Utf8FromWin1250(attribute.value).c_str());
      }
    }
  }
  SetMetadataItem("SOURCE_FORM", content_.source_form.c_str());
}

ContentDataset::~ContentDataset() {
  // The layers are dropped before the spatial reference they point to is released.
  layers_.clear();
  srs_->Release();
}

OGRLayer* ContentDataset::GetLayer(int index) {
  return index < 0 || index >= GetLayerCount() ? nullptr : layers_[index].get();
}

}  // namespace lhx::gis
