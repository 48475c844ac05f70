// The GDAL driver plugin LHX: GDAL's programs (ogrinfo, ogr2ogr), QGIS and every other program
// built on GDAL open a plan directory (any source form lhx reads, with its map when one lies
// where the export with map finds it), a map directory alone or an exchange file as a
// read-only vector dataset with the layers of `lhx-cli gis`. The source is read once, when
// the dataset is opened, by the same code that `lhx-cli gis` reads it with, into layers kept
// in temporary files; the layers then hand out their features one at a time from there.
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
#include "gis/content_layers.h"
#include "gis/gis_export.h"
#include "gis/plan_values.h"
#include "platform/text_encoding.h"
#include "shell/gis_command.h"

namespace lhx::gdal_driver {

namespace {

constexpr const char* kDriverName = "LHX";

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
  auto* dataset = new gis::ContentDataset(std::move(content));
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
