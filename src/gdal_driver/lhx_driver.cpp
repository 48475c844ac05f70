// The GDAL driver plugin LHX: GDAL's programs (ogrinfo, ogr2ogr), QGIS and every other program
// built on GDAL open a plan directory (any source form lhx reads, with its map when one lies
// where the export with map finds it), a map directory alone or an exchange file as a
// read-only vector dataset with the layers of `lhx-cli gis`. The source is read once, when
// the dataset is opened, by the same code that `lhx-cli gis` reads it with; the layers then
// hand out their features from what was read.
//
// GDAL loads the plugin (ogr_LHX.so in its plugin directory or in GDAL_DRIVER_PATH) and calls
// GDALRegisterMe. lhx starts up once, at the first directory or file that may be lhx's: its
// classes, its data directory beside the plugin, the start scripts. The core reads one plan at
// a time, so datasets are opened one after another even when a program opens them from
// several threads.
#include "gdal_driver/lhx_driver.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "gdal_driver/exchange_file_header.h"
#include "gdal_driver/plugin_start.h"
#include "gis/gis_export.h"
#include "gis/ogr_features.h"
#include "gis/plan_values.h"
#include "platform/text_encoding.h"
#include "shell/gis_command.h"

namespace lhx::gdal_driver {

namespace {

constexpr const char* kDriverName = "LHX";

// One layer of the content: its features with ids 1, 2, ... in the order read.
class LhxLayer final : public OGRLayer {
 public:
  LhxLayer(const gis::Layer& layer, const std::vector<gis::Column>& columns,
           OGRSpatialReference* srs)
      : layer_(layer), definition_(new OGRFeatureDefn(layer.name.c_str())) {
    SetDescription(layer.name.c_str());
    definition_->Reference();
    definition_->SetGeomType(gis::LayerType(layer.geometry));
    if (layer.geometry != gis::GeometryKind::kNone) {
      srs_ = srs;
      definition_->GetGeomFieldDefn(0)->SetSpatialRef(srs);
    }
    for (const gis::Column& column : columns) {
      OGRFieldDefn field(column.name.c_str(), column.real ? OFTReal : OFTString);
      definition_->AddFieldDefn(&field);
    }
  }
  ~LhxLayer() override { definition_->Release(); }
  LhxLayer(const LhxLayer&) = delete;
  LhxLayer& operator=(const LhxLayer&) = delete;

  OGRFeatureDefn* GetLayerDefn() override { return definition_; }
  void ResetReading() override { next_ = 0; }

  OGRFeature* GetNextFeature() override {
    while (next_ < layer_.features.size()) {
      std::unique_ptr<OGRFeature> feature = MakeFeature(next_++);
      if ((m_poFilterGeom == nullptr || FilterGeometry(feature->GetGeometryRef())) &&
          (m_poAttrQuery == nullptr || m_poAttrQuery->Evaluate(feature.get()))) {
        return feature.release();
      }
    }
    return nullptr;
  }

  OGRFeature* GetFeature(GIntBig id) override {
    if (id < 1 || static_cast<size_t>(id) > layer_.features.size()) return nullptr;
    return MakeFeature(static_cast<size_t>(id - 1)).release();
  }

  GIntBig GetFeatureCount(int force) override {
    if (m_poFilterGeom == nullptr && m_poAttrQuery == nullptr) {
      return static_cast<GIntBig>(layer_.features.size());
    }
    return OGRLayer::GetFeatureCount(force);
  }

  int TestCapability(const char* capability) override {
    if (EQUAL(capability, OLCFastFeatureCount)) {
      return m_poFilterGeom == nullptr && m_poAttrQuery == nullptr;
    }
    return EQUAL(capability, OLCRandomRead) || EQUAL(capability, OLCStringsAsUTF8);
  }

 private:
  std::unique_ptr<OGRFeature> MakeFeature(size_t index) {
    const gis::Feature& feature = layer_.features[index];
    auto row = std::make_unique<OGRFeature>(definition_);
    row->SetFID(static_cast<GIntBig>(index) + 1);
    gis::SetFields(*row, feature);
    if (std::unique_ptr<OGRGeometry> geometry = gis::MakeGeometry(feature, layer_.geometry)) {
      geometry->assignSpatialReference(srs_);
      row->SetGeometryDirectly(geometry.release());
    }
    return row;
  }

  const gis::Layer& layer_;
  OGRFeatureDefn* definition_;
  OGRSpatialReference* srs_ = nullptr;
  size_t next_ = 0;
};

class LhxDataset final : public GDALDataset {
 public:
  explicit LhxDataset(gis::GisContent content)
      : content_(std::move(content)), srs_(gis::KrovakEastNorth().release()) {
    const std::vector<std::vector<gis::Column>> columns = gis::ContentColumns(content_);
    for (size_t i = 0; i < content_.layers.size(); ++i) {
      layers_.push_back(std::make_unique<LhxLayer>(content_.layers[i], columns[i], srs_));
    }
    for (const char* name : {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO"}) {
      for (const gis::Attribute& attribute : content_.unit) {
        if (attribute.name == name && !attribute.value.empty()) {
          SetMetadataItem(name, platform::Utf8FromWin1250(attribute.value).c_str());
        }
      }
    }
    SetMetadataItem("SOURCE_FORM", content_.source_form.c_str());
  }
  ~LhxDataset() override {
    layers_.clear();
    srs_->Release();
  }
  LhxDataset(const LhxDataset&) = delete;
  LhxDataset& operator=(const LhxDataset&) = delete;

  int GetLayerCount() override { return static_cast<int>(layers_.size()); }
  OGRLayer* GetLayer(int index) override {
    return index < 0 || index >= GetLayerCount() ? nullptr : layers_[index].get();
  }
  int TestCapability(const char*) override { return FALSE; }

 private:
  gis::GisContent content_;
  OGRSpatialReference* srs_;
  std::vector<std::unique_ptr<LhxLayer>> layers_;
};

std::mutex& ReadingLock() {
  static std::mutex lock;
  return lock;
}

// A directory is lhx's when it holds plan data (in itself or in one of the source forms'
// directories below it, as `lhx-cli gis` finds them) or block directories of a map.
bool IsLhxDirectory(const char* path) {
  StartOnce();
  std::lock_guard<std::mutex> lock(ReadingLock());
  const std::string directory = platform::Win1250FromUtf8(path);
  try {
    return gis::IsMapDirectory(directory) || !gis::FindPlanData(directory).empty();
  } catch (...) {
    // Plan tables that cannot be read: they are still a plan's, and opening says what is wrong.
    return true;
  }
}

// Sources in GDAL's virtual file systems (/vsizip/, /vsicurl/, ...) are not read: lhx reads
// files of the operating system.
int Identify(GDALOpenInfo* info) {
  if (STARTS_WITH(info->pszFilename, "/vsi")) return FALSE;
  if (info->bIsDirectory) return IsLhxDirectory(info->pszFilename);
  return info->nHeaderBytes > 0 &&
         IsExchangeFileHeader(std::string_view(reinterpret_cast<const char*>(info->pabyHeader),
                                               static_cast<size_t>(info->nHeaderBytes)));
}

GDALDataset* Open(GDALOpenInfo* info) {
  if (!Identify(info)) return nullptr;
  if (info->eAccess == GA_Update) {
    CPLError(CE_Failure, CPLE_NotSupported,
             "The LHX driver does not support update access to existing datasets.");
    return nullptr;
  }
  StartOnce();
  std::lock_guard<std::mutex> lock(ReadingLock());
  gis::GisSourceOptions options;
  options.plan_without_map = true;
  options.export_plan = shell::ExportPlanForGis;
  gis::GisContent content;
  std::string error;
  bool read = false;
  try {
    read = gis::ReadGisSource(platform::Win1250FromUtf8(info->pszFilename), options, content, error);
  } catch (const std::exception& failure) {
    error = failure.what();
  } catch (...) {
    error = platform::Win1250FromUtf8(info->pszFilename) + ": cannot be read";
  }
  // What lhx showed while reading tells why a plan could not be read.
  if (!read && !LastMessage().empty()) error += " (" + LastMessage() + ")";
  ForgetShown();
  if (!read) {
    CPLError(CE_Failure, CPLE_OpenFailed, "%s", platform::Utf8FromWin1250(error).c_str());
    return nullptr;
  }
  for (const std::string& report : content.reports) {
    CPLError(CE_Warning, CPLE_AppDefined, "%s", platform::Utf8FromWin1250(report).c_str());
  }
  auto* dataset = new LhxDataset(std::move(content));
  dataset->SetDescription(info->pszFilename);
  return dataset;
}

}  // namespace

}  // namespace lhx::gdal_driver

extern "C" __attribute__((visibility("default"))) void GDALRegister_LHX() {
  using namespace lhx::gdal_driver;
  if (!GDAL_CHECK_VERSION("LHX")) return;
  if (GDALGetDriverByName(kDriverName) != nullptr) return;
  auto* driver = new GDALDriver();
  driver->SetDescription(kDriverName);
  driver->SetMetadataItem(GDAL_DCAP_VECTOR, "YES");
  driver->SetMetadataItem(GDAL_DMD_LONGNAME,
                          "Czech forest management plan (plan directory, map directory or "
                          "ISLHC exchange file)");
  driver->SetMetadataItem(GDAL_DMD_EXTENSION, "xml");
  driver->SetMetadataItem(GDAL_DCAP_VIRTUALIO, "NO");
  driver->pfnIdentify = Identify;
  driver->pfnOpen = Open;
  GetGDALDriverManager()->RegisterDriver(driver);
}

// The entry point GDAL looks for in a plugin whose name gives no other.
extern "C" __attribute__((visibility("default"))) void GDALRegisterMe() {
  GDALRegister_LHX();
}
